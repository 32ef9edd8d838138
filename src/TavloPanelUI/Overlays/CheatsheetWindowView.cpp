/*
 * Draws a filter field above the scrolling shortcut columns and recomputes the rows and their
 * group order at each evaluation. The text field writes into the view's state through a binding;
 * `body` reads that state, filters the full list of rows by it and hands the result to
 * `CheatsheetColumns`, which lays the groups out.
 */
#include "TavloPanelUI/Overlays/CheatsheetWindowView.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/State.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloRadius.h"
#include "TavloPanelUI/Overlays/CheatsheetColumns.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {
namespace {

constexpr double stackSpacing = 12;
constexpr double padding = 16;
constexpr double fieldHeight = 22;
constexpr double fieldInset = 6;
// Room for the scroll indicator, which would otherwise cover the last keycap of the second column.
constexpr double indicatorRoom = 8;

ui::View filterField(const ui::State<std::string>& filter, const Locale& locale)
{
    const std::string placeholder = PanelUIStrings::sheetFilter(locale);
    // The field takes all the width offered, while equal minimum and maximum heights fix it at 22.
    // The placeholder text doubles as the accessibility label.
    return ui::TextField({.text = filter.binding(), .placeholder = placeholder, .accessibilityLabel = placeholder})
        .modifier(tavloFont(TavloFont::body))
        .foregroundStyle(TavloColor::textPrimary())
        .padding(ui::EdgeInsets{.leading = fieldInset, .trailing = fieldInset})
        .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .minHeight = fieldHeight, .maxHeight = fieldHeight})
        .background(ui::RoundedRectangle(TavloRadius::well).fill(TavloColor::surfaceWell()))
        .overlay(ui::RoundedRectangle(TavloRadius::well).strokeBorder(TavloColor::lineCard(), 1))
        .testTag("cheatsheet.filter");
}

} // namespace

ui::View CheatsheetWindowView::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // The rows are built here and not inside `CheatsheetColumns`, so this component has to observe
    // their inputs itself to be evaluated again when they change.
    CheatsheetColumns::observeRowInputs(context, *controller);
    const ui::State<std::string> filter = context.state(std::string());
    const std::vector<ShortcutSheet::Row> every = ShortcutSheet::rows("", *controller, locale);
    std::vector<std::string> order;
    order.reserve(every.size());
    // The order comes from the rows before filtering: with groups A, A, B and a filter that leaves
    // only B's row, it is still A, A, B, so typing does not reorder the groups.
    for (const ShortcutSheet::Row& row : every)
        order.push_back(row.group);
    CheatsheetColumns columns{ShortcutSheet::filter(every, *filter), std::move(order)};
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = stackSpacing},
                      {filterField(filter, locale),
                       ui::ScrollView(ui::View(std::move(columns)).padding(ui::EdgeInsets{.trailing = indicatorRoom}))
                           .testTag("cheatsheet.scroll")})
        .padding(padding)
        .frame(ui::FrameLimits{
            .maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity, .alignment = ui::Alignment::topLeading})
        .background(ui::Rectangle().fill(TavloColor::surfaceCard()));
}

} // namespace tavlo
