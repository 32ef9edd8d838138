// The presenter over fake screens and a fake fader: fades that a show or an immediate hide
// overtakes, positions the user leaves on each screen, screens that go away, Space changes and
// events for several subscribers.
#include "TavloWindowing/PanelPresenter.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "TavloWindowing/FloatingPanel.h"
#include "TestSupport/StreamRecorder.h"
#include "UITestSupport/QtTestApplication.h"
#include "TavloWindowing/FakeScreens.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Placement = PanelWindowConfiguration::Placement;
using testing::FakeFader;
using testing::FakeScreens;
using testing::plainScreen;

// Two screens of equal size stand side by side, main from x 0 to 1000 and side from 1000 to 2000.
// With withMouse() the pointer picks the screen, so the same placement differs by 1000 in x
// between them.
class PanelPresenterTest : public ::testing::Test {
protected:
    PanelPresenterTest()
    {
        testing::ensureQtApplication();
        screens.screenList = {plainScreen("main", 0, 0, 1000, 800), plainScreen("side", 1000, 0, 1000, 800)};
        screens.pointer = {500, 400};
    }

    // The 400 × 300 panel makes the expected frames easy to derive: centred across main, x is
    // (1000 - 400) / 2 = 300, and the bottom edge lies at y 8. Each test owns the presenter it
    // gets, so it is destroyed before the fixture's screens, fader and executor.
    std::unique_ptr<PanelPresenter> makePresenter(Placement placement = Placement::bottomEdge)
    {
        auto presenter = std::make_unique<PanelPresenter>(PanelWindowConfiguration{{400, 300}, placement, true, false, std::nullopt},
                                                          screens, fader, main);
        presenter->setContent(new QWidget());
        return presenter;
    }

    // Delivers pending Qt events, such as window moves. It does not run work queued on main; that
    // takes main.runUntilIdle().
    static void settle() { QCoreApplication::processEvents(); }

    ManualExecutor main;
    testing::RunsToRestAtExit rest{main};
    FakeScreens screens;
    FakeFader fader;
};

// The fader only stores its completion, so the fade stays open until the test calls it. That
// allows a second hide and a show in between, and then the late end of a fade that no longer
// counts.
TEST_F(PanelPresenterTest, AShowDuringAFadeCancelsItAndKeepsTheFrame)
{
    auto presenter = makePresenter();
    presenter->show(PanelScreenChoice::withMouse());
    const ui::Rect shownAt = presenter->windowFrame();
    EXPECT_EQ(shownAt, rects::make(300, 8, 400, 300));

    presenter->hide(Duration::milliseconds(90));
    EXPECT_TRUE(presenter->panel().isOnScreen());
    EXPECT_FALSE(presenter->isVisible()) << "a fading panel is not visible";
    presenter->hide(Duration::milliseconds(90));
    EXPECT_EQ(fader.completions.size(), 1u) << "a hide during a fade starts no second fade";

    // The pointer now lies on the side screen, where a fresh placement would give x 1300. Staying
    // at 300 proves that the show kept the frame.
    screens.pointer = {1500, 400};
    presenter->show(PanelScreenChoice::withMouse());
    EXPECT_TRUE(presenter->isVisible());
    EXPECT_EQ(presenter->panel().windowOpacity(), 1.0);
    EXPECT_EQ(presenter->windowFrame(), shownAt) << "a panel still on screen is not re-placed";

    fader.completions.front()();
    main.runUntilIdle();
    EXPECT_TRUE(presenter->isVisible()) << "the stale fade end orders nothing out";
}

// A zero duration bypasses the fader altogether. The later steps tell apart a fade that was
// overtaken, whose end must change nothing, from one that runs its course.
TEST_F(PanelPresenterTest, HidesAtOnceWithoutADurationAndIgnoresAFadeEndAfterAnImmediateHide)
{
    auto presenter = makePresenter();
    presenter->show(PanelScreenChoice::main());
    presenter->hide(Duration::zero());
    EXPECT_FALSE(presenter->panel().isOnScreen());
    EXPECT_TRUE(fader.completions.empty());

    presenter->show(PanelScreenChoice::main());
    presenter->hide(Duration::milliseconds(90));
    presenter->hideImmediately();
    EXPECT_FALSE(presenter->panel().isOnScreen());
    presenter->show(PanelScreenChoice::main());
    // Ends the fade that hideImmediately() overtook, after the panel was shown again. Acting on it
    // would hide a panel that belongs to a newer show.
    fader.completions.front()();
    main.runUntilIdle();
    EXPECT_TRUE(presenter->isVisible());

    presenter->hide(Duration::milliseconds(90));
    // The second stored completion belongs to the hide just above; the first is the stale one
    // already called.
    fader.completions.back()();
    main.runUntilIdle();
    EXPECT_FALSE(presenter->panel().isOnScreen()) << "a fade that runs its course orders the panel out";
    // The opacity has to be back at 1 once the panel is out, or a later show could bring it up
    // transparent.
    EXPECT_EQ(presenter->panel().windowOpacity(), 1.0);
}

TEST_F(PanelPresenterTest, RemembersWhereTheUserLeftThePanelOnEachScreen)
{
    auto presenter = makePresenter(Placement::rememberLast);
    screens.pointer = {1500, 400};
    presenter->show(PanelScreenChoice::withMouse());
    // Delivers the move caused by the presenter's own placement before the test makes the user's
    // move, so the two cannot be confused.
    settle();
    EXPECT_EQ(presenter->windowFrame(), rects::make(1300, 324, 400, 300)) << "the upper third without a point";

    // Stands for the user dragging the panel. The events must be delivered before the hide, since
    // the place is learned from the window's move.
    presenter->setWindowFrame(rects::make(1100, 200, 400, 300));
    settle();
    presenter->hideImmediately();
    presenter->show(PanelScreenChoice::withMouse());
    EXPECT_EQ(presenter->windowFrame(), rects::make(1100, 200, 400, 300));

    presenter->hideImmediately();
    screens.pointer = {500, 400};
    presenter->show(PanelScreenChoice::withMouse());
    settle();
    EXPECT_EQ(presenter->windowFrame(), rects::make(300, 324, 400, 300))
        << "a screen without a remembered point gets the upper third, and the presenter's own move is not remembered";
}

// The panel returns to the centre, x (1000 - 400) / 2 = 300 and y (800 - 300) / 2 = 250, and not
// to the (20, 20) it was moved to.
TEST_F(PanelPresenterTest, MovesAreNotRememberedForOtherPlacements)
{
    auto presenter = makePresenter(Placement::centered);
    presenter->show(PanelScreenChoice::main());
    presenter->setWindowFrame(rects::make(20, 20, 400, 300));
    settle();
    presenter->hideImmediately();
    presenter->show(PanelScreenChoice::main());
    EXPECT_EQ(presenter->windowFrame(), rects::make(300, 250, 400, 300));
}

TEST_F(PanelPresenterTest, AScreenThatGoesAwayReplacesThePanelOnTheMainScreen)
{
    auto presenter = makePresenter();
    testing::StreamRecorder<PanelEvent> events(main, presenter->events());
    screens.pointer = {1500, 400};
    presenter->show(PanelScreenChoice::withMouse());
    EXPECT_EQ(presenter->currentScreenID(), "side");

    // Takes away the side screen under the panel. The fake sends no notification, so the test
    // calls screenParametersChanged() itself. The pointer stays at x 1500, which is on no
    // remaining screen, and the panel falls back to main.
    screens.screenList.pop_back();
    presenter->screenParametersChanged();
    main.runUntilIdle();
    EXPECT_EQ(presenter->currentScreenID(), "main");
    EXPECT_EQ(presenter->windowFrame(), rects::make(300, 8, 400, 300));
    EXPECT_EQ(events.values(), std::vector<PanelEvent>{PanelEvent::screensChanged()});

    presenter->hide(Duration::milliseconds(90));
    // Of these two calls during the fade only the first adds an event, which raises the total from
    // one to two.
    presenter->screenParametersChanged();
    presenter->activeSpaceChanged();
    main.runUntilIdle();
    EXPECT_EQ(events.values().size(), 2u) << "screen changes count during a fade, Space changes do not";

    presenter->hideImmediately();
    presenter->screenParametersChanged();
    main.runUntilIdle();
    EXPECT_EQ(events.values().size(), 2u) << "nothing while hidden";
}

TEST_F(PanelPresenterTest, EverySubscriberGetsEveryEventUntilItsStreamEnds)
{
    auto presenter = makePresenter();
    testing::StreamRecorder<PanelEvent> staying(main, presenter->events());
    // Held by pointer so that this subscriber can end in mid-test while the other stays.
    auto leaving = std::make_unique<testing::StreamRecorder<PanelEvent>>(main, presenter->events());
    presenter->show(PanelScreenChoice::main());
    presenter->activeSpaceChanged();
    main.runUntilIdle();
    // A show publishes no event of its own, so the Space change is the only one counted.
    EXPECT_EQ(leaving->values().size(), 1u);

    leaving.reset();
    main.runUntilIdle();
    presenter->activeSpaceChanged();
    main.runUntilIdle();
    EXPECT_EQ(staying.values(), (std::vector<PanelEvent>{PanelEvent::activeSpaceChanged(), PanelEvent::activeSpaceChanged()}));

    presenter.reset();
    main.runUntilIdle();
    EXPECT_TRUE(staying.hasEnded()) << "the presenter finishes its streams when it goes";
}

// The third configuration value drives the sharing type: true, as makePresenter passes it, gives
// none, and false gives readOnly. Applying a configuration changes the existing panel at once,
// without another show.
TEST_F(PanelPresenterTest, TheSharingTypeFollowsTheConfiguration)
{
    auto presenter = makePresenter();
    EXPECT_EQ(presenter->panel().sharingType(), WindowSharingType::none);
    presenter->applyConfiguration({{400, 300}, Placement::bottomEdge, false, false, std::nullopt});
    EXPECT_EQ(presenter->panel().sharingType(), WindowSharingType::readOnly);
}

} // namespace
} // namespace tavlo
