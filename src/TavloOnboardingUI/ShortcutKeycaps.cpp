/*
 * Draws a shortcut as a row of large keycaps, one for each label of the combo, and gives the row a
 * single spoken name. A press changes the caps' style, and a conflict puts a ring around each cap.
 */
#include "TavloOnboardingUI/ShortcutKeycaps.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloStroke.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingKeycaps.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"

namespace tavlo {

namespace {

constexpr double ringCornerRadius = 10;
constexpr double pressedDepth = 2;

} // namespace

ui::View ShortcutKeycaps::body(ui::Context& context) const
{
    const OnboardingCopy copy = onboardingCopy(context);
    std::vector<ui::View> caps;
    for (const std::string& label : keycapLabels(combo)) {
        ui::View cap = TavloKeycap{label, TavloKeycap::Style::large(isPressed), std::nullopt};
        // The ring moves down by pressedDepth while the keys are pressed and returns to 0 on
        // release.
        if (hasConflict)
            cap = cap.overlay(ui::RoundedRectangle(ringCornerRadius)
                                  .strokeBorder(TavloColor::statusPausedInk(), TavloStroke::dropHover().width)
                                  .testTag("onboarding.shortcut.ring")
                                  .offset(0, isPressed ? pressedDepth : 0));
        caps.push_back(cap.testTag("onboarding.shortcut.keycap"));
    }
    // Built apart from the caps, whose labels may be symbols: each modifier's translated name and
    // a space, then the key's name.
    std::string spoken;
    for (const OnboardingModifierKey& key : modifierKeys(combo.modifiers))
        spoken += copy.text(key.spokenNameKey) + ' ';
    spoken += keyName(combo.keyCode);
    // The order of the keys is fixed left to right even in right-to-left languages. The caps are
    // ignored by accessibility, so the spoken label is read once in their place.
    return ui::HStack({ui::VerticalAlignment::center, 12}, std::move(caps))
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(std::move(spoken))
        .testTag("onboarding.shortcut.keycaps");
}

} // namespace tavlo
