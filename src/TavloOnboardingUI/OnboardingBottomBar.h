// The row under every onboarding step: the progress dots (not in a repair window), the flow's
// links with their consequence as tooltip and hint, a spacer, the back button where the flow can go
// back, and the primary button, disabled while capture is being started. The primary button's
// press starts the flow's action and returns at once.
#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class OnboardingFlow;

struct OnboardingBottomBar {
    std::shared_ptr<OnboardingFlow> flow;

    ui::View body(ui::Context& context) const;
    bool operator==(const OnboardingBottomBar&) const = default;
};

// Starts the flow's primary action, as the primary button and the Return key do.
void pressPrimaryButton(const std::shared_ptr<OnboardingFlow>& flow);

} // namespace tavlo
