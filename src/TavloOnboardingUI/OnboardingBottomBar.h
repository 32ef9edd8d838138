// The row under every onboarding step: the progress dots (not in a repair window), the flow's
// links with their consequence as tooltip and hint, a spacer, the back button where the flow can go
// back, and the primary button, disabled while capture is being started. The primary button is the
// window's default button; its press starts the flow's action and returns at once. The bar tells
// the flow where it lies, so that the panel can open leaving it free.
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

} // namespace tavlo
