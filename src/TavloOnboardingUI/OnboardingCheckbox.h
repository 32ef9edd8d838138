// A checkbox of the onboarding's steps: a box drawn from the tokens, then its label. Tab reaches
// it, Space or a click toggles it, and a ring shows while it has the focus. Read as one element:
// its label, with the selected trait while it is checked. A disabled checkbox shows its value
// dimmed and cannot be changed.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/View.h"

#include <string>

namespace tavlo {

struct OnboardingCheckboxConfiguration {
    ui::View label;
    // What assistive technologies announce; the label's text.
    std::string accessibilityLabel;
    ui::Binding<bool> isOn;
    bool isDisabled = false;
};

ui::View OnboardingCheckbox(OnboardingCheckboxConfiguration configuration);

} // namespace tavlo
