/*
 * Keeps the snippet list in memory and carries out pasting, previews, edits, reordering and
 * keyword checks on it. With services, edits go to the store and a reload then refreshes the list;
 * without them, edits change the list directly. Pastes and previews share one rendering step,
 * which resolves included snippets against a given list and supplies recent clip texts, date
 * format and locale. Coroutines that callers start hold a shared pointer to the model across
 * suspensions; render and placeCaret do not, and count on their caller holding it. Failures come
 * back as results, appear as the published issue, or are ignored with a stated reason.
 */
#include "TavloAppCore/SnippetsModel.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/Trimming.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/MissingLink.h"
#include "TavloAppCore/PanelActions.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PasteRequestFromSettings.h"
#include "TavloAppCore/PayloadText.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/PastePerforming.h"
#include "TavloDomain/SnippetStore.h"
#include "TavloDomain/TemplateRendering.h"
#include "TavloSettings/Preferences.h"
#include "TavloSnippets/CanonicalText.h"
#include "TavloSnippets/SnippetKeyword.h"
#include "TavloSnippets/SnippetLookup.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/UUIDv7.h"
#include "TavloSystem/KeystrokeSynthesizing.h"

#include <algorithm>
#include <exception>

namespace tavlo {

namespace {

constexpr std::string_view plainTextType = "public.utf8-plain-text";
constexpr std::string_view richTextType = "public.rtf";

std::vector<std::uint8_t> utf8Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The text of the clip at a 1-based position among the recent texts; any position below 1 means
// the most recent.
Task<std::optional<std::string>> recentText(std::shared_ptr<const std::vector<std::string>> texts, std::int64_t position)
{
    // Clamping comes before the cast, so a negative position cannot wrap to a huge index: -2 and 1
    // both give 0, and 3 gives 2.
    const std::size_t index = static_cast<std::size_t>(std::max<std::int64_t>(position, 1) - 1);
    if (index >= texts->size())
        co_return std::nullopt;
    co_return (*texts)[index];
}

} // namespace

// Checks the four services that are later used without a null test. The clips and keystrokes
// services may be absent; makeSnippetFromClip and pasteSnippet test for them before use.
std::shared_ptr<SnippetsModel> SnippetsModel::make(Services services, std::shared_ptr<Preferences> preferences,
                                                   std::vector<Snippet> snippets, Links links)
{
    constexpr std::string_view owner = "The snippets model";
    requireLink(services.store, owner, "store");
    requireLink(services.templates, owner, "templates");
    requireLink(services.paste, owner, "paste");
    requireLink(services.time, owner, "time");
    return std::make_shared<SnippetsModel>(Private{}, std::move(services), std::move(preferences), std::move(snippets), std::move(links));
}

// Builds a model without services or preferences: edits stay in memory, renderedText returns the
// raw body, and pasteSnippet reports done for a known snippet without pasting anything.
std::shared_ptr<SnippetsModel> SnippetsModel::preview(std::vector<Snippet> snippets, Links links)
{
    return std::make_shared<SnippetsModel>(Private{}, std::nullopt, nullptr, std::move(snippets), std::move(links));
}

// Both factories create the object through make_shared, which the shared_from_this calls in the
// coroutines depend on.
SnippetsModel::SnippetsModel(Private, std::optional<Services> services, std::shared_ptr<Preferences> preferences,
                             std::vector<Snippet> snippets, Links links)
    : snippets(std::move(snippets)), panel(std::move(links.panel)), panelActions(std::move(links.panelActions)),
      services_(std::move(services)), preferences_(std::move(preferences))
{
}

// Returns a copy, so a caller that suspends keeps the snippet as it was when looked up, even if a
// reload replaces the list meanwhile.
std::optional<Snippet> SnippetsModel::findSnippet(const SnippetID& snippet) const
{
    const std::vector<Snippet> list = snippets.get();
    const auto found = std::find_if(list.begin(), list.end(), [&snippet](const Snippet& each) { return each.id == snippet; });
    if (found == list.end())
        return std::nullopt;
    return *found;
}

// Falls back to the system clock, so that makeSnippet also works in a model without services.
Timestamp SnippetsModel::now() const
{
    return services_ ? services_->time->now() : SystemTimeSource().now();
}

Task<void> SnippetsModel::reload()
{
    if (!services_)
        co_return;
    const auto self = shared_from_this();
    try {
        // Loaded into a local first: the published list changes only after the store has answered
        // without an error.
        std::vector<Snippet> loaded = co_await services_->store->snippets();
        snippets.set(std::move(loaded));
    } catch (...) {
        // The list it had stays, and the user learns it may be out of date.
        issue.set(UserFacingIssue::classify(std::current_exception()));
        co_return;
    }
    // A panel listing snippets matches them again, so that a snippet saved or deleted in the
    // editor shows or goes at once rather than at the next change of scope or query.
    if (const std::shared_ptr<PanelModel> panelModel = panel.lock();
        panelModel && panelModel->source() == PanelModel::ResultSource::snippets)
        panelModel->requery();
}

// An unknown snippet, missing services and a body that does not parse all give an empty list, so
// an empty result does not prove that the template is valid.
std::vector<TemplateInput> SnippetsModel::inputs(const SnippetID& snippet) const
{
    const std::optional<Snippet> found = findSnippet(snippet);
    if (!found || !services_)
        return {};
    const SnippetLookup lookup(snippets.get(), keywordPrefix());
    try {
        return services_->templates->parseResolving(found->body, lookup.resolver()).inputs;
    } catch (...) {
        ignoringFailure("a template that does not parse asks for nothing; its paste reports the problem", std::current_exception());
        return {};
    }
}

std::vector<std::string> SnippetsModel::recentTexts() const
{
    std::vector<std::string> texts;
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    if (!panelModel)
        return texts;
    // Reads what the panel already holds, in its order, without asking the store. Sensitive clips
    // are skipped before they take a position: with a plain clip, a sensitive one and another
    // plain one, position 2 is the third clip.
    for (const ClipSummary& clip : panelModel->warm()) {
        if (texts.size() == recentTextLimit)
            break;
        if (clip.sensitivity == Sensitivity::none)
            texts.push_back(clip.previewText);
    }
    return texts;
}

// Needs services to be set and throws when the body does not parse or render, so each caller
// checks the first and catches the second. The arguments are taken by value because the coroutine
// may suspend while the caller's list changes.
Task<RenderedTemplate> SnippetsModel::render(Snippet snippet, Answers answers, std::vector<Snippet> list)
{
    const SnippetLookup lookup(std::move(list), keywordPrefix());
    Template parsed = services_->templates->parseResolving(snippet.body, lookup.resolver());
    // Collected once and shared with the callback, so all recent-clip lookups of one rendering see
    // the same list, even if the panel's clips change in between.
    auto texts = std::make_shared<const std::vector<std::string>>(recentTexts());
    std::optional<std::string> dateFormat = preferences_ ? preferences_->snippetDateFormat.get() : std::nullopt;
    TemplateContext context(now(), Locale::current().identifier(), std::move(dateFormat),
                            [texts](std::int64_t position) { return recentText(texts, position); });
    RenderedTemplate rendered = co_await services_->templates->render(std::move(parsed), std::move(answers), std::move(context));
    co_return rendered;
}

// Renders before it touches the panel, so a template that fails leaves the panel open. Then come
// the target, closing the panel, the paste, the use count and the caret, in that order.
Task<ActionResult> SnippetsModel::pasteSnippet(SnippetID snippet, Answers answers)
{
    const auto self = shared_from_this();
    const std::optional<Snippet> found = findSnippet(snippet);
    if (!found)
        co_return ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt});
    if (!services_ || !preferences_)
        co_return ActionResult::done();
    const std::shared_ptr<PanelModel> panelModel = panel.lock();
    const std::shared_ptr<AppLockModel> lock = panelModel ? panelModel->appLock.lock() : nullptr;
    // Checked before rendering, so that while locked no recent clip is read into a template and
    // the panel stays as it is.
    if (lock && lock->isLockedNow()) {
        const UserFacingIssue locked{UserFacingIssue::Code::authenticationFailed, "locked"};
        issue.set(locked);
        co_return ActionResult::failed(locked);
    }

    std::optional<RenderedTemplate> rendered;
    std::exception_ptr failure;
    try {
        Task<RenderedTemplate> rendering = render(*found, answers, snippets.get());
        rendered = co_await rendering;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return showFailure(failure);
    // Remembered as soon as the template has rendered, so the answers are kept even if the paste
    // itself then fails.
    rememberAnswers(snippet, answers);

    std::optional<AppIdentity> target;
    if (panelModel) {
        // Must run before the target is read, so that the request uses the value this call leaves
        // behind.
        if (const std::shared_ptr<PanelActions> actions = panelActions.lock())
            actions->prepareTarget();
        // Copied before the panel closes, so nothing that closing does to the panel can change the
        // target of this request.
        target = panelModel->pasteTarget.get();
        if (panelModel->phase.get() == PanelModel::Phase::visible)
            panelModel->close(PanelCloseReason::pasted);
    }

    // The stored formatting goes along only while the text is still the body it formats.
    PasteboardItemSnapshot item;
    // A body with a filled-in placeholder renders to different text and goes out as plain text
    // only; a body that renders to itself keeps its formatting, listed ahead of the plain text.
    if (found->isRich() && canonicallyEqual(rendered->text, found->body))
        item.representations.push_back({std::string(richTextType), *found->richText});
    item.representations.push_back({std::string(plainTextType), utf8Bytes(rendered->text)});
    PasteRequest request = pasteRequestFromSettings(*preferences_, PasteboardPayload{{std::move(item)}},
                                                    found->isRich() ? ContentKind::richText : ContentKind::text, std::move(target));
    std::optional<PasteOutcome> outcome;
    try {
        outcome = co_await services_->paste->perform(std::move(request));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return showFailure(failure);
    try {
        // Runs for copy-only outcomes as well, since the reason for those is looked at only
        // afterwards.
        co_await services_->store->recordSnippetUse(snippet);
    } catch (...) {
        ignoringFailure("the paste happened; a lost use count does not undo it", std::current_exception());
    }
    // With a copy-only outcome no text went into the target, so arrow presses would move a caret
    // that has nothing to do with this snippet.
    if (!outcome->copyOnlyReason() && rendered->cursorOffset && services_->keystrokes) {
        // Counted in characters, not bytes, as one press moves over one character. The caret
        // starts at the end of the pasted text: for "Dear Ann," with the cursor at 5, the length
        // is 9 and 4 presses put it before "Ann".
        const auto length = static_cast<std::int64_t>(characterCount(rendered->text));
        co_await placeCaret(length - *rendered->cursorOffset);
    }
    co_return ActionResult::pasted(*outcome);
}

// Waits for each press before posting the next. A count of zero or less, as when the cursor
// belongs at the end, posts nothing.
Task<void> SnippetsModel::placeCaret(std::int64_t leftPresses)
{
    for (std::int64_t press = 0; press < leftPresses; ++press) {
        try {
            co_await services_->keystrokes->post(KeyCombo{leftArrowKeyCode, {}});
        } catch (...) {
            ignoringFailure("one lost press leaves the caret one character off; the others still count", std::current_exception());
        }
    }
}

void SnippetsModel::rememberAnswers(const SnippetID& snippet, const Answers& answers)
{
    if (!preferences_ || !preferences_->rememberFillInAnswers.get() || answers.empty())
        return;
    // Works on a copy and publishes it once at the end, so observers see one change however many
    // fields were answered.
    PreviousAnswers all = previousAnswers.get();
    auto& fields = all[snippet];
    for (const auto& [field, value] : answers) {
        if (value.empty())
            continue;
        std::vector<std::string>& earlier = fields[field];
        // Removing an equal earlier answer before inserting moves it to the front instead of
        // listing it twice: with A, B stored, answering B gives B, A.
        std::erase_if(earlier, [&value](const std::string& each) { return canonicallyEqual(each, value); });
        earlier.insert(earlier.begin(), value);
        // The newest answer is first, so cutting the tail drops the oldest.
        if (earlier.size() > rememberedAnswersPerField)
            earlier.resize(rememberedAnswersPerField);
    }
    previousAnswers.set(std::move(all));
}

// Renders as a paste would, but leaves the panel, the remembered answers and the use count alone.
// An unknown snippet or a failed rendering gives no text.
Task<std::optional<std::string>> SnippetsModel::renderedText(SnippetID snippet, Answers answers)
{
    const auto self = shared_from_this();
    const std::optional<Snippet> found = findSnippet(snippet);
    if (!found)
        co_return std::nullopt;
    if (!services_)
        co_return found->body;
    std::optional<std::string> text;
    try {
        Task<RenderedTemplate> rendering = render(*found, std::move(answers), snippets.get());
        RenderedTemplate rendered = co_await rendering;
        text = std::move(rendered.text);
    } catch (...) {
        ignoringFailure("the form shows no preview for a template that does not render", std::current_exception());
    }
    co_return text;
}

// Works in two stages: parsing finds the inputs or the problem with its position, then rendering
// with the blanks filled gives the text. A failure in the second stage still returns the inputs.
Task<SnippetPreview> SnippetsModel::snippetPreview(std::string body, Answers answers, std::optional<SnippetID> editing)
{
    const auto self = shared_from_this();
    if (!services_)
        co_return SnippetPreview{{}, body, std::nullopt, std::nullopt};
    // The edited snippet's stored body never stands in for the one being edited.
    std::vector<Snippet> list = snippets.get();
    if (editing)
        std::erase_if(list, [&editing](const Snippet& each) { return each.id == *editing; });

    std::optional<Template> parsed;
    try {
        const SnippetLookup lookup(list, keywordPrefix());
        // Parsed here although render parses again: the inputs are needed to fill in the answers
        // first, and a syntax error caught here still carries its offset.
        parsed = services_->templates->parseResolving(body, lookup.resolver());
    } catch (const TemplateSyntaxError& error) {
        co_return SnippetPreview{{}, std::nullopt, SnippetPreview::Problem::of(error), error.offset()};
    } catch (...) {
        logHandledFailure(Log::Category::snippets, "Reading a snippet's template failed; its preview shows a problem");
        co_return SnippetPreview{{}, std::nullopt, SnippetPreview::Problem{SnippetPreview::Problem::Case::other, {}}, std::nullopt};
    }

    for (const TemplateInput& input : parsed->inputs) {
        // Indexing adds an entry for an input that has no answer yet. A typed answer wins, then
        // the default, then the first option; an input with options Mr and Ms and no default
        // previews as Mr, and one with neither stays empty.
        std::string& value = answers[input.name];
        if (!value.empty())
            continue;
        if (input.defaultValue)
            value = *input.defaultValue;
        else if (input.options && !input.options->empty())
            value = input.options->front();
    }
    // The draft serves this rendering only; it enters neither the list nor the store.
    Snippet draft = makeSnippet({}, body);
    if (editing)
        draft.id = *editing;
    std::optional<std::string> text;
    try {
        // The list passed on already lacks the edited snippet, so included names resolve just as
        // they did in the parse above.
        Task<RenderedTemplate> rendering = render(draft, std::move(answers), std::move(list));
        RenderedTemplate rendered = co_await rendering;
        text = std::move(rendered.text);
    } catch (...) {
        ignoringFailure("the template parses but does not render: its inputs show without a text", std::current_exception());
    }
    co_return SnippetPreview{parsed->inputs, std::move(text), std::nullopt, std::nullopt};
}

Task<ActionResult> SnippetsModel::save(Snippet snippet)
{
    const auto self = shared_from_this();
    // A body edited as plain text under unchanged formatting: the formatting no longer matches.
    if (snippet.isRich()) {
        const std::optional<Snippet> stored = findSnippet(snippet.id);
        // All three conditions count: a snippet not yet stored, an unchanged body, or new
        // formatting that arrives with a new body keeps its formatting.
        if (stored && !canonicallyEqual(stored->body, snippet.body) && stored->richText == snippet.richText)
            snippet.richText.reset();
    }
    if (!services_) {
        std::vector<Snippet> list = snippets.get();
        // Replaces the entry with the same id in place, so an edited snippet keeps its position; a
        // new one goes to the end.
        const auto existing = std::find_if(list.begin(), list.end(), [&snippet](const Snippet& each) { return each.id == snippet.id; });
        if (existing != list.end())
            *existing = std::move(snippet);
        else
            list.push_back(std::move(snippet));
        snippets.set(std::move(list));
        co_return ActionResult::done();
    }
    std::exception_ptr failure;
    try {
        const SnippetLookup lookup(snippets.get(), keywordPrefix());
        // Parsed only for the exception it may throw: a body with a template problem is rejected
        // before anything is written.
        [[maybe_unused]] const Template validated = services_->templates->parseResolving(snippet.body, lookup.resolver());
        co_await services_->store->saveSnippet(std::move(snippet));
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is returned but not published as the issue, unlike a failed paste, so the caller
    // has to show it.
    if (failure)
        co_return ActionResult::failed(UserFacingIssue::classify(failure));
    // A failed reload sets the issue itself and does not throw, so a snippet that was stored still
    // reports done.
    co_await reload();
    co_return ActionResult::done();
}

// The underscore is there because delete is a keyword. Without services, an id that is not in the
// list changes nothing and still reports done.
Task<ActionResult> SnippetsModel::delete_(SnippetID snippet)
{
    const auto self = shared_from_this();
    if (!services_) {
        std::vector<Snippet> list = snippets.get();
        std::erase_if(list, [&snippet](const Snippet& each) { return each.id == snippet; });
        snippets.set(std::move(list));
        co_return ActionResult::done();
    }
    std::exception_ptr failure;
    try {
        co_await services_->store->deleteSnippet(snippet);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return ActionResult::failed(UserFacingIssue::classify(failure));
    co_await reload();
    co_return ActionResult::done();
}

Task<ActionResult> SnippetsModel::move(SnippetID snippet, std::int64_t index)
{
    const auto self = shared_from_this();
    if (!services_) {
        std::vector<Snippet> list = snippets.get();
        const auto found = std::find_if(list.begin(), list.end(), [&snippet](const Snippet& each) { return each.id == snippet; });
        if (found != list.end()) {
            Snippet moving = std::move(*found);
            list.erase(found);
            // The index counts places after the snippet has been taken out, hence the clamp to the
            // shortened list: in A, B, C, moving A to 2 gives B, C, A, and an index of 9 does the
            // same.
            const std::int64_t position = std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(list.size()));
            list.insert(list.begin() + position, std::move(moving));
            snippets.set(std::move(list));
        }
        co_return ActionResult::done();
    }
    std::exception_ptr failure;
    try {
        co_await services_->store->setSnippetOrder(snippet, index);
    } catch (...) {
        // Kept for later because a coroutine cannot await inside a catch block, and the reload
        // below has to run after a failure too.
        failure = std::current_exception();
    }
    // The store may have renumbered part of the order before it failed.
    co_await reload();
    if (failure)
        co_return ActionResult::failed(UserFacingIssue::classify(failure));
    co_return ActionResult::done();
}

// Turns a position in a filtered list into an index in the full order, both counted without the
// moving snippet, as move expects. With all A, B, C, D, E, of which B, D, E are visible, moving E
// to position 1 finds D as its neighbour and gives 3, just before D; position 2 lies past the last
// shown one and gives 4, just after D.
std::int64_t SnippetsModel::insertionIndex(const SnippetID& moving, std::int64_t position, const std::vector<SnippetID>& visible,
                                           const std::vector<SnippetID>& all)
{
    std::vector<SnippetID> shownOthers = visible;
    std::erase(shownOthers, moving);
    std::vector<SnippetID> others = all;
    std::erase(others, moving);
    const auto indexIn = [](const std::vector<SnippetID>& list, const SnippetID& id) -> std::optional<std::int64_t> {
        const auto found = std::find(list.begin(), list.end(), id);
        if (found == list.end())
            return std::nullopt;
        return found - list.begin();
    };

    // A negative position counts as the first place, which also keeps the cast from wrapping.
    const auto anchor = static_cast<std::size_t>(std::max<std::int64_t>(position, 0));
    if (anchor < shownOthers.size()) {
        if (const std::optional<std::int64_t> index = indexIn(others, shownOthers[anchor]))
            return *index;
    }
    // Also reached when the shown neighbour is missing from the full order.
    if (!shownOthers.empty()) {
        if (const std::optional<std::int64_t> index = indexIn(others, shownOthers.back()))
            return *index + 1;
    }
    // With no other snippet to go by, it keeps its place: B in A, B, C gives 1, and inserting at 1
    // into A, C restores the order. A snippet missing from the full order gives 0.
    return indexIn(all, moving).value_or(0);
}

Snippet SnippetsModel::makeSnippet(std::string title, std::string body) const
{
    // Read once, so the id and the modification time agree; a version 7 UUID begins with its
    // timestamp, which makes later ids sort after earlier ones.
    const Timestamp time = now();
    return Snippet{
        .id = SnippetID(UUIDv7::make(time)),
        .title = std::move(title),
        .body = std::move(body),
        .abbreviation = std::nullopt,
        .folder = std::nullopt,
        .useCount = 0,
        .modifiedAt = time,
        .richText = std::nullopt,
        .pinboards = {},
        .tags = {},
        .sortOrder = std::nullopt,
    };
}

// Returns an unsaved snippet; the caller has to pass it to save. A store error sets the issue,
// while a missing, sensitive or textless clip gives nothing without a message.
Task<std::optional<Snippet>> SnippetsModel::makeSnippetFromClip(ClipID clip)
{
    const auto self = shared_from_this();
    if (!services_ || !services_->clips)
        co_return std::nullopt;
    std::optional<ClipSummary> summary;
    std::optional<PasteboardPayload> content;
    try {
        std::vector<ClipID> ids{clip};
        const std::vector<ClipSummary> found = co_await services_->clips->summaries(std::move(ids));
        // Tested before the snapshot is requested, so the content of a sensitive clip is not
        // loaded here.
        if (found.empty() || found.front().sensitivity != Sensitivity::none)
            co_return std::nullopt;
        summary = found.front();
        content = co_await services_->clips->snapshot(clip);
    } catch (...) {
        issue.set(UserFacingIssue::classify(std::current_exception()));
        co_return std::nullopt;
    }
    std::optional<std::string> text = plainTextPayload(content->items);
    if (!text)
        co_return std::nullopt;
    Snippet made = makeSnippet(summary->title.value_or(""), std::move(*text));
    if (!content->items.empty()) {
        // Formatting comes from the first item only, and from its first RTF representation.
        const auto& representations = content->items.front().representations;
        const auto rich = std::find_if(representations.begin(), representations.end(),
                                       [](const PasteboardRepresentation& each) { return each.type == richTextType; });
        if (rich != representations.end())
            made.richText = rich->data.toVector();
    }
    co_return made;
}

std::string SnippetsModel::keywordPrefix() const
{
    return preferences_ ? preferences_->snippetKeywordPrefix.get() : std::string(SnippetKeyword::defaultPrefix);
}

// Finds another snippet that already answers to the keyword, ignoring case, so "Sig" clashes with
// "sig". The excluded id lets a snippet under edit keep its own keyword.
std::optional<Snippet> SnippetsModel::snippetUsingKeyword(std::string_view keyword, const std::optional<SnippetID>& excluded) const
{
    const std::string_view trimmedKeyword = trimmed(keyword, isSpaceOrTab);
    // A blank keyword clashes with nothing; without this exit it would match the first snippet
    // that has no abbreviation.
    if (trimmedKeyword.empty())
        return std::nullopt;
    const std::string wanted = caseFolded(canonicalForm(trimmedKeyword));
    for (const Snippet& snippet : snippets.get()) {
        if (excluded && snippet.id == *excluded)
            continue;
        if (caseFolded(canonicalForm(snippet.abbreviation.value_or(""))) == wanted)
            return snippet;
    }
    return std::nullopt;
}

// Classifies once, so the published issue and the returned result name the same problem.
ActionResult SnippetsModel::showFailure(std::exception_ptr failure)
{
    const UserFacingIssue classified = UserFacingIssue::classify(failure);
    issue.set(classified);
    return ActionResult::failed(classified);
}

} // namespace tavlo
