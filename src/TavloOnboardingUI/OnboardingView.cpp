/*
 * Draws the model's current step above the bottom bar and reports what happens back to the flow.
 * The step, the finished flag and the flow's direction are observed, so a change in one of them
 * evaluates the body again. That evaluation works out the direction first; the change handler
 * tells the flow afterwards. Going back by key changes the model, and the view follows from there.
 */
#include "TavloOnboardingUI/OnboardingView.h"

#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloOnboardingUI/OnboardingBottomBar.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloOnboardingUI/OnboardingStepView.h"

#include "Platform/UI/Animation/AsymmetricTransition.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Layout/ZStack.h"

#include <limits>

namespace tavlo {

namespace {

using Step = OnboardingModel::Step;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double entryDistance = 12;

// The window's own chord, wherever the focus is.
bool handleKey(const std::shared_ptr<OnboardingFlow>& flow, const ui::KeyPress& press)
{
    // The modifiers must equal Ctrl exactly, so the same key with Ctrl and Shift falls through as
    // not handled.
    if (press.key == ui::KeyPress::Key::character && press.character == "[" && press.modifiers == ui::EventModifiers::ctrl) {
        // The chord counts as handled even when going back is not possible.
        if (flow->canGoBack())
            flow->app->onboarding->goBack();
        return true;
    }
    return false;
}

// The coroutine takes the pointer by value, so its own frame keeps the flow alive while it is
// suspended, even if the view that started it is gone.
Task<void> startFlow(std::shared_ptr<OnboardingFlow> flow)
{
    co_await flow->start();
}

} // namespace

double OnboardingView::stepEntryOffset(bool movedForward, bool rightToLeft)
{
    // The two signs multiply, so reversing both cancels out. Left to right, forward gives 12 and
    // back gives -12; right to left, forward gives -12 and back gives 12.
    const double sign = (rightToLeft ? -1 : 1) * (movedForward ? 1 : -1);
    return entryDistance * sign;
}

ui::View OnboardingView::body(ui::Context& context) const
{
    OnboardingModel& model = *flow->app->onboarding;
    context.observe(model.step);
    context.observe(model.isFinished);
    context.observe(flow->movedForward);
    const Step step = model.step.get();
    const bool reducesMotion = context.environment(ui::env::reduceMotion);
    const bool rightToLeft = context.environment(ui::env::layoutDirection) == ui::LayoutDirection::rightToLeft;
    // The flow records the direction only after this evaluation has shown the new step, so the
    // step entering now takes its direction from the step the flow saw last.
    const bool forward = step == flow->lastStep ? flow->movedForward.get() : OnboardingFlow::isLater(step, flow->lastStep);
    // The offset belongs to the entering view alone. At zero the same transition is used, but
    // nothing is left of it except the fade.
    const double entry = reducesMotion ? 0 : stepEntryOffset(forward, rightToLeft);

    // One place per step, so a change of step removes one view and inserts another: the new step
    // slides in and fades in, the old one only fades where it stands.
    std::vector<ui::View> places;
    for (const Step each : OnboardingModel::allSteps)
        places.push_back(each != step
                             ? ui::View()
                             : ui::asymmetricTransition(onboardingStepView(flow, step)
                                                            .frame(ui::FrameLimits{.maxWidth = step == Step::layout ? 544.0 : 520.0,
                                                                                   .alignment = ui::Alignment::top})
                                                            .testTag("onboarding.step"),
                                                        {entry, 0}, {}));
    const ui::View stepArea = ui::ZStack(ui::Alignment::top, std::move(places))
                                  .frame(ui::FrameLimits{.maxWidth = infinity, .maxHeight = infinity, .alignment = ui::Alignment::top})
                                  .padding({.top = 40, .leading = 32, .trailing = 32});
    // The bar sits outside the step area, which takes the remaining height, so changing steps does
    // not move it within a window of fixed height.
    const ui::View bar = ui::View(OnboardingBottomBar{flow}).padding({.top = 16, .leading = 32, .bottom = 28, .trailing = 32});

    return ui::VStack({ui::HorizontalAlignment::center, 0}, {stepArea, bar})
        .frame(ui::FrameLimits{
            .minWidth = windowSize.width, .maxWidth = windowSize.width, .minHeight = windowSize.height, .maxHeight = maximumHeight})
        .background(ui::Rectangle().fill(TavloColor::surfaceWindow()))
        .modifier(tavloAnimation(TavloMotion::lift(), step))
        .task("onboarding.start", [flow = flow] { return startFlow(flow); })
        .onChange(step, [flow = flow](const Step&, const Step&) { flow->stepDidChange(); })
        .onChange(model.isFinished.get(),
                  [flow = flow](const bool&, const bool& finished) {
                      // The handler runs for a change in either direction; only a change to
                      // finished may close the window.
                      if (finished)
                          flow->finishAndClose();
                  })
        .onKeyMonitor([flow = flow](const ui::KeyPress& press) { return handleKey(flow, press); })
        .testTag("onboarding.root");
}

} // namespace tavlo
