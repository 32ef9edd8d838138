#include "TavloOnboardingUI/OnboardingBottomBar.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloOnboardingUI/OnboardingButton.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloOnboardingUI/OnboardingProgressDots.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"

namespace tavlo {

namespace {

Task<void> performPrimary(std::shared_ptr<OnboardingFlow> flow)
{
    co_await flow->performPrimaryAction();
}

void pressPrimaryButton(const std::shared_ptr<OnboardingFlow>& flow)
{
    if (flow->isStartingCapture.get())
        return;
    spawnDetached(flow->mainExecutor(), performPrimary(flow));
}

} // namespace

ui::View OnboardingBottomBar::body(ui::Context& context) const
{
    OnboardingModel& model = *flow->app->onboarding;
    context.observe(model.step);
    context.observe(model.hasImportSource);
    context.observe(model.showedPasteboardStep);
    context.observe(flow->isStartingCapture);
    context.observe(flow->askedForPasteboard);
    if (flow->app->permissions)
        context.observe(flow->app->permissions->status);
    const OnboardingCopy copy = onboardingCopy(context);

    std::vector<ui::View> items;
    if (!flow->isRepair()) {
        const auto [index, count] = model.stepIndex();
        items.push_back(ui::View(OnboardingProgressDots{index, count}).padding({.trailing = 8}));
    }
    for (const OnboardingFlow::Link link : flow->links()) {
        const std::optional<std::string_view> consequence = OnboardingFlow::consequenceKey(link);
        const std::string explanation = consequence ? copy.text(*consequence) : std::string();
        items.push_back(OnboardingButton(copy.text(OnboardingFlow::labelKey(link)), OnboardingButtonKind::link,
                                         [flow = flow, link] { flow->performLink(link); })
                            .help(explanation)
                            .accessibilityHint(explanation)
                            .id(ui::ViewID(static_cast<int>(link)))
                            .testTag("onboarding.link." + std::string(OnboardingFlow::labelKey(link))));
    }
    items.push_back(ui::Spacer(16));
    if (flow->canGoBack())
        items.push_back(
            OnboardingButton(copy.text("onboarding.button.back"), OnboardingButtonKind::bordered, [model = flow->app->onboarding] {
                model->goBack();
            }).testTag("onboarding.back"));
    // The default button: Enter presses it wherever the focus is, even before anything has the
    // focus, once the focused view (a focused Back, say) passed on the key.
    items.push_back(OnboardingButton(copy.text(OnboardingFlow::titleKey(flow->primaryAction())), OnboardingButtonKind::prominent,
                                     [flow = flow] { pressPrimaryButton(flow); })
                        .modifier(ui::KeyboardShortcut::defaultAction())
                        .padding({.leading = 4, .trailing = 4})
                        .disabled(flow->isStartingCapture.get())
                        .testTag("onboarding.primary"));
    return ui::HStack({ui::VerticalAlignment::center, 12}, std::move(items)).onGeometry("", [flow = flow](ui::Rect frame) {
        if (flow->bottomBarPlaced)
            flow->bottomBarPlaced(frame);
    });
}

} // namespace tavlo
