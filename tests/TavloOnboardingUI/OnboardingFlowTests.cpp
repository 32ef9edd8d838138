// The flow over the design-time model: where each kind of window starts and resumes, what the
// bottom bar offers on each step, the pasteboard prompt asked once, the exclusions of a first run,
// absorbed double presses, directions, and how repair and finished windows close.
#include "OnboardingTesting.h"

#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/ProfilesModel.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Action = OnboardingFlow::PrimaryAction;
using Link = OnboardingFlow::Link;

// Each helper wraps the fixture's `progressStore` in a new OnboardingProgressStore. The step is
// therefore kept in that shared store and not in the wrapper: a name written by `save` reaches the
// flow built later, and `savedStep` reads what the flow itself wrote.
class OnboardingFlowTest : public testing::OnboardingTest {
protected:
    std::optional<std::string> savedStep() const { return OnboardingProgressStore(progressStore).savedStepName(); }
    void save(const std::string& name) { OnboardingProgressStore(progressStore).setSavedStepName(name); }
};

// A first run looks up the saved name, a run again ignores it, and a repair goes to the step of
// its permission. Every case then calls `start` a second time on the same flow.
TEST_F(OnboardingFlowTest, StartMovesEachKindOfWindowToItsStep)
{
    struct Case {
        const char* name;
        OnboardingEntry entry;
        std::optional<std::string> saved;
        Step expected;
    };
    // The second case saves `importHistory` while no import source is given. That step is then not
    // among the shown ones, and the flow goes forward to `practice` instead of back to `welcome`.
    const Case cases[]{
        {"first run resumes a saved shown step", firstRun(), "layout", Step::layout},
        {"a saved step no longer shown resumes at the next shown one", firstRun(), "importHistory", Step::practice},
        {"an unknown name begins at welcome", firstRun(), "bogus", Step::welcome},
        {"names compare in their exact case", firstRun(), "Layout", Step::welcome},
        {"nothing saved begins at welcome", firstRun(), std::nullopt, Step::welcome},
        {"run again always begins at welcome", runAgain(), "layout", Step::welcome},
        {"a repair opens on its permission's step", repairAccessibility(), "layout", Step::accessibility},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case needs its own store: the flow saves the step it starts on, and that name would
        // otherwise still be there for the "nothing saved" case.
        progressStore = std::make_shared<InMemoryPreferenceStore>();
        if (test.saved)
            save(*test.saved);
        // None of the cases expects `privacy`, so a step that matches afterwards was put there by
        // `start`.
        app->onboarding->step.set(Step::privacy);
        const auto flow = makeFlow(test.entry);
        run(flow->start());
        EXPECT_EQ(app->onboarding->step.get(), test.expected);
        EXPECT_FALSE(app->onboarding->isFinished.get());
        // A repair leaves the saved step alone; the other windows save where they stand.
        const bool repair = flow->isRepair();
        // With "bogus" saved, a first run ends with "welcome" in the store, while the repair case
        // must still find the "layout" saved before it.
        EXPECT_EQ(savedStep(), repair ? test.saved : std::optional<std::string>(OnboardingFlow::nameOf(test.expected)));

        // `shortcut` is not the expected step of any case, so a `start` that ran again would
        // visibly move the model away from it.
        app->onboarding->step.set(Step::shortcut);
        run(flow->start());
        EXPECT_EQ(app->onboarding->step.get(), Step::shortcut) << "a second start does nothing";
    }
}

// The step is set straight on the model without calling `start`, so the checks see what a step
// offers and not how the flow resumes.
TEST_F(OnboardingFlowTest, EachStepOffersItsPrimaryActionLinksAndBack)
{
    struct Case {
        Step step;
        bool accessibilityGranted;
        bool importSource;
        Action primary;
        std::vector<Link> links;
        bool canGoBack;
    };
    // `accessibility` appears twice because its copy-only link goes away once access is granted.
    // `importHistory` appears twice because without a source it offers Next in place of the import
    // and has no way back.
    const Case cases[]{
        {Step::welcome, false, false, Action::getStarted, {}, false},
        {Step::pasteboardAccess, false, false, Action::askForPasteboardAccess, {Link::skipForNow}, true},
        {Step::shortcut, false, false, Action::next, {}, true},
        {Step::layout, false, false, Action::next, {Link::skip}, true},
        {Step::accessibility, false, false, Action::next, {Link::useCopyOnly, Link::skip}, true},
        {Step::accessibility, true, false, Action::next, {Link::skip}, true},
        {Step::privacy, false, false, Action::startCapturing, {}, true},
        {Step::importHistory, false, true, Action::startImport, {Link::notNow}, true},
        {Step::importHistory, false, false, Action::next, {Link::notNow}, false},
        {Step::practice, false, false, Action::finish, {}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(OnboardingFlow::nameOf(test.step)) + (test.accessibilityGranted ? " granted" : ""));
        app->permissions->status.set(
            PermissionStatus{test.accessibilityGranted, test.accessibilityGranted, PasteboardAccessState::notYetAsked});
        // A source is told in two places, the model's flag and the context's record, and both must
        // agree within a case.
        app->onboarding->hasImportSource.set(test.importSource);
        OnboardingContext context;
        context.requestPasteboardAccess = []() -> Task<void> { co_return; };
        if (test.importSource)
            context.importSource = DataTransferModel::DetectedSource{"Other Clipboard", "/tmp/other", 10};
        const auto flow = makeFlow(runAgain(), context);
        app->onboarding->step.set(test.step);
        EXPECT_EQ(flow->primaryAction(), test.primary);
        EXPECT_EQ(flow->links(), test.links);
        // A step that is not shown (import without a source) cannot be gone back from.
        EXPECT_EQ(flow->canGoBack(), test.canGoBack);

        // The repair flow shares the model and so stands on the same step as the flow above, yet
        // on every step it offers just Done.
        const auto repair = makeFlow(repairAccessibility(), context);
        EXPECT_EQ(repair->primaryAction(), Action::done);
        EXPECT_TRUE(repair->links().empty());
        EXPECT_FALSE(repair->canGoBack());
    }
}

// The request closure counts its calls and changes no access state. The button turns from asking
// to opening the settings because the flow has asked, not because the system reported an answer.
TEST_F(OnboardingFlowTest, ThePasteboardPromptIsAskedOnceThenTheSettingsOpen)
{
    int prompts = 0;
    OnboardingContext context;
    context.requestPasteboardAccess = [&prompts]() -> Task<void> {
        ++prompts;
        co_return;
    };
    const auto flow = makeFlow(firstRun(), context);
    app->onboarding->step.set(Step::pasteboardAccess);
    EXPECT_EQ(flow->primaryAction(), Action::askForPasteboardAccess);
    run(flow->performPrimaryAction());
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(flow->primaryAction(), Action::openPasteboardSettings);

    struct Case {
        PasteboardAccessState state;
        Action expected;
    };
    // Each state gets a new flow that has not asked yet, so the state alone decides: `allowed`
    // goes on, and the other three lead to the settings even though a way to prompt is given.
    for (const Case& test :
         {Case{PasteboardAccessState::allowed, Action::next}, Case{PasteboardAccessState::denied, Action::openPasteboardSettings},
          Case{PasteboardAccessState::ask, Action::openPasteboardSettings},
          Case{PasteboardAccessState::unknown, Action::openPasteboardSettings}}) {
        setPasteboard(test.state);
        EXPECT_EQ(makeFlow(firstRun(), context)->primaryAction(), test.expected);
    }
    setPasteboard(PasteboardAccessState::notYetAsked);
    EXPECT_EQ(makeFlow(firstRun())->primaryAction(), Action::openPasteboardSettings) << "without a way to prompt";
}

// One manager is already excluded before the flow starts and the other has no profile yet, which
// lets the test tell the user's own exclusion from one made by onboarding.
TEST_F(OnboardingFlowTest, AFirstRunExcludesPasswordManagersAndUntickingIncludesOnlyThoseItExcluded)
{
    app->profiles = ProfilesModel::make(
        {AppProfile{"org.keepassxc.KeePassXC", true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}}}, {}, {}, {}, main);
    OnboardingContext context;
    context.passwordManagers = {{"", "KeePassXC", "org.keepassxc.KeePassXC"}, {"", "Bitwarden", "com.bitwarden.desktop"}};
    const auto flow = makeFlow(firstRun(), context);
    run(flow->start());
    EXPECT_TRUE(app->profiles->profile("com.bitwarden.desktop").captureExcluded);
    // KeePassXC is missing from this set because it was excluded already. The set is the record of
    // what unticking may later undo.
    EXPECT_EQ(flow->autoExcludedApps, std::set<std::string>{"com.bitwarden.desktop"});

    // Clearing the set unticks both managers, but the change reaches the profiles when the privacy
    // step's primary action runs.
    flow->excludedApps.set({});
    app->onboarding->step.set(Step::privacy);
    run(flow->performPrimaryAction());
    EXPECT_FALSE(app->profiles->profile("com.bitwarden.desktop").captureExcluded);
    EXPECT_TRUE(app->profiles->profile("org.keepassxc.KeePassXC").captureExcluded) << "excluded before onboarding: left alone";
    EXPECT_TRUE(flow->autoExcludedApps.empty());
}

TEST_F(OnboardingFlowTest, PressingStartCapturingTwiceRunsItOnce)
{
    const auto flow = makeFlow(firstRun());
    app->onboarding->step.set(Step::privacy);
    // Both tasks exist before either is run, like two presses before the first has finished. One
    // comes from the button's action and the other from the method for the privacy step.
    auto first = flow->performPrimaryAction();
    auto second = flow->applyPrivacyAndStartCapturing();
    run(std::move(first));
    run(std::move(second));
    EXPECT_FALSE(flow->isStartingCapture.get());
    const std::vector<Step> steps = app->onboarding->steps();
    // The expected step is looked up in the shown steps, since the one after `privacy` depends on
    // whether there is a source to import from. `practice` comes later in the order, so `privacy +
    // 1` is a valid element.
    const auto privacy = std::ranges::find(steps, Step::privacy);
    EXPECT_EQ(app->onboarding->step.get(), *(privacy + 1)) << "advanced one step, not two";
}

// The cases build on each other, starting from `welcome`: on to `accessibility`, back to `layout`,
// `layout` again, then `privacy`. Staying on the same step counts as forward.
TEST_F(OnboardingFlowTest, StepChangesRecordTheirDirectionAndSaveTheStep)
{
    const auto flow = makeFlow(firstRun());
    run(flow->start());
    struct Case {
        Step to;
        bool forward;
    };
    for (const Case& test :
         {Case{Step::accessibility, true}, Case{Step::layout, false}, Case{Step::layout, true}, Case{Step::privacy, true}}) {
        SCOPED_TRACE(OnboardingFlow::nameOf(test.to));
        app->onboarding->step.set(test.to);
        // No view watches the model here, so the flow has to be told of the change by hand before
        // its direction and saved step are read.
        flow->stepDidChange();
        EXPECT_EQ(flow->movedForward.get(), test.forward);
        EXPECT_EQ(savedStep(), std::string(OnboardingFlow::nameOf(test.to)));
    }
}

TEST_F(OnboardingFlowTest, ARepairWindowClosesItselfOnceItsPermissionIsFixed)
{
    // A tray icon frame is supplied on purpose: the missing arrow at the end is then due to the
    // repair and not to a missing icon.
    const auto flow = makeFlow(repairAccessibility(), {.statusItemFrame = [] { return std::optional<ScreenRect>({1000, 0, 24, 24}); }});
    run(flow->start());
    flow->stepDidChange();
    EXPECT_EQ(closes, 0) << "still on its step";
    app->onboarding->advance();
    flow->stepDidChange();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(savedStep(), std::nullopt);
    flow->finishAndClose();
    EXPECT_TRUE(arrows.empty()) << "no arrow after a repair";
}

TEST_F(OnboardingFlowTest, FinishingForgetsTheStepClosesAndPointsAtTheTrayIcon)
{
    struct Case {
        const char* name;
        std::optional<ScreenRect> frame;
        std::size_t arrows;
    };
    // The second case has no frame to point at, so the window must still close and forget its step
    // without an arrow.
    for (const Case& test : {Case{"with a tray icon", ScreenRect{1000, 0, 24, 24}, 1}, Case{"without one", std::nullopt, 0}}) {
        SCOPED_TRACE(test.name);
        arrows.clear();
        closes = 0;
        save("practice");
        const auto flow = makeFlow(runAgain(), {.statusItemFrame = [frame = test.frame] { return frame; }});
        flow->finishAndClose();
        EXPECT_EQ(savedStep(), std::nullopt);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(arrows.size(), test.arrows);
    }
}

TEST_F(OnboardingFlowTest, ChoicesClampAndAddedAppsAreTicked)
{
    const auto flow = makeFlow(firstRun(), {.passwordManagers = {{"", "Bitwarden", "com.bitwarden.desktop"}}});
    struct Case {
        int from;
        int delta;
        int to;
    };
    // The selection stays within 0 to 2: 1 + 5 = 6 becomes 2, 2 - 7 = -5 becomes 0, and 0 + 1
    // stays 1.
    for (const Case& test : {Case{1, 5, 2}, Case{2, -7, 0}, Case{0, 1, 1}}) {
        flow->miniatureSelection.set(test.from);
        flow->moveMiniatureSelection(test.delta);
        EXPECT_EQ(flow->miniatureSelection.get(), test.to);
    }

    // Emptying the set first means the ticks checked at the end come from `addApp`, also for
    // Bitwarden, which is already listed as a manager.
    flow->excludedApps.set({});
    flow->addApp({"", "Bitwarden", "com.bitwarden.desktop"});
    flow->addApp({"", "Secrets", "org.gnome.World.Secrets"});
    flow->addApp({"", "Secrets", "org.gnome.World.Secrets"});
    ASSERT_EQ(flow->listedApps().size(), 2u) << "a listed manager adds no row, a second add none either";
    EXPECT_EQ(flow->listedApps()[1].bundleID, "org.gnome.World.Secrets");
    EXPECT_EQ(flow->excludedApps.get(), (std::set<std::string>{"com.bitwarden.desktop", "org.gnome.World.Secrets"}));
}

} // namespace
} // namespace tavlo
