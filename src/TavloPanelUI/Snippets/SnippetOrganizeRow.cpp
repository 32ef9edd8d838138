/*
 * Shows the draft's pinboards and tags as two choice menus and sends each choice back to the
 * editor model. body() observes the draft and the organization's lists, so a toggle or a newly
 * created tag returns as a fresh render with new marks and summaries; the menus keep no selection
 * of their own. A menu reports only an index, which its callback resolves against the list copied
 * when the menu was built. The one state held here is NewTag, shared by the tags menu, which opens
 * the popover, and the popover, which edits and closes it.
 */
#include "TavloPanelUI/Snippets/SnippetOrganizeRow.h"

#include "Platform/Text/ListText.h"
#include "Platform/Text/Trimming.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ChoiceMenu.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/Controls/Popover.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Snippets/SnippetEditorModel.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double tagFieldWidth = 160;

// The popover's whole state in one value: isAsking presents it, and isInvalid shows the refusal
// note. The note stays while the name is being corrected, and choosing "New Tag…" again replaces
// the value, which clears both name and note.
struct NewTag {
    bool isAsking = false;
    std::string name;
    bool isInvalid = false;
    bool operator==(const NewTag&) const = default;
};

template <typename ID> bool holds(const std::vector<ID>& list, const ID& id)
{
    return std::ranges::find(list, id) != list.end();
}

// Hidden from accessibility because each menu already carries the same words as its label. The
// popover's refusal note reuses this look but turns the hiding off again, since nothing else
// announces it.
ui::View organizeCaption(std::string text)
{
    return ui::Text(std::move(text))
        .modifier(tavloFont(TavloFont::meta))
        .foregroundStyle(TavloColor::textSecondary())
        .fixedSize()
        .accessibilityHidden(true);
}

// `held` is a handle on the state kept by body(), not a snapshot, so the closures below read the
// current value whenever they run.
ui::View organizeTagPopover(const std::shared_ptr<SnippetEditorModel>& model, const ui::State<NewTag>& held, const Locale& locale)
{
    // Shared by the field's submit and the Add button, so both take the same path. The name is
    // passed as typed, untrimmed.
    const auto commit = [model, held] {
        model->addNewTag(held->name, [held](bool hasTag) {
            // Read the state again here: the answer comes later, and a copy taken before the call
            // would overwrite whatever was typed in the meantime.
            NewTag next = *held;
            if (hasTag)
                next.isAsking = false;
            else
                next.isInvalid = true;
            held.set(next);
        });
    };
    ui::View name = ui::TextField({.text = {[held] { return held->name; },
                                            [held](std::string typed) {
                                                // State is replaced as a whole, so copy it first;
                                                // building a new NewTag from the text alone would
                                                // reset isAsking and close the popover.
                                                NewTag next = *held;
                                                next.name = std::move(typed);
                                                held.set(next);
                                            }},
                                   .placeholder = OrganizationStrings::snippetTagName(locale),
                                   .focusRequest = 0,
                                   .onSubmit = commit,
                                   .accessibilityLabel = OrganizationStrings::snippetTagName(locale),
                                   .style = ui::TextFieldConfiguration::Style::roundedBorder})
                        .frame(ui::FixedFrame{.width = tagFieldWidth})
                        .testTag("organize.tagName");
    // Trimming serves only this test: a name of spaces and tabs, such as "  ", leaves the button
    // disabled.
    ui::View add = ui::Button(OrganizationStrings::snippetAddTag(locale), commit)
                       .modifier(ui::KeyboardShortcut::defaultAction())
                       .disabled(trimmed(held->name, isSpaceOrTab).empty())
                       .testTag("organize.addTag");
    std::vector<ui::View> rows{ui::HStack({.spacing = 8}, {name, add})};
    if (held->isInvalid)
        rows.push_back(
            organizeCaption(OrganizationStrings::overlayTagNoSpaces(locale)).accessibilityHidden(false).testTag("organize.tagInvalid"));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8}, std::move(rows)).padding(12);
}

} // namespace

// Walks the boards rather than the draft's ids, which gives the list's order and counts a repeated
// id once. With boards Work, Home, Ideas and a draft holding Ideas then Work, the English text is
// "Work and Ideas". An id with no board in the list adds nothing, so a draft holding only such ids
// reads as "None".
std::string SnippetOrganizeRow::pinboardSummary(const SnippetDraft& draft, const std::vector<Pinboard>& manualPinboards,
                                                const Locale& locale)
{
    std::vector<std::string> names;
    for (const Pinboard& board : manualPinboards) {
        if (holds(draft.pinboards, board.id))
            names.push_back(board.name);
    }
    if (names.empty())
        return OrganizationStrings::snippetOrganizeNone(locale);
    return listText(names, ListKind::conjunction, ListWidth::standard, locale);
}

std::string SnippetOrganizeRow::tagSummary(const SnippetDraft& draft, const std::vector<Tag>& tags, const Locale& locale)
{
    std::string summary;
    for (const Tag& tag : tags) {
        // The separating space goes in front of every tag but the first: "urgent" and "mail" give
        // "#urgent #mail", with no trailing space to trim.
        if (holds(draft.tags, tag.id))
            summary += (summary.empty() ? "#" : " #") + tag.name;
    }
    return summary.empty() ? OrganizationStrings::snippetOrganizeNone(locale) : summary;
}

ui::View SnippetOrganizeRow::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    context.observe(model->draft);
    std::vector<Pinboard> boards;
    std::vector<Tag> tags;
    // Without an organization model both lists stay empty: the pinboards menu shows its
    // placeholder and the tags menu offers only "New Tag…".
    if (const std::shared_ptr<OrganizationModel>& organization = model->app().organization) {
        context.observe(organization->pinboards);
        context.observe(organization->tags);
        boards = organization->manualPinboards();
        tags = organization->tags.get();
    }
    const SnippetDraft draft = model->draft.get();
    const std::shared_ptr<SnippetEditorModel> editor = model;

    std::vector<ui::ChoiceMenuEntry> boardEntries;
    for (const Pinboard& board : boards)
        boardEntries.push_back({board.name, holds(draft.pinboards, board.id)});
    // A placeholder at index 0. With no boards, index 0 fails the range test in the toggle below,
    // so choosing it changes nothing.
    if (boards.empty())
        boardEntries.push_back({OrganizationStrings::snippetNoPinboards(locale), false});
    const std::string boardSummary = pinboardSummary(draft, boards, locale);
    ui::View boardMenu = ui::ChoiceMenu({.label = boardSummary,
                                         .entries = boardEntries,
                                         .toggle =
                                             [editor, boards](int index) {
                                                 // `boards` is the copy the entries were built from,
                                                 // so the index names the board the user saw even if
                                                 // the organization's list has changed since. The id,
                                                 // not the position, goes to the draft.
                                                 if (index >= 0 && index < static_cast<int>(boards.size()))
                                                     editor->editDraft([&](SnippetDraft& edited) {
                                                         edited.togglePinboard(boards[static_cast<std::size_t>(index)].id);
                                                     });
                                             },
                                         .accessibilityLabel = OrganizationStrings::snippetPinboards(locale)})
                             .fixedSize()
                             .accessibilityValue(boardSummary)
                             .testTag("organize.pinboards");

    // Kept across renders; NewTag{} is only the initial value. Otherwise the render that follows
    // each keystroke would lose the typed name.
    const ui::State<NewTag> newTag = context.state(NewTag{});
    std::vector<ui::ChoiceMenuEntry> tagEntries;
    for (const Tag& tag : tags)
        tagEntries.push_back({"#" + tag.name, holds(draft.tags, tag.id)});
    // Must stay last: its index then equals tags.size(), which the toggle below tells apart from
    // the tags. With three tags, 0 to 2 toggle a tag and 3 opens the popover.
    tagEntries.push_back({OrganizationStrings::snippetNewTag(locale), false});
    const std::string tagsShown = tagSummary(draft, tags, locale);
    ui::View tagMenu = ui::ChoiceMenu({.label = tagsShown,
                                       .entries = tagEntries,
                                       .toggle =
                                           [editor, tags, newTag](int index) {
                                               if (index >= 0 && index < static_cast<int>(tags.size())) {
                                                   editor->editDraft([&](SnippetDraft& edited) {
                                                       edited.toggleTag(tags[static_cast<std::size_t>(index)].id);
                                                   });
                                                   return;
                                               }
                                               // A fresh value rather than a changed copy, so the
                                               // popover opens with an empty name and no refusal
                                               // note.
                                               newTag.set(NewTag{.isAsking = true});
                                           },
                                       .accessibilityLabel = OrganizationStrings::snippetTags(locale)})
                           .fixedSize()
                           .accessibilityValue(tagsShown)
                           .testTag("organize.tags");
    // The popover is anchored to the tags menu and follows isAsking. When it is dismissed from
    // outside, onDismiss must lower the flag, or the state would still ask for a popover that has
    // gone.
    tagMenu = ui::presentingPopover(
        tagMenu, {.isPresented = newTag->isAsking, .content = organizeTagPopover(editor, newTag, locale), .onDismiss = [newTag] {
                      NewTag next = *newTag;
                      next.isAsking = false;
                      newTag.set(next);
                  }});
    // The spacer takes the remaining width, which keeps both menus at the leading edge.
    return ui::HStack({.spacing = 12},
                      {ui::HStack({.spacing = 6}, {organizeCaption(OrganizationStrings::snippetPinboards(locale)), boardMenu}),
                       ui::HStack({.spacing = 6}, {organizeCaption(OrganizationStrings::snippetTags(locale)), tagMenu}), ui::Spacer(0)})
        .padding(ui::EdgeInsets{.leading = 16, .bottom = 12, .trailing = 16});
}

} // namespace tavlo
