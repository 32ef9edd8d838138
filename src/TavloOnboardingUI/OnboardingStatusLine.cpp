#include "TavloOnboardingUI/OnboardingStatusLine.h"

#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Animation/TimelineView.h"

#include <cmath>
#include <numbers>

namespace tavlo {

namespace {

// One turn a second, as the desktop's own spinners go.
constexpr double turnsPerSecond = 1;

ui::View spinnerArc(double turns)
{
    return ui::Circle()
        .trim(0, 0.75)
        .stroke(TavloColor::glyphSecondary(), {.lineWidth = 1.5, .lineCap = ui::StrokeStyle::Cap::round})
        .rotationEffect(2 * std::numbers::pi * (turns - std::floor(turns)))
        .frame(ui::FixedFrame{12.8, 12.8})
        .testTag("onboarding.status.spinner");
}

ui::View waitingIcon(bool rendersStatically, bool reducesMotion)
{
    if (rendersStatically)
        return ui::Symbol("circle.dotted", 14).foregroundStyle(TavloColor::glyphSecondary());
    if (reducesMotion)
        return spinnerArc(0);
    return ui::TimelineView(ui::TimelineSchedule::everyFrame(), [](double now) { return spinnerArc(now * turnsPerSecond); });
}

} // namespace

ui::View OnboardingStatusLine::body(ui::Context& context) const
{
    const OnboardingCopy copy = onboardingCopy(context);
    ui::View icon;
    std::string message;
    bool granted = false;
    if (const auto* state = std::get_if<Granted>(&this->state)) {
        icon = ui::Symbol("checkmark.circle.fill", 16).foregroundStyle(TavloColor::statusCapturingInk());
        message = state->message;
        granted = true;
    } else if (const auto* problem = std::get_if<Problem>(&this->state)) {
        icon = ui::Symbol("exclamationmark.triangle.fill", 14).foregroundStyle(TavloColor::statusProblemInk());
        message = problem->message;
    } else {
        icon = waitingIcon(context.environment(env::onboardingRendersStatically), context.environment(ui::env::reduceMotion));
        message = copy.text("onboarding.status.waiting");
    }
    return ui::HStack({ui::VerticalAlignment::center, 8},
                      {
                          icon.frame(ui::FixedFrame{16, 16}).testTag("onboarding.status.icon"),
                          ui::Text(message)
                              .modifier(tavloFont(TavloFont::body))
                              .foregroundStyle(granted ? TavloColor::textPrimary() : TavloColor::textSecondary())
                              .fixedSize(false, true),
                      })
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .accessibilityLabel(copy.format("onboarding.status.label", {message}))
        .modifier(tavloAnimation(TavloMotion::crossfade(), state));
}

} // namespace tavlo
