/*
 * Lays the shortcut sheet's rows out as titled groups in two columns. The rows are first gathered
 * into non-empty groups, and the list of groups is then cut once, so the second column continues
 * where the first stops and no group is divided. Each row becomes a component that chooses between
 * a one-line and a stacked form by the width it gets. Observing the models behind the rows is a
 * separate step, done with the context the caller passes in.
 */
#include "TavloPanelUI/Overlays/CheatsheetColumns.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Layout/ViewThatFits.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/KeyNameCache.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloSectionHeader.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPreviews/FlowLayout.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double columnSpacing = 20;
constexpr double groupSpacing = 12;
constexpr double rowSpacing = 4;
constexpr double lineSpacing = 8;

// Separates a key from its joiner. The gap between one key and the next is one and a half times
// this, 6 points, so a joiner reads as belonging to the key before it.
constexpr double keySpacing = 4;

// What stands between key `index` and the next: a slash inside a pair, "or" between alternatives
// and between pairs.
std::string joinerAfter(const ShortcutSheet::Row& row, std::size_t index, const Locale& locale)
{
    // Even positions open a pair: four keys read "A / B or C / D". An odd last key has no partner,
    // and the size test keeps a slash from following it.
    if (row.keyJoin == ShortcutSheet::Row::KeyJoin::pairs && index % 2 == 0 && index + 1 < row.keys.size())
        return "/";
    return PanelUIStrings::sheetOr(locale);
}

// Each key is its own keycap, carrying the word that joins it to the next, so a wrapped line never
// starts with a joiner.
std::vector<ui::View> keycaps(const ShortcutSheet::Row& row, const Locale& locale)
{
    std::vector<ui::View> caps;
    for (std::size_t index = 0; index < row.keys.size(); ++index) {
        ui::View cap = ui::View(TavloKeycap{row.keys[index], TavloKeycap::Style::onSwatch(), std::nullopt}).testTag("cheatsheet.key");
        // The last key has nothing to be joined to, so it goes in bare; a row with one key gets no
        // joiner at all.
        if (index + 1 == row.keys.size()) {
            caps.push_back(std::move(cap));
            continue;
        }
        const ui::View joiner = ui::Text(joinerAfter(row, index, locale))
                                    .modifier(tavloFont(TavloFont::compactBody))
                                    .foregroundStyle(TavloColor::textSecondary());
        caps.push_back(ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = keySpacing}, {std::move(cap), joiner}));
    }
    return caps;
}

// One row's line: the title with its keys beside it where both fit the column, else the whole
// title over the keys, which wrap; never a cut title or caps drawn over each other. A component,
// so a row the filter keeps is not built again.
struct CheatsheetLine {
    // The line's only state, so the defaulted comparison below amounts to comparing rows. Anything
    // else the body comes to depend on must be a field too or be read from the context.
    ShortcutSheet::Row row;

    ui::View body(ui::Context& context) const
    {
        const Locale& locale = context.environment(ui::env::locale);
        // A function and not a finished view, because each of the two layouts puts its own limits
        // on the title.
        const auto title = [&] {
            return ui::Text(row.title)
                .modifier(tavloFont(TavloFont::body))
                .foregroundStyle(TavloColor::textPrimary())
                .testTag("cheatsheet.title");
        };
        // The title is held to one line here, so that a long one makes this form too wide instead
        // of wrapping beside the keys.
        const ui::View beside =
            ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = lineSpacing},
                       {title().lineLimit(1), ui::Spacer(lineSpacing),
                        ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = keySpacing * 1.5}, keycaps(row, locale))});
        // Fixing only the vertical size lets the title wrap to the column's width and take all the
        // height it needs.
        const ui::View stacked =
            ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = keySpacing},
                       {title().fixedSize(false, true), ui::LayoutView(FlowLayout(keySpacing * 1.5, keySpacing), keycaps(row, locale))});
        // The order is the preference: the first form that fits is taken, and the stacked one is
        // the fallback. Combining the children makes assistive technologies read title and keys as
        // one element.
        return ui::ViewThatFits({beside, stacked}).accessibilityElement(ui::AccessibilityChildBehavior::combine).testTag("cheatsheet.row");
    }
    bool operator==(const CheatsheetLine&) const = default;
};

// The span only refers to groups owned by the caller, which must keep them alive during the call.
// The frame may grow without limit in width and aligns its content to the top, so the shorter
// column does not sink to the middle.
ui::View column(std::span<const CheatsheetColumns::Group> groups, std::string tag)
{
    std::vector<ui::View> sections;
    for (const CheatsheetColumns::Group& group : groups) {
        // Keyed by the row's id, so a row the filter keeps keeps its view wherever it moves.
        ui::View lines = ui::ForEach(
            group.rows, [](const ShortcutSheet::Row& row) { return row.id(); },
            [](const ShortcutSheet::Row& row) { return ui::View(CheatsheetLine{row}); });
        // The title serves as the group's identity, which works because groups() lets each title
        // through once.
        sections.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = rowSpacing},
                                      {ui::View(TavloSectionHeader{group.title}), std::move(lines)})
                               .id(group.title)
                               .testTag("cheatsheet.group"));
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = groupSpacing}, std::move(sections))
        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .alignment = ui::Alignment::topLeading})
        .testTag(std::move(tag));
}

} // namespace

// The groups follow `order` and the rows within one keep their own order. A row whose group is not
// named in `order` does not appear.
std::vector<CheatsheetColumns::Group> CheatsheetColumns::groups() const
{
    std::vector<Group> result;
    for (const std::string& title : order) {
        // A repeated title would otherwise show its rows twice and give two groups the same
        // identity.
        if (std::ranges::any_of(result, [&](const Group& group) { return group.title == title; }))
            continue;
        Group group{title, {}};
        std::ranges::copy_if(rows, std::back_inserter(group.rows), [&](const ShortcutSheet::Row& row) { return row.group == title; });
        if (!group.rows.empty())
            result.push_back(std::move(group));
    }
    return result;
}

ui::View CheatsheetColumns::body(ui::Context&) const
{
    const std::vector<Group> all = groups();
    // The count must not exceed the number of groups, as both spans below are cut at it; when it
    // equals that number the second column is empty.
    const std::size_t first = firstColumnCount(all.size());
    const std::span<const Group> groupSpan(all);
    return ui::HStack(
        {.alignment = ui::VerticalAlignment::top, .spacing = columnSpacing},
        {column(groupSpan.first(first), "cheatsheet.column.first"), column(groupSpan.subspan(first), "cheatsheet.column.second")});
}

// Any further model value that rows come to be built from needs a line here, or a change to it
// would not reach the observing context.
void CheatsheetColumns::observeRowInputs(ui::Context& context, PanelController& controller)
{
    AppModel& app = *controller.app;
    context.observe(controller.details);
    context.observe(app.preferences->quickPasteModifier);
    context.observe(app.preferences->commandBindings);
    context.observe(app.preferences->globalHotkeys);
    context.observe(app.keyNames->keyNames);
    context.observe(app.profiles->hotkeyBindings);
    context.observe(app.profiles->chains);
    context.observe(app.snippets->snippets);
    context.observe(app.organization->pinboards);
    context.observe(app.panel->results);
    context.observe(app.panel->layoutInEffect);
}

} // namespace tavlo
