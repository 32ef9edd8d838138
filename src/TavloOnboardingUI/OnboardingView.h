// The whole content of the onboarding window: the current step's view in a column (544 points on
// the layout step, 520 on every other) above the bottom bar, 640 points wide and 540 to 600 high,
// on the window's surface colour.
//
// The view keeps no step of its own: it shows whatever step the onboarding model holds, starts the
// flow when it first shows, tells the flow of each step change and lets it close the window once
// the model finishes. A new step enters fading in from 12 points towards the reading direction's
// end (its start when the user went back) while the old one fades out; under reduce motion both
// only fade.
//
// Keys: Return presses the primary button, Ctrl+[ goes back where the bottom bar shows Back.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

class OnboardingFlow;

struct OnboardingView {
    static constexpr ui::Size windowSize{640, 540};
    static constexpr double maximumHeight = 600;

    std::shared_ptr<OnboardingFlow> flow;

    // The horizontal offset a step enters from.
    static double stepEntryOffset(bool movedForward, bool rightToLeft);

    ui::View body(ui::Context& context) const;
    bool operator==(const OnboardingView&) const = default;
};

} // namespace tavlo
