/*
 * Shows how clipboard access stands and offers a way to the settings that grant it. The body reads
 * the access state once and passes it to both static functions, so the heading and the status line
 * describe the same state. The button only starts a request; its result comes back through the
 * observed permission status, which draws the step again.
 */
#include "TavloOnboardingUI/PasteboardAccessStep.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloOnboardingUI/OnboardingButton.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloOnboardingUI/OnboardingHeading.h"
#include "TavloOnboardingUI/OnboardingParagraph.h"
#include "TavloOnboardingUI/SystemSettingsMock.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"

namespace tavlo {

namespace {

// Holding the flow by value keeps it and its permissions model alive until the request ends, even
// if the step has left the screen.
Task<void> openPasteboardSettings(std::shared_ptr<OnboardingFlow> flow)
{
    co_await flow->app->permissions->requestAccess(PrivacyPane::pasteFromOtherApps);
}

} // namespace

// The result has one or two paragraphs, with the general body first. Denied gives two; allowed
// gives one.
std::vector<std::string> PasteboardAccessStep::paragraphs(PasteboardAccessState state, bool canRequest, const OnboardingCopy& copy)
{
    std::vector<std::string> texts{copy.text("onboarding.pasteboard.body")};
    switch (state) {
    case PasteboardAccessState::notYetAsked:
        // The extra text appears only if the flow can make the request. Otherwise this state gets
        // the general body alone.
        if (canRequest)
            texts.push_back(copy.text("onboarding.pasteboard.body.notYetAsked"));
        break;
    case PasteboardAccessState::ask:
        texts.push_back(copy.text("onboarding.pasteboard.body.ask"));
        break;
    case PasteboardAccessState::denied:
        texts.push_back(copy.text("onboarding.pasteboard.body.denied"));
        break;
    case PasteboardAccessState::allowed:
    case PasteboardAccessState::unknown:
        break;
    }
    return texts;
}

// Being asked each time counts as a problem, just as a denial does, with its own message. A state
// that is not yet known or not yet asked has no message and shows as waiting.
OnboardingStatusLine::State PasteboardAccessStep::statusState(PasteboardAccessState state, const OnboardingCopy& copy)
{
    switch (state) {
    case PasteboardAccessState::allowed:
        return OnboardingStatusLine::Granted{copy.text("onboarding.pasteboard.status.allowed")};
    case PasteboardAccessState::ask:
        return OnboardingStatusLine::Problem{copy.text("onboarding.pasteboard.status.ask")};
    case PasteboardAccessState::denied:
        return OnboardingStatusLine::Problem{copy.text("onboarding.pasteboard.status.denied")};
    case PasteboardAccessState::notYetAsked:
    case PasteboardAccessState::unknown:
        break;
    }
    return OnboardingStatusLine::Waiting{};
}

ui::View PasteboardAccessStep::body(ui::Context& context) const
{
    context.observe(flow->app->permissions->status);
    context.observe(flow->askedForPasteboard);
    const OnboardingCopy copy = onboardingCopy(context);
    const PasteboardAccessState state = flow->app->permissions->status.get().pasteboard;

    std::vector<ui::View> actions;
    // The button is left out when the bottom bar's primary action already opens the settings, and
    // when access is allowed. The status line then stands first in the row.
    if (flow->primaryAction() != OnboardingFlow::PrimaryAction::openPasteboardSettings && state != PasteboardAccessState::allowed)
        actions.push_back(OnboardingButton(copy.text("onboarding.pasteboard.open"), OnboardingButtonKind::bordered, [flow = flow] {
                              // The click handler returns at once while the request runs on the
                              // flow's executor.
                              spawnDetached(flow->mainExecutor(), openPasteboardSettings(flow));
                          }).testTag("onboarding.pasteboard.open"));
    actions.push_back(OnboardingStatusLine{statusState(state, copy)});
    // With a minimum length of zero, the spacer takes only the width left over and keeps the
    // button and status at the leading edge.
    actions.push_back(ui::Spacer(0));

    return ui::VStack(
        {ui::HorizontalAlignment::leading, 20},
        {
            OnboardingHeading{copy.text("onboarding.pasteboard.title"),
                              paragraphs(state, bool(flow->context.requestPasteboardAccess), copy), ui::HorizontalAlignment::leading},
            SystemSettingsMock{},
            ui::HStack({ui::VerticalAlignment::firstTextBaseline, 16}, std::move(actions)),
            OnboardingParagraph{copy.text("onboarding.pasteboard.without"), ui::TextAlignment::leading, TavloColor::textTertiary()},
        });
}

} // namespace tavlo
