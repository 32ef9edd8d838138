/*
 * Stacks the product glyph over the heading and centres both in the available width. The step
 * holds no state; its texts come from the onboarding copy in the context.
 */
#include "TavloOnboardingUI/WelcomeStep.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingHeading.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"

#include <limits>

namespace tavlo {

namespace {

constexpr double welcomeIconSide = 128;

} // namespace

ui::View WelcomeStep::body(ui::Context& context) const
{
    const OnboardingCopy copy = onboardingCopy(context);
    // The glyph is decoration beside the heading, so it is hidden from accessibility and the
    // greeting is read first.
    const ui::View icon = ui::Symbol(std::string(TavloSymbol::tavloGlyph), welcomeIconSide)
                              .foregroundStyle(TavloColor::accent())
                              .frame(ui::FixedFrame{welcomeIconSide, welcomeIconSide})
                              .accessibilityHidden()
                              .testTag("onboarding.welcome.icon");
    // The heading's own 8 points of top padding add to the stack's spacing of 16, putting 24
    // points between icon and title.
    const ui::View heading = ui::View(OnboardingHeading{copy.text("onboarding.welcome.title"),
                                                        {copy.text("onboarding.welcome.body"), copy.text("onboarding.welcome.privacy")},
                                                        ui::HorizontalAlignment::center})
                                 .padding(ui::EdgeInsets{.top = 8});
    // The unlimited maximum width makes the column fill its container, so its centre is the
    // container's centre.
    return ui::VStack({ui::HorizontalAlignment::center, 16}, {icon, heading})
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()});
}

} // namespace tavlo
