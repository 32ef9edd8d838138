#include "TavloPanelUI/Snippets/SnippetBodyCoordinator.h"

#include "Platform/Text/UTF8.h"
#include "TavloDesign/TavloFont.h"
#include "TavloPanelUI/Strings/OrganizationSnippetStrings.h"
#include "TavloPanelUI/Lifts/PlaceholderAttachment.h"

#include <algorithm>

namespace tavlo {
namespace {

using TokenKind = PlaceholderToken::Kind;

constexpr std::string_view objectReplacement = "\xEF\xBF\xBC";
constexpr std::string_view placeholderFileSuffix = "tavloplaceholder";

const PlaceholderAttachment* pillOf(const ui::TextViewRun& run)
{
    const auto* object = std::get_if<ui::TextObject>(&run);
    return object ? dynamic_cast<const PlaceholderAttachment*>(object->payload.get()) : nullptr;
}

bool hasOptions(TokenKind kind)
{
    return kind != TokenKind::clipboard && kind != TokenKind::cursor;
}

bool needsOptionsFirst(const PlaceholderToken& token)
{
    return !token.argument && (token.kind == TokenKind::input || token.kind == TokenKind::choice || token.kind == TokenKind::snippet);
}

// A pill gives its text form; an attachment whose file name ends in "tavloplaceholder" its
// contents when they are UTF-8; any other object nothing. Typed U+FFFC never reaches the source.
std::string serialized(const std::vector<ui::TextViewRun>& runs)
{
    std::string text;
    for (const ui::TextViewRun& run : runs) {
        if (const auto* literal = std::get_if<std::string>(&run)) {
            text += *literal;
            continue;
        }
        if (const PlaceholderAttachment* attachment = pillOf(run)) {
            text += attachment->token.templateText();
            continue;
        }
        const auto* foreign = dynamic_cast<const ForeignAttachment*>(std::get<ui::TextObject>(run).payload.get());
        if (!foreign || !foreign->fileName.ends_with(placeholderFileSuffix))
            continue;
        const std::string_view contents(reinterpret_cast<const char*>(foreign->contents.data()), foreign->contents.size());
        if (isValidUTF8(contents))
            text += contents;
    }
    for (std::size_t found = text.find(objectReplacement); found != std::string::npos; found = text.find(objectReplacement, found))
        text.erase(found, objectReplacement.size());
    return text;
}

} // namespace

SnippetBodyCoordinator::SnippetBodyCoordinator(Parent parent, PillRenderer renderPill)
    : parent_(std::move(parent)), renderPill_(std::move(renderPill))
{
}

void SnippetBodyCoordinator::attach(ui::ObjectTextEditor& editor)
{
    editor_ = &editor;
    shownSource_.reset();
}

void SnippetBodyCoordinator::detach()
{
    editor_ = nullptr;
    shownSource_.reset();
}

ui::ObjectTextEditorDelegate SnippetBodyCoordinator::delegate()
{
    const std::weak_ptr<SnippetBodyCoordinator> weak = weak_from_this();
    return {
        .shouldChange =
            [weak](ui::TextViewRange range, std::string_view text) {
                const auto self = weak.lock();
                return !self || self->shouldChange(range, text);
            },
        .didChange =
            [weak] {
                if (const auto self = weak.lock())
                    self->syncSource();
            },
        .clickedObject =
            [weak](std::size_t position) {
                if (const auto self = weak.lock())
                    self->openPlaceholder(position);
            },
        .keyEquivalent =
            [weak](const ui::KeyPress& press) {
                const auto self = weak.lock();
                return self && self->keyEquivalent(press);
            },
        .copiedText = [](const std::vector<ui::TextViewRun>& runs) { return serialized(runs); },
    };
}

void SnippetBodyCoordinator::update(Parent parent, const Appearance& appearance, const Look& look, bool isRightToLeft)
{
    parent_ = std::move(parent);
    const Appearance previous = appearance_;
    const bool changed = updateAppearance(appearance, look);
    if (!editor_)
        return;
    const std::string source = parent_.source ? parent_.source() : std::string();
    // The text shown is the last source built or synced; serializing 64 KB on each update would not be.
    const bool keepsItsText = shownSource_ == source && previous.scale == appearance.scale && previous.locale == appearance.locale;
    if (changed && keepsItsText)
        redrawPills();
    else if (changed || shownSource_ != source)
        rebuild(source, std::nullopt);
    editor_->setRightAligned(isRightToLeft);
}

void SnippetBodyCoordinator::redrawPills()
{
    editor_->redrawObjects([this](const ui::TextObject& object) {
        const auto* attachment = dynamic_cast<const PlaceholderAttachment*>(object.payload.get());
        if (attachment == nullptr)
            return object;
        ui::TextObject redrawn = object;
        ui::TextObject drawn = renderPill_ ? renderPill_(attachment->token, appearance_) : ui::TextObject{};
        redrawn.image = std::move(drawn.image);
        redrawn.size = drawn.size;
        return redrawn;
    });
}

bool SnippetBodyCoordinator::updateAppearance(const Appearance& appearance, const Look& look)
{
    const bool changed = appearance != appearance_;
    appearance_ = appearance;
    look_ = look;
    if (editor_)
        editor_->setTypingStyle(look.body);
    return changed;
}

ui::TextViewRun SnippetBodyCoordinator::pill(const PlaceholderToken& token) const
{
    ui::TextObject object = renderPill_ ? renderPill_(token, appearance_) : ui::TextObject{};
    object.payload = std::make_shared<PlaceholderAttachment>(token);
    object.baselineOffset = pillBaselineOffset(TavloFont::body.size);
    object.tooltip = tooltip(token);
    return object;
}

std::string SnippetBodyCoordinator::tooltip(const PlaceholderToken& token) const
{
    if (token.kind == TokenKind::cursor)
        return OrganizationStrings::placeholderCursorNote(appearance_.locale);
    return OrganizationStrings::placeholderAccessibility(token.label(appearance_.locale), appearance_.locale);
}

std::string SnippetBodyCoordinator::sourceText(std::optional<ui::TextViewRange> range) const
{
    if (!editor_)
        return {};
    return serialized(editor_->runs(range.value_or(ui::TextViewRange{0, editor_->length()})));
}

std::size_t SnippetBodyCoordinator::renderedLength(std::string_view source)
{
    std::size_t length = 0;
    for (const PlaceholderToken::Piece& piece : PlaceholderToken::pieces(source)) {
        const auto* literal = std::get_if<std::string>(&piece);
        length += literal ? ui::utf16Length(*literal) : 1;
    }
    return length;
}

void SnippetBodyCoordinator::rebuild(std::string_view source, std::optional<std::string_view> tail)
{
    if (!editor_)
        return;
    isRebuilding_ = true;
    std::vector<ui::TextViewRun> runs;
    for (const PlaceholderToken::Piece& piece : PlaceholderToken::pieces(source)) {
        if (const auto* literal = std::get_if<std::string>(&piece))
            runs.emplace_back(*literal);
        else
            runs.push_back(pill(std::get<PlaceholderToken>(piece)));
    }
    editor_->setTypingStyle(look_.body);
    editor_->setRuns(runs);
    shownSource_ = std::string(source);
    if (tail) {
        const auto caret = static_cast<std::ptrdiff_t>(editor_->length()) - static_cast<std::ptrdiff_t>(renderedLength(*tail));
        editor_->select({caret < 1 ? 0 : static_cast<std::size_t>(caret), 0});
    }
    isRebuilding_ = false;
}

void SnippetBodyCoordinator::syncSource()
{
    if (!editor_ || isRebuilding_)
        return;
    const std::vector<ui::TextViewRun> runs = editor_->allRuns();
    const std::string source = serialized(runs);
    shownSource_ = source;
    std::size_t pills = 0;
    bool hasOtherObject = false;
    bool textHasBrace = false;
    for (const ui::TextViewRun& run : runs) {
        if (const auto* text = std::get_if<std::string>(&run)) {
            textHasBrace = textHasBrace || text->find_first_of("{}") != std::string::npos;
            continue;
        }
        if (pillOf(run))
            ++pills;
        else
            hasOtherObject = true;
    }
    // Without a brace in the typed text, the source's placeholders are exactly the pills (each
    // writes itself back as one placeholder), so the costly count is left to text with braces.
    if (hasOtherObject || (textHasBrace && PlaceholderToken::placeholderCount(source) != pills)) {
        const std::size_t caret = std::min(editor_->selection().location, editor_->length());
        const std::string tail = sourceText(ui::TextViewRange{caret, editor_->length() - caret});
        rebuild(source, std::string_view(tail));
    }
    if (parent_.source && parent_.setSource && parent_.source() != source)
        parent_.setSource(source);
}

bool SnippetBodyCoordinator::shouldChange(ui::TextViewRange range, std::string_view text)
{
    if (text != "{" || parent_.insertMenu.empty())
        return true;
    showInsertMenu(range.location);
    return false;
}

void SnippetBodyCoordinator::showInsertMenu(std::size_t position)
{
    if (!editor_)
        return;
    const ui::Rect caret = editor_->caretRect(position);
    std::vector<std::string> titles;
    for (const InsertEntry& entry : parent_.insertMenu)
        titles.push_back(entry.title);
    const std::weak_ptr<SnippetBodyCoordinator> weak = weak_from_this();
    editor_->popUpMenu({caret.origin.x, caret.origin.y + caret.size.height}, titles, [weak](std::size_t entry) {
        if (const auto self = weak.lock())
            self->pickInsert(entry);
    });
}

void SnippetBodyCoordinator::pickInsert(std::size_t entry)
{
    if (entry >= parent_.insertMenu.size())
        return;
    const PlaceholderToken token = parent_.insertMenu[entry].token;
    if (needsOptionsFirst(token)) {
        if (parent_.onEditPlaceholder)
            parent_.onEditPlaceholder(std::nullopt, token);
        return;
    }
    insert(token);
}

void SnippetBodyCoordinator::openPlaceholder(std::size_t position)
{
    if (!editor_ || position >= editor_->length())
        return;
    const std::vector<ui::TextViewRun> runs = editor_->runs({position, 1});
    if (runs.size() != 1)
        return;
    const PlaceholderAttachment* attachment = pillOf(runs.front());
    if (!attachment || !hasOptions(attachment->token.kind) || !parent_.onEditPlaceholder)
        return;
    parent_.onEditPlaceholder(position, attachment->token);
}

bool SnippetBodyCoordinator::keyEquivalent(const ui::KeyPress& press)
{
    if (!editor_ || press.key != ui::KeyPress::Key::character || press.character != "e" || press.modifiers != ui::EventModifiers::ctrl
        || !editor_->hasFocus())
        return false;
    const ui::TextViewRange selection = editor_->selection();
    if (selection.length == 1)
        openPlaceholder(selection.location);
    else if (selection.location > 0)
        openPlaceholder(selection.location - 1);
    return true;
}

void SnippetBodyCoordinator::insert(const PlaceholderToken& token)
{
    if (!editor_)
        return;
    const ui::TextViewRange selection = editor_->selection();
    if (!editor_->replace(selection, {pill(token)}))
        return;
    editor_->select({selection.location + 1, 0});
    editor_->takeFocus();
    syncSource();
}

void SnippetBodyCoordinator::replace(std::size_t position, const PlaceholderToken& token)
{
    if (!editor_ || position >= editor_->length())
        return;
    if (editor_->replace({position, 1}, {pill(token)}))
        syncSource();
}

void SnippetEditorController::insert(const PlaceholderToken& token) const
{
    if (const auto coordinator = coordinator_.lock())
        coordinator->insert(token);
}

void SnippetEditorController::replace(std::size_t position, const PlaceholderToken& token) const
{
    if (const auto coordinator = coordinator_.lock())
        coordinator->replace(position, token);
}

void SnippetEditorController::commit() const
{
    if (const auto coordinator = coordinator_.lock())
        coordinator->syncSource();
}

} // namespace tavlo
