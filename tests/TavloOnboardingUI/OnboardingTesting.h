// What the onboarding's tests share: the design-time application model on the onboarding scenario
// (a first run standing on the pasteboard step, nothing granted), on a hand-run main executor, and
// flows over it that record their closes and arrows.
#pragma once

#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloSettings/InMemoryPreferenceStore.h"

#include "Platform/UI/EnvironmentValues.h"

#include <memory>
#include <vector>

namespace tavlo::testing {

class OnboardingTest : public AppCoreTest {
protected:
    using Step = OnboardingModel::Step;

    // The sample-clip tasks the flow starts and does not await finish before the test ends.
    ~OnboardingTest() override { main.runUntilIdle(); }

    std::shared_ptr<OnboardingFlow> makeFlow(OnboardingEntry entry, OnboardingContext context = {})
    {
        if (!context.progress)
            context.progress = progressStore;
        auto flow = OnboardingFlow::make(
            app, std::move(entry), std::move(context), [this] { ++closes; }, main);
        flow->presentMenuBarArrow = [this](const ScreenRect& frame) { arrows.push_back(frame); };
        return flow;
    }

    void setPasteboard(PasteboardAccessState state)
    {
        PermissionStatus status = app->permissions->status.get();
        status.pasteboard = state;
        app->permissions->status.set(status);
    }

    ui::EnvironmentValues iconsOnMain() const { return ui::EnvironmentValues().with(previews::env::clipPreviewCache, iconCache); }

    static OnboardingEntry firstRun() { return {OnboardingEntry::FirstRun{}}; }
    static OnboardingEntry runAgain() { return {OnboardingEntry::RunAgain{}}; }
    static OnboardingEntry repairAccessibility() { return {OnboardingEntry::Repair{{PermissionRepair::Accessibility{}}}}; }

    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::onboarding, AppModel::Runtime{main, clock, main});
    std::shared_ptr<InMemoryPreferenceStore> progressStore = std::make_shared<InMemoryPreferenceStore>();
    // Icons are looked up on the hand-run executor and found nowhere: no thread outlives the test.
    std::shared_ptr<ClipPreviewCache> iconCache = ClipPreviewCache::make(
        {.background = &main, .iconMaker = [](const ClipPreviewCache::IconKey&) { return std::optional<SharedBitmap>(); }});
    int closes = 0;
    std::vector<ScreenRect> arrows;
};

} // namespace tavlo::testing
