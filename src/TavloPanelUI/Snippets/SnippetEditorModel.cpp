#include "TavloPanelUI/Snippets/SnippetEditorModel.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloPanelUI/Strings/OrganizationSnippetStrings.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloSnippets/SnippetKeyword.h"
#include "TavloTransforms/RTFWriter.h"

namespace tavlo {
namespace {

using TokenKind = PlaceholderToken::Kind;

void closeEditor(OrganizationUIState& state)
{
    state.snippetEditor.set(std::nullopt);
    if (state.isNewSnippet.get())
        state.isNewSnippet.set(false);
}

std::vector<Snippet> snippetList(const AppModel& app)
{
    return app.snippets ? app.snippets->snippets.get() : std::vector<Snippet>{};
}

} // namespace

SnippetEditorModel::SnippetEditorModel(Dependencies dependencies, Snippet snippet, bool isNew)
    : snippet(std::move(snippet)), isNew(isNew), dependencies_(std::move(dependencies))
{
}

std::shared_ptr<SnippetEditorModel> SnippetEditorModel::make(Dependencies dependencies, Snippet snippet, bool isNew)
{
    auto model = std::make_shared<SnippetEditorModel>(std::move(dependencies), std::move(snippet), isNew);
    model->draft.set(SnippetDraft::of(model->snippet, model->keywordPrefix()));
    model->isRich.set(model->snippet.isRich());
    model->shortcut.set(model->boundShortcut());
    return model;
}

std::optional<KeyCombo> SnippetEditorModel::boundShortcut() const
{
    if (!dependencies_.app->profiles)
        return std::nullopt;
    return dependencies_.app->profiles->hotkeyBindings.read([&](const ProfilesModel::HotkeyBindings& bindings) -> std::optional<KeyCombo> {
        const auto found = bindings.find(HotkeyAction::pasteSnippet(snippet.id));
        return found == bindings.end() ? std::nullopt : std::optional(found->second);
    });
}

bool SnippetEditorModel::shortcutChanged() const
{
    return boundShortcut() != shortcut.get();
}

bool SnippetEditorModel::hasChanges() const
{
    const SnippetDraft current = draft.get();
    if (isNew) {
        if (!current.body.empty() || !current.title.empty() || !current.pinboards.empty() || !current.tags.empty())
            return true;
    } else if (current != SnippetDraft::of(snippet, keywordPrefix())) {
        return true;
    }
    return shortcutChanged() || isRich.get() != snippet.isRich();
}

std::string SnippetEditorModel::keywordPrefix() const
{
    const std::shared_ptr<SnippetsModel>& snippets = dependencies_.app->snippets;
    return snippets ? snippets->keywordPrefix() : std::string(SnippetKeyword::defaultPrefix);
}

std::optional<Snippet> SnippetEditorModel::keywordOwner() const
{
    const std::string prefix = keywordPrefix();
    const std::string keyword = SnippetDraft::normalizedKeyword(draft.get().keyword, prefix);
    const std::shared_ptr<SnippetsModel>& snippets = dependencies_.app->snippets;
    if (keyword.empty() || !snippets)
        return std::nullopt;
    if (std::optional<Snippet> owner = snippets->snippetUsingKeyword(keyword, snippet.id))
        return owner;
    if (prefix.empty())
        return std::nullopt;
    return snippets->snippetUsingKeyword(prefix + keyword, snippet.id);
}

std::optional<std::string> SnippetEditorModel::keywordMessage(const Locale& locale) const
{
    const SnippetDraft current = draft.get();
    const std::string prefix = keywordPrefix();
    const std::string keyword = SnippetDraft::normalizedKeyword(current.keyword, prefix);
    if (keyword.empty())
        return std::nullopt;
    if (current.keywordIsMalformed(prefix))
        return OrganizationStrings::snippetKeywordOneWord(locale);
    if (const std::optional<Snippet> owner = keywordOwner())
        return OrganizationStrings::snippetKeywordUsed(prefix + keyword, owner->title, locale);
    return std::nullopt;
}

bool SnippetEditorModel::canSave() const
{
    const SnippetDraft current = draft.get();
    if (!current.hasTitleAndBody() || isSaving.get())
        return false;
    if (current.keywordIsMalformed(keywordPrefix()) || keywordOwner())
        return false;
    const std::optional<SnippetPreview> check = templateCheck.get();
    return !check || !check->problem;
}

std::optional<SnippetEditorModel::FormatNote> SnippetEditorModel::formatNote(const Locale& locale) const
{
    const std::optional<SnippetPreview> check = templateCheck.get();
    if (check && check->problem)
        return FormatNote{OrganizationStrings::problemText(*check->problem, locale), true};
    if (isRich.get() && snippet.isRich() && draft.get().body != snippet.body)
        return FormatNote{OrganizationStrings::snippetRichResets(locale), false};
    if (check && !check->inputs.empty())
        return FormatNote{OrganizationStrings::snippetFields(static_cast<std::int64_t>(check->inputs.size()), locale), false};
    return std::nullopt;
}

SnippetEditorModel::FooterText SnippetEditorModel::footerText(const Locale& locale) const
{
    if (saveFailed.get())
        return {OrganizationStrings::snippetSaveFailed(locale), FooterText::Kind::failure};
    if (asksToDiscard.get())
        return {OrganizationStrings::snippetDiscardQuestion(locale), FooterText::Kind::question};
    return {OrganizationStrings::snippetKeywordNote(locale), FooterText::Kind::note};
}

std::vector<Snippet> SnippetEditorModel::otherSnippets() const
{
    std::vector<Snippet> others = snippetList(*dependencies_.app);
    std::erase_if(others, [&](const Snippet& other) { return other.id == snippet.id; });
    return others;
}

std::vector<Snippet> SnippetEditorModel::nestableSnippets() const
{
    std::vector<Snippet> others = otherSnippets();
    std::erase_if(others, [](const Snippet& other) {
        return other.title.empty() || !PlaceholderToken{TokenKind::snippet, other.title}.readsBackAsItself();
    });
    return others;
}

std::vector<SnippetBodyCoordinator::InsertEntry> SnippetEditorModel::insertMenu(const Locale& locale) const
{
    std::vector<SnippetBodyCoordinator::InsertEntry> entries{
        {OrganizationStrings::placeholderDate(locale), {TokenKind::date, std::nullopt}},
        {OrganizationStrings::placeholderTime(locale), {TokenKind::time, std::nullopt}},
        {OrganizationStrings::placeholderDateTime(locale), {TokenKind::datetime, std::nullopt}},
        {OrganizationStrings::placeholderClipboard(locale), {TokenKind::clipboard, std::nullopt}},
    };
    for (std::int64_t position = 1; position <= 3; ++position)
        entries.push_back({OrganizationStrings::placeholderClipNumber(position, locale), {TokenKind::clip, std::to_string(position)}});
    entries.push_back({OrganizationStrings::placeholderCursor(locale), {TokenKind::cursor, std::nullopt}});
    entries.push_back({OrganizationStrings::placeholderInput(locale), {TokenKind::input, std::nullopt}});
    entries.push_back({OrganizationStrings::placeholderChoice(locale), {TokenKind::choice, std::nullopt}});
    for (const Snippet& other : nestableSnippets())
        entries.push_back({other.title, {TokenKind::snippet, other.title}});
    return entries;
}

void SnippetEditorModel::insertPlaceholder(TokenKind kind, std::optional<std::string> argument)
{
    PlaceholderToken token{kind, std::move(argument)};
    if (!token.argument && (kind == TokenKind::input || kind == TokenKind::choice || kind == TokenKind::snippet)) {
        editPlaceholder(std::nullopt, std::move(token));
        return;
    }
    controller->insert(token);
}

void SnippetEditorModel::editPlaceholder(std::optional<std::size_t> location, PlaceholderToken token)
{
    editing.set(PlaceholderEditing{UUID::random(), location, std::move(token)});
}

void SnippetEditorModel::finishPlaceholder(const PlaceholderToken& token)
{
    const std::optional<PlaceholderEditing> current = editing.get();
    if (current && current->location)
        controller->replace(*current->location, token);
    else
        controller->insert(token);
    editing.set(std::nullopt);
}

void SnippetEditorModel::cancelPlaceholder()
{
    editing.set(std::nullopt);
}

void SnippetEditorModel::cancel()
{
    if (editing.get()) {
        editing.set(std::nullopt);
        return;
    }
    if (hasChanges() && !asksToDiscard.get()) {
        asksToDiscard.set(true);
        return;
    }
    close();
}

void SnippetEditorModel::discard()
{
    close();
}

void SnippetEditorModel::close()
{
    closeEditor(*dependencies_.state);
}

void SnippetEditorModel::editDraft(const std::function<void(SnippetDraft&)>& edit)
{
    SnippetDraft edited = draft.get();
    edit(edited);
    draft.set(std::move(edited));
}

void SnippetEditorModel::addNewTag(std::string typed, std::function<void(bool hasTag)> answered)
{
    spawnDetached(dependencies_.main, createTag(weak_from_this(), dependencies_.app, std::move(typed), std::move(answered)));
}

Task<void> SnippetEditorModel::createTag(std::weak_ptr<SnippetEditorModel> weak, std::shared_ptr<AppModel> app, std::string typed,
                                         std::function<void(bool)> answered)
{
    std::optional<Tag> tag;
    if (app->organization)
        tag = co_await app->organization->createTag(std::move(typed));
    const auto self = weak.lock();
    if (!self)
        co_return;
    if (tag) {
        self->editDraft([&](SnippetDraft& draft) {
            if (std::ranges::find(draft.tags, tag->id) == draft.tags.end())
                draft.tags.push_back(tag->id);
        });
    }
    if (answered)
        answered(tag.has_value());
}

void SnippetEditorModel::save()
{
    if (!canSave())
        return;
    isSaving.set(true);
    saveFailed.set(false);
    Snippet stored = draft.get().snippet(snippet, keywordPrefix());
    if (!isRich.get())
        stored.richText.reset();
    else if (!snippet.richText || stored.body != snippet.body)
        stored.richText = RTFWriter::rtf(stored.body);
    spawnDetached(dependencies_.main,
                  store(weak_from_this(), dependencies_.app, dependencies_.state, std::move(stored), shortcut.get(), shortcutChanged()));
}

Task<void> SnippetEditorModel::store(std::weak_ptr<SnippetEditorModel> weak, std::shared_ptr<AppModel> app,
                                     std::shared_ptr<OrganizationUIState> state, Snippet snippet, std::optional<KeyCombo> shortcut,
                                     bool bindsShortcut)
{
    const auto fail = [&weak] {
        if (const auto self = weak.lock()) {
            self->saveFailed.set(true);
            self->isSaving.set(false);
        }
    };
    const SnippetID id = snippet.id;
    const ActionResult saved = co_await app->snippets->save(std::move(snippet));
    if (!saved.isDone()) {
        fail();
        co_return;
    }
    if (bindsShortcut && app->profiles) {
        const ActionResult bound = co_await app->profiles->bindHotkey(shortcut, HotkeyAction::pasteSnippet(id));
        if (bound.failure()) {
            fail();
            co_return;
        }
    }
    closeEditor(*state);
    if (const auto self = weak.lock())
        self->isSaving.set(false);
}

Task<void> SnippetEditorModel::checkTemplate(std::weak_ptr<SnippetEditorModel> weak)
{
    std::shared_ptr<SnippetEditorModel> self = weak.lock();
    if (!self)
        co_return;
    if (self->templateCheck.get()) {
        ContinuousClock& clock = self->dependencies_.clock;
        self.reset();
        co_await clock.sleep(checkDebounce);
        self = weak.lock();
        if (!self)
            co_return;
    }
    if (co_await isCancelled() || !self->dependencies_.app->snippets)
        co_return;
    std::shared_ptr<SnippetsModel> snippets = self->dependencies_.app->snippets;
    const std::string body = self->draft.get().body;
    const SnippetID id = self->snippet.id;
    self.reset();
    SnippetPreview preview = co_await snippets->snippetPreview(body, {}, id);
    if (co_await isCancelled())
        co_return;
    self = weak.lock();
    if (self && self->draft.get().body == body)
        self->templateCheck.set(std::move(preview));
}

} // namespace tavlo
