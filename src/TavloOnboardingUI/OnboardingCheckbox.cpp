#include "TavloOnboardingUI/OnboardingCheckbox.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloSelectionRingModifier.h"

#include "Platform/UI/AccessibilityAttributes.h"
#include "Platform/UI/AccessibilityTraits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Focus.h"
#include "Platform/UI/KeyPress.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Symbol.h"

namespace tavlo {

namespace {

constexpr double boxSide = 14;
constexpr double checkboxRingRadius = 4;

struct RingedCheckbox {
    OnboardingCheckboxConfiguration configuration;

    ui::View body(ui::Context& context) const
    {
        const bool focused = context.environment(ui::env::isFocused);
        const bool isOn = configuration.isOn.get();
        const ui::View box = isOn ? ui::Symbol("checkmark.square.fill", boxSide).foregroundStyle(TavloColor::accent())
                                  : ui::Symbol("square", boxSide).foregroundStyle(TavloColor::glyphSecondary());
        const ui::View label = ui::HStack({ui::VerticalAlignment::firstTextBaseline, 6}, {box.testTag(isOn ? "onboarding.checkbox.on" : "onboarding.checkbox.off"), configuration.label});
        return ui::Button([isOn = configuration.isOn] { isOn.set(!isOn.get()); }, label)
            .buttonStyle(ui::plainButtonStyle())
            .disabled(configuration.isDisabled)
            .opacity(configuration.isDisabled ? 0.5 : 1)
            .modifier(tavloSelectionRing(focused ? TavloSelectionState::selected : TavloSelectionState::none, checkboxRingRadius));
    }

    bool operator==(const RingedCheckbox&) const { return false; }
};

} // namespace

ui::View OnboardingCheckbox(OnboardingCheckboxConfiguration configuration)
{
    const ui::AccessibilityTraits traits = configuration.isOn.get() ? ui::AccessibilityTraits::button | ui::AccessibilityTraits::selected
                                                                    : ui::AccessibilityTraits(ui::AccessibilityTraits::button);
    const std::string label = configuration.accessibilityLabel;
    const bool disabled = configuration.isDisabled;
    const ui::Binding<bool> isOn = configuration.isOn;
    return ui::View(RingedCheckbox{std::move(configuration)})
        .focusable(!disabled, ui::FocusInteractions::tab)
        .onKeyPress([isOn, disabled](const ui::KeyPress& press) {
            if (disabled || press.key != ui::KeyPress::Key::space || !press.modifiers.isEmpty())
                return false;
            isOn.set(!isOn.get());
            return true;
        })
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(label)
        .accessibilityAddTraits(traits);
}

} // namespace tavlo
