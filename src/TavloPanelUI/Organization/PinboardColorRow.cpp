#include "TavloPanelUI/Organization/PinboardColorRow.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "TavloDesign/DesignStrings.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloPinboardDot.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"

namespace tavlo {
namespace {

constexpr double swatchDotDiameter = 18;
constexpr double swatchRingDiameter = swatchDotDiameter + 8;

} // namespace

ui::View PinboardColorRow::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    std::vector<ui::View> swatches;
    for (const std::string_view raw : RawValues<TavloPinboardColor>::texts) {
        const TavloPinboardColor swatch = *fromRawValue<TavloPinboardColor>(raw);
        const std::string name = DesignStrings::pinboardColorName(swatch, locale);
        ui::View dot = ui::View(TavloPinboardDot{.color = swatch, .name = name, .diameter = swatchDotDiameter})
                           .frame(ui::FixedFrame{.width = swatchDotDiameter, .height = swatchDotDiameter});
        if (swatch == color)
            dot = dot.overlay(ui::Circle()
                                  .strokeBorder(TavloColor::accent(), 2)
                                  .frame(ui::FixedFrame{.width = swatchRingDiameter, .height = swatchRingDiameter})
                                  .testTag("colorRow.ring"));
        ui::View button = ui::Button([choose = choose, swatch] { choose(swatch); }, dot.contentShape(ui::Circle()))
                              .buttonStyle(ui::plainButtonStyle())
                              .help(name)
                              .accessibilityLabel(OrganizationStrings::editorColorChoice(name, locale))
                              .testTag("colorRow." + std::string(raw));
        if (swatch == color)
            button = button.accessibilityAddTraits(ui::AccessibilityTraits::selected);
        swatches.push_back(std::move(button));
    }
    // The ring overhangs its dot by 4 points, into the spacing and the row's ends.
    // One named element, the one that takes the focus, so a screen reader says "Color" on reaching it.
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 6}, std::move(swatches))
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(OrganizationStrings::menuColor(locale))
        .padding(ui::EdgeInsets{.leading = 4, .trailing = 4})
        .focusable(true, ui::FocusInteractions::tab)
        .focused(isFocused)
        .onKeyPress([step = step](const ui::KeyPress& press) {
            if (press.key != ui::KeyPress::Key::left && press.key != ui::KeyPress::Key::right)
                return false;
            step(press.key == ui::KeyPress::Key::right);
            return true;
        })
        .testTag("colorRow");
}

} // namespace tavlo
