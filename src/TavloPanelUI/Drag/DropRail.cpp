/*
 * Builds the rail by walking allDropRailTargets and making one DropRailButton for each, which then
 * handles its own look and drops. The rail itself adds only the divider, the spacing and the
 * accessibility container.
 */
#include "TavloPanelUI/Drag/DropRail.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPanelUI/Drag/DropRailButton.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {
namespace {

constexpr double railSpacing = 8;
constexpr double railPadding = 4;

} // namespace

ui::View DropRail::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    std::vector<ui::View> row;
    for (const DropRailTarget target : allDropRailTargets) {
        row.push_back(ui::View(DropRailButton{controller, target, isShelf}));
        // The divider follows this target wherever it stands in allDropRailTargets, so reordering
        // that list moves the line too. It is hidden from accessibility because it is decoration
        // between the buttons.
        if (target == DropRailTarget::newPinboard)
            row.push_back(
                ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{.width = 1, .height = 14}).accessibilityHidden());
    }
    // The width is fixed at the row's ideal size, so a narrow parent does not squeeze the titles;
    // the height stays flexible.
    return ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::center, .spacing = railSpacing}, std::move(row))
        .padding(ui::EdgeInsets{.leading = railPadding, .trailing = railPadding})
        .fixedSize(true, false)
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(PanelUIStrings::dropRail(locale))
        .testTag("drop.rail");
}

} // namespace tavlo
