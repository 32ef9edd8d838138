// The panel's window controller over fake screens, a fake fader, virtual time and a fake text
// cursor: the peek strip's size, the automatic shelf edge within its time limit, late answers,
// events in and out of the visible phase, layout changes, the first-frame log, fitting the
// shelf's height, the reveal block while the screen is shared, and onboarding's buttons left free.
#include "Tavlo/PanelWindowController.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloOnboardingUI/OnboardingWindowController.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloSettings/Preferences.h"
#include "TavloWindowing/FakeScreens.h"
#include "TavloWindowing/FloatingPanel.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/StreamRecorder.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Placement = PanelWindowConfiguration::Placement;

// Answers the geometry after `delay`, or the empty geometry at the limit when that is sooner.
Task<FocusedTextGeometry> answerAfter(ContinuousClock* clock, Duration delay, FocusedTextGeometry geometry, Duration limit)
{
    // A delay equal to the limit still counts as in time. With a limit of 30 ms, a delay of 50 ms
    // sleeps 30 ms and gives the empty geometry.
    const bool inTime = delay <= limit;
    const bool slept = co_await clock->sleep(inTime ? delay : limit);
    (void)slept;
    co_return inTime ? geometry : FocusedTextGeometry{};
}

// The constructor sets up only the surroundings; make() builds the window controller, so a test
// can first change the settings, the screens or the answer's delay. No real time passes: work runs
// when main is run, and sleeps end when the clock is advanced.
class PanelWindowControllerTest : public ::testing::Test {
protected:
    PanelWindowControllerTest()
    {
        testing::ensureQtApplication();
        // Global coordinates grow upward from the bottom left, so the usable 875 of 900 points
        // leave out a strip of 25 at the top.
        screens.screenList = {{"main", rects::make(0, 0, 1440, 900), rects::make(0, 0, 1440, 875), 0}};
        screens.pointer = {700, 400};
        preferences.panelLayout.set(PanelLayout::shelf);
        preferences.shelfEdge.set(ShelfEdge::auto_);
    }

    // Builds a new window controller and replaces an earlier one. Untrusted means the text cursor
    // is not waited for, which spares a test from advancing the clock. The callbacks hold the
    // fixture's address, so the controller must not outlive it.
    void make(bool trusted = true)
    {
        PanelWindowModels models{phase,
                                 keepOpen,
                                 [this](bool key) { keyStates.push_back(key); },
                                 [this](PanelCloseReason reason) { closes.push_back(reason); },
                                 peek,
                                 [this] { ++diskChecks; },
                                 preferences};
        // Delay and caret are read when the question is asked, not here, so a test may change them
        // until the panel opens.
        auto focus = [this](Duration limit) { return answerAfter(&clock, answerDelay, caret, limit); };
        window = PanelWindowController::make(
            std::move(models), PanelController::make(app, PanelTiming::standard(clock), platform()), focus, [trusted] { return trusted; },
            screens, fader, main);
    }

    // The panel model opens, then asks for the window.
    void open()
    {
        // The phase comes first because the controller acts on window events only while it is
        // visible. Running main to idle leaves the virtual clock where it is, so a shelf waiting
        // for the text cursor is still hidden when this returns.
        phase.set(PanelModel::Phase::visible);
        window->show();
        main.runUntilIdle();
    }

    // Moves virtual time forward and runs on main the work that falls due.
    void advance(Duration span) { clock.advance(span, main); }

    PanelPlatform platform()
    {
        return PanelPlatform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                             .clock = clock,
                             .time = app->time,
                             .log = Logger("com.pemtar.Tavlo", "Panel"),
                             .main = main,
                             .background = &background};
    }

    // Work run to rest at the end may still sleep on the clock, so the clock goes last.
    VirtualClock clock;
    ManualExecutor main;
    // Members are destroyed in reverse order: the window goes first, then the background work is
    // run to rest, then main, which may have received its results, and the clock last. Moving a
    // declaration can break this chain.
    testing::RunsToRestAtExit rest{main};
    testing::FakeScreens screens;
    testing::FakeFader fader;
    ManualExecutor background;
    // Icon reads still waiting end after the window, their results reaching the main executor.
    testing::RunsToRestAtExit backgroundRest{background};
    // The panel controller's models; the window reads the same phase, keep-open state and settings.
    std::shared_ptr<AppModel> app = AppModel::preview(PreviewScenario::empty, AppModel::Runtime{main, clock, background});
    // This reference and the two below point into the app's own models, so the app has to be
    // declared above them and must not be replaced.
    Preferences& preferences = *app->preferences;
    Observable<PanelModel::Phase>& phase = app->panel->phase;
    const WrittenBy<bool, PanelModel>& keepOpen = app->panel->keepOpen;
    PanelPeekSource peek;
    std::vector<bool> keyStates;
    std::vector<PanelCloseReason> closes;
    int diskChecks = 0;
    // A caret near the bottom of the screen, in accessibility coordinates (y downward).
    FocusedTextGeometry caret{ScreenRect{100, 800, 2, 20}, std::nullopt};
    // Soon enough for the 30 ms the tests advance; the test of a late answer raises it to 50 ms.
    Duration answerDelay = Duration::milliseconds(10);
    // Declared last so that it is destroyed first, while everything its callbacks write to still
    // exists.
    std::shared_ptr<PanelWindowController> window;
};

TEST_F(PanelWindowControllerTest, ThePeekStripGrowsByTilesAndHasAtLeastOne)
{
    make();
    // 132 × 5 + 10 × 4 + 28 = 728.
    const std::pair<int, double> cases[] = {{5, 728}, {1, 160}, {0, 160}};
    // Zero tiles are measured as one: 132 × 1 + 10 × 0 + 28 = 160. The height does not depend on
    // the count.
    for (const auto& [tiles, width] : cases) {
        SCOPED_TRACE(tiles);
        const PanelWindowConfiguration configuration = window->makeConfiguration(tiles, rects::make(0, 0, 1440, 875));
        EXPECT_EQ(configuration.size, (ui::Size{width, 192}));
        EXPECT_EQ(configuration.glassCornerRadius, 24);
        EXPECT_FALSE(configuration.avoidsTextCursor);
    }
}

TEST_F(PanelWindowControllerTest, ACaretLowOnTheScreenDocksTheShelfAtTheTopWithinTheLimit)
{
    make();
    open();
    // The answer is due after 10 ms of virtual time, and open() advanced none.
    EXPECT_FALSE(window->presenter.isVisible()) << "the shelf waits for the text cursor";
    advance(Duration::milliseconds(30));
    ASSERT_TRUE(window->presenter.isVisible());
    EXPECT_EQ(window->presenter.configuration().placement, Placement::topEdge);
    EXPECT_EQ(window->controller->dockedEdge.get(), DockedEdge::top);
    // The caret's y is turned from downward to upward over the full screen height, not the usable
    // one: 900 − 800 − 20 = 80.
    EXPECT_EQ(window->destinationHints.caretRect, rects::make(100, 80, 2, 20));
    EXPECT_EQ(diskChecks, 1);
}

TEST_F(PanelWindowControllerTest, ACaretThatComesTooLateLeavesTheShelfAtTheBottom)
{
    // At the limit the helper gives an empty geometry, so the caret near the bottom goes unseen
    // and the shelf keeps its default edge. The panel is up after 30 ms, well before the 50 ms are
    // over.
    answerDelay = Duration::milliseconds(50);
    make();
    open();
    advance(Duration::milliseconds(30));
    ASSERT_TRUE(window->presenter.isVisible());
    EXPECT_EQ(window->presenter.configuration().placement, Placement::bottomEdge);
}

TEST_F(PanelWindowControllerTest, AnAnswerAfterTheHideIsDropped)
{
    make();
    open();
    // The question is still open here; its answer falls due at 10 ms, inside the advance below,
    // and must not bring the panel back.
    window->hide(Duration::zero());
    advance(Duration::milliseconds(30));
    EXPECT_FALSE(window->presenter.panel().isOnScreen());
}

TEST_F(PanelWindowControllerTest, WithoutTrustThePanelOpensAtOnceAtTheBottom)
{
    make(false);
    open();
    // The clock was never advanced, so the panel came up without waiting. The caret is as low as
    // in the tests above, yet the shelf stays at the bottom because nobody asked for it.
    ASSERT_TRUE(window->presenter.isVisible());
    EXPECT_EQ(window->presenter.configuration().placement, Placement::bottomEdge);
}

TEST_F(PanelWindowControllerTest, EventsActOnlyInTheVisiblePhase)
{
    make(false);
    open();
    // A null key window stands for the keyboard having gone to no window of ours, which closes a
    // panel that is not kept open.
    window->presenter.keyWindowChanged(nullptr);
    main.runUntilIdle();
    EXPECT_EQ(closes, std::vector<PanelCloseReason>{PanelCloseReason::lostFocus});

    // The same two events again, now with keep-open: the first reports a lost key state instead of
    // a close, the second does nothing.
    app->panel->setKeepOpen(true);
    window->presenter.keyWindowChanged(nullptr);
    window->presenter.activeSpaceChanged();
    main.runUntilIdle();
    EXPECT_EQ(closes.size(), 1u) << "keep-open releases the keyboard instead, and survives a Space change";
    EXPECT_EQ(keyStates, std::vector<bool>{false});

    app->panel->setKeepOpen(false);
    // Keep-open is off and a peek is active, so only the closing phase is left to hold back both
    // the close and the peek's cancel.
    peek.isActive.set(true);
    int cancels = 0;
    peek.cancel = [&] { ++cancels; };
    phase.set(PanelModel::Phase::closing);
    window->presenter.keyWindowChanged(nullptr);
    main.runUntilIdle();
    EXPECT_EQ(closes.size(), 1u) << "nothing outside the visible phase";
    EXPECT_EQ(cancels, 0);

    phase.set(PanelModel::Phase::visible);
    // With keep-open off, the Space change that was ignored above closes the panel.
    window->presenter.activeSpaceChanged();
    main.runUntilIdle();
    EXPECT_EQ(closes.size(), 2u);
}

TEST_F(PanelWindowControllerTest, ALayoutChangeReplacesAVisiblePanel)
{
    make(false);
    open();
    EXPECT_EQ(window->presenter.configuration().size, (ui::Size{1424, 324})) << "the comfortable shelf, 16 points narrower than the screen";
    // Only the setting changes; show() is not called again, so the controller has to follow the
    // setting by itself.
    preferences.panelLayout.set(PanelLayout::palette);
    main.runUntilIdle();
    EXPECT_TRUE(window->presenter.isVisible());
    EXPECT_EQ(window->presenter.configuration().size, (ui::Size{820, 500})) << "the regular palette";
    EXPECT_EQ(window->placedLayout, PanelLayout::palette);
}

// Onboarding's window in the middle of a 1366 × 768 desktop, at its shortcut step: the panel tried
// from there, docked or floating, leaves free the Back and Continue that the layout dump places.
// Both would be covered otherwise: the shelf docks at the bottom and the palette's upper third
// reaches down over them.
TEST_F(PanelWindowControllerTest, ThePanelTriedFromOnboardingLeavesItsBackAndContinueFree)
{
    screens.screenList = {testing::plainScreen("main", 0, 0, 1366, 768)};
    // The screen's height of 768 is what flips Qt's downward y into the upward one of the panel's
    // frames.
    screens.conversion = {0, 768};
    screens.pointer = {683, 384};
    // Work on main can post Qt events and those can queue work on main again, so the two are run
    // in turn.
    const auto settle = [this] {
        for (int round = 0; round < 4; ++round) {
            main.runUntilIdle();
            QApplication::processEvents();
        }
    };
    OnboardingWindowController onboarding(
        app, {OnboardingEntry::FirstRun{}}, {}, [] {}, main, clock);
    onboarding.show();
    QWidget& onboardingWindow = *onboarding.window();
    onboardingWindow.move((1366 - onboardingWindow.width()) / 2, (768 - onboardingWindow.height()) / 2);
    settle();
    // The step has to be laid out before the dump is taken, or the frames would belong to the step
    // before.
    app->onboarding->goTo(OnboardingModel::Step::shortcut);
    settle();
    const ui::LayoutDump dump = onboarding.content()->tree().dump();
    const QPoint content = onboarding.content()->mapToGlobal(QPoint(0, 0));
    // A dumped frame is relative to the content view: adding the view's global origin gives Qt
    // screen coordinates, and the conversion turns them upward to compare with the panel's frame.
    const auto onScreen = [&](std::string_view tag) {
        const ui::Rect frame = dump.find(tag).frame;
        return screens.conversion.toGlobal(
            rects::make(content.x() + frame.minX(), content.y() + frame.minY(), frame.width(), frame.height()));
    };
    const ui::Rect back = onScreen("onboarding.back");
    const ui::Rect next = onScreen("onboarding.primary");

    make(false);
    window->ownControlsToKeepClear = [&onboarding] { return onboarding.bottomBarOnScreen(); };
    for (const PanelLayout layout : {PanelLayout::shelf, PanelLayout::palette}) {
        SCOPED_TRACE(layout == PanelLayout::shelf ? "shelf" : "palette");
        preferences.panelLayout.set(layout);
        open();
        const ui::Rect frame = window->presenter.windowFrame();
        EXPECT_FALSE(rects::intersects(frame, back)) << "Back under the panel";
        EXPECT_FALSE(rects::intersects(frame, next)) << "Continue under the panel";
        if (layout == PanelLayout::shelf) {
            // The fixture leaves the edge on automatic, and without trust the shelf would dock at
            // the bottom; only the controls to keep clear send it to the top.
            EXPECT_EQ(window->controller->dockedEdge.get(), DockedEdge::top) << "the shelf docks at the other edge";
        }
        // The second layout has to start from a closed panel, as a fresh opening and not as a
        // layout change of a visible one.
        window->hide(Duration::zero());
        phase.set(PanelModel::Phase::hidden);
        main.runUntilIdle();
    }

    // The same hook is installed again below, but with its window hidden onboarding no longer
    // claims any room.
    onboardingWindow.hide();
    make(false);
    preferences.panelLayout.set(PanelLayout::shelf);
    window->ownControlsToKeepClear = [&onboarding] { return onboarding.bottomBarOnScreen(); };
    open();
    EXPECT_EQ(window->presenter.windowFrame().minY(), 8) << "without onboarding on screen the shelf keeps its bottom edge";
}

TEST_F(PanelWindowControllerTest, ADragOfClipsMeasuresThePointerAgainstThePanelWindowWhileTheWindowControllerLasts)
{
    make(false);
    open();
    const PanelDragState& drag = *window->controller->dragState;
    ASSERT_TRUE(drag.windowFrame);
    EXPECT_EQ(drag.windowFrame(), window->presenter.windowFrame());
    // A second owner keeps the panel controller and its drag state alive, so that the reset below
    // ends the window controller alone and the frame function is called after its window has gone.
    const std::shared_ptr<PanelController> controller = window->controller;
    window.reset();
    main.runUntilIdle();
    EXPECT_FALSE(controller->dragState->windowFrame()) << "no window, no frame";
}

TEST_F(PanelWindowControllerTest, TheSessionLayoutWinsOverTheSettingAndIsFollowed)
{
    make(false);
    // Set before opening, so the first placement already uses it, while the fixture's setting
    // still says shelf.
    window->controller->app->panel->sessionLayout.set(PanelLayout::palette);
    open();
    EXPECT_EQ(window->presenter.configuration().size, (ui::Size{820, 500})) << "though the setting says shelf";
    EXPECT_EQ(window->presenter.configuration().glassCornerRadius, std::nullopt) << "the panel's views draw its glass";
    // Clearing the session layout under an open panel brings back the setting's shelf without
    // another show().
    window->controller->app->panel->sessionLayout.set(std::nullopt);
    main.runUntilIdle();
    EXPECT_EQ(window->placedLayout, PanelLayout::shelf);
    EXPECT_EQ(window->presenter.configuration().size.height, window->controller->shelfSheetHeight.get());
}

TEST_F(PanelWindowControllerTest, LogsEachFirstFrameWithTwoDecimals)
{
    testing::CapturedLog log;
    make(false);
    // The log follows this value alone, so no panel has to be opened. 12,344 µs are 12.344 ms: the
    // list keeps them unrounded, the message shows 12.34.
    window->controller->lastOpenDuration.set(Duration::microseconds(12'344));
    main.runUntilIdle();
    ASSERT_EQ(window->openDurations.size(), 1u);
    EXPECT_NEAR(window->openDurations.front(), 12.344, 1e-9);
    const auto entries = log.entries("ui");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().message, "Panel first frame 12.34 ms");
}

TEST_F(PanelWindowControllerTest, FittingTheShelfKeepsItsDockedEdge)
{
    preferences.shelfEdge.set(ShelfEdge::top);
    make(false);
    window->controller->floatsLifts.set(true);
    open();
    const ui::Rect top = window->presenter.windowFrame();
    // With y upward, maxY is the docked edge: the frame is cut to 200 points below it, and fitting
    // has to grow it downward again to the very same frame.
    window->presenter.setWindowFrame(rects::make(top.minX(), top.maxY() - 200, top.width(), 200));
    window->fitFloatingHeight();
    EXPECT_EQ(window->presenter.windowFrame(), top);

    window->hide(Duration::zero());
    // Changed while the panel is hidden, so the next opening places it at the bottom.
    preferences.shelfEdge.set(ShelfEdge::bottom);
    open();
    const ui::Rect bottom = window->presenter.windowFrame();
    // Here minY is the docked edge and stays; fitting may move only the top.
    window->presenter.setWindowFrame(rects::make(bottom.minX(), bottom.minY(), bottom.width(), 320));
    window->fitFloatingHeight();
    EXPECT_EQ(window->presenter.windowFrame(), bottom);
}

TEST_F(PanelWindowControllerTest, ASharedScreenBlocksRevealWhateverTheCaptureSetting)
{
    make(false);
    window->isScreenShared = [] { return true; };
    for (const bool hidden : {true, false}) {
        preferences.hidePanelFromScreenCapture.set(hidden);
        // On the first pass no panel is open yet; on the second this closes the one before, so
        // each setting gets an opening of its own.
        window->hide(Duration::zero());
        open();
        EXPECT_TRUE(window->controller->revealBlocked());
    }
}

} // namespace
} // namespace tavlo
