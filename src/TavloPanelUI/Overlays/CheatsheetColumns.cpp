#include "TavloPanelUI/Overlays/CheatsheetColumns.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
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
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double columnSpacing = 20;
constexpr double groupSpacing = 12;
constexpr double rowSpacing = 4;
constexpr double lineSpacing = 8;

// One row's line; a component, so a row the filter keeps is not built again.
struct CheatsheetLine {
    ShortcutSheet::Row row;

    ui::View body(ui::Context&) const
    {
        std::vector<ui::View> parts{
            ui::Text(row.title).modifier(tavloFont(TavloFont::body)).foregroundStyle(TavloColor::textPrimary()).lineLimit(1),
            ui::Spacer(lineSpacing)};
        for (const std::string& key : row.keys)
            parts.emplace_back(TavloKeycap{key, TavloKeycap::Style::onSwatch(), std::nullopt});
        return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = lineSpacing}, std::move(parts))
            .accessibilityElement(ui::AccessibilityChildBehavior::combine)
            .testTag("cheatsheet.row");
    }
    bool operator==(const CheatsheetLine&) const = default;
};

ui::View column(std::span<const CheatsheetColumns::Group> groups, std::string tag)
{
    std::vector<ui::View> sections;
    for (const CheatsheetColumns::Group& group : groups) {
        // Keyed by the row's id, so a row the filter keeps keeps its view wherever it moves.
        ui::View lines = ui::ForEach(
            group.rows, [](const ShortcutSheet::Row& row) { return row.id(); },
            [](const ShortcutSheet::Row& row) { return ui::View(CheatsheetLine{row}); });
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

std::vector<CheatsheetColumns::Group> CheatsheetColumns::groups() const
{
    std::vector<Group> result;
    for (const std::string& title : order) {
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
    const std::size_t first = firstColumnCount(all.size());
    const std::span<const Group> groupSpan(all);
    return ui::HStack(
        {.alignment = ui::VerticalAlignment::top, .spacing = columnSpacing},
        {column(groupSpan.first(first), "cheatsheet.column.first"), column(groupSpan.subspan(first), "cheatsheet.column.second")});
}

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
}

} // namespace tavlo
