// Key focus leaving the panel: the decision table, and the presenter's reading of real windows of
// ours taking the keyboard (another window, a menu, a child of the panel, a quick return).
#include "TavloWindowing/PanelOutsideClickPolicy.h"
#include "TavloWindowing/PanelPresenter.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "TavloWindowing/FakeScreens.h"
#include "TavloWindowing/FloatingPanel.h"
#include "TestSupport/StreamRecorder.h"
#include "UITestSupport/EventLoopWait.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using PanelOutsideClickPolicy::Ownership;
using PanelOutsideClickPolicy::Response;

// Runs each ownership in the array through all four combinations of the two flags in braces:
// visible, then keepOpen. A hidden panel ignores every one of them. A visible panel answers only
// otherTavloWindow, with dismiss when keepOpen is false and releaseKeyboard when it is true.
TEST(PanelOutsideClickPolicyTest, OnlyAnotherWindowOfOursMovesAVisiblePanel)
{
    // The list is written out by hand, so a new Ownership value is covered only once it is added
    // here.
    const Ownership all[] = {Ownership::panel, Ownership::attachedToPanel, Ownership::panelSurface, Ownership::statusItem,
                             Ownership::otherTavloWindow};
    for (const Ownership ownership : all)
        for (const bool keepOpen : {false, true}) {
            // Gives each pair its own number in a failure message: 7 means ownership value 3 with
            // keepOpen true, since 3 * 2 + 1 = 7.
            SCOPED_TRACE(static_cast<int>(ownership) * 2 + keepOpen);
            EXPECT_EQ(PanelOutsideClickPolicy::response(ownership, {false, keepOpen}), Response::ignore);
            const Response visible = PanelOutsideClickPolicy::response(ownership, {true, keepOpen});
            if (ownership != Ownership::otherTavloWindow)
                EXPECT_EQ(visible, Response::ignore);
            else
                EXPECT_EQ(visible, keepOpen ? Response::releaseKeyboard : Response::dismiss);
        }
}

// Real Qt windows exchange the focus here, while work the presenter queues on main waits until a
// test runs it. The settings window is a plain top-level widget with no tie to the panel, so it
// plays the other window of ours.
class KeyFocusTest : public ::testing::Test {
protected:
    KeyFocusTest()
    {
        testing::ensureQtApplication();
        screens.screenList = {testing::plainScreen("main", 0, 0, 1000, 800)};
        presenter = std::make_unique<PanelPresenter>(
            PanelWindowConfiguration{{300, 200}, PanelWindowConfiguration::Placement::centered, false, false, std::nullopt}, screens, fader,
            main);
        presenter->setContent(new QWidget());
        settings = std::make_unique<QWidget>();
        settings->resize(200, 100);
        settings->show();
    }

    // Shows the panel and waits until it holds the keyboard.
    void showPanel()
    {
        presenter->show(PanelScreenChoice::main());
        // A failed ASSERT returns from this helper only; the calling test records the failure and
        // goes on.
        ASSERT_TRUE(focusReaches(presenter->panel().windowHandle()));
        // Finishes what the show queued, so that a recording started afterwards holds only the
        // events of its own action.
        main.runUntilIdle();
    }

    // Activation reaches Qt through its event loop, not within the activateWindow call, so events
    // are processed until the window has the focus. This does not run main.
    static bool focusReaches(QWindow* window)
    {
        return testing::processEventsUntil([window] { return QGuiApplication::focusWindow() == window; });
    }

    // Subscribes before the action and drains main after it, so a check the action queued has
    // reported by the time the values are read. The recorder is local: each call returns the
    // events of its own action alone.
    std::vector<PanelEvent> eventsAfter(const std::function<void()>& action)
    {
        testing::StreamRecorder<PanelEvent> recorder(main, presenter->events());
        action();
        main.runUntilIdle();
        return recorder.values();
    }

    // Members are destroyed in reverse order, so the presenter goes before the fader, screens and
    // executor it was given. Keep those declared above it.
    ManualExecutor main;
    testing::RunsToRestAtExit rest{main};
    testing::FakeScreens screens;
    testing::FakeFader fader;
    std::unique_ptr<PanelPresenter> presenter;
    std::unique_ptr<QWidget> settings;
};

TEST_F(KeyFocusTest, AnotherWindowOfOursDismissesOrReleasesTheKeyboard)
{
    showPanel();
    const auto dismissed = eventsAfter([&] {
        settings->activateWindow();
        ASSERT_TRUE(focusReaches(settings->windowHandle()));
    });
    EXPECT_EQ(dismissed, std::vector<PanelEvent>{PanelEvent::clickedOutside(Response::dismiss)});

    presenter->keepsOpen = [] { return true; };
    // The settings window still holds the keyboard from the first half, so the panel must take it
    // back before it can lose it again.
    showPanel();
    const auto released = eventsAfter([&] {
        settings->activateWindow();
        ASSERT_TRUE(focusReaches(settings->windowHandle()));
    });
    EXPECT_EQ(released, std::vector<PanelEvent>{PanelEvent::clickedOutside(Response::releaseKeyboard)});
}

// Both focus changes happen inside the action, before eventsAfter runs main. The presenter's
// queued check therefore finds the panel focused again and reports nothing.
TEST_F(KeyFocusTest, FocusComingBackBeforeTheCheckChangesNothing)
{
    showPanel();
    const auto events = eventsAfter([&] {
        settings->activateWindow();
        ASSERT_TRUE(focusReaches(settings->windowHandle()));
        presenter->panel().activateWindow();
        ASSERT_TRUE(focusReaches(presenter->panel().windowHandle()));
    });
    EXPECT_TRUE(events.empty());
}

TEST_F(KeyFocusTest, FocusToAChildOfThePanelOrAMenuChangesNothing)
{
    showPanel();
    QWidget child(&presenter->panel(), Qt::Window);
    child.resize(80, 60);
    const auto toChild = eventsAfter([&] {
        child.show();
        child.activateWindow();
        ASSERT_TRUE(focusReaches(child.windowHandle()));
    });
    EXPECT_TRUE(toChild.empty());

    showPanel();
    QMenu menu;
    menu.addAction("Copy");
    const auto toMenu = eventsAfter([&] {
        menu.popup(QPoint(10, 10));
        QCoreApplication::processEvents();
        // If the focus has left the panel, the window now holding it is passed on directly, so the
        // presenter has to judge it even without a notification of its own.
        if (QWindow* focused = QGuiApplication::focusWindow(); focused != presenter->panel().windowHandle())
            presenter->keyWindowChanged(focused);
    });
    EXPECT_TRUE(toMenu.empty());
    menu.close();
}

// The grandchild shows that attachment is followed through several parents, not just one. The menu
// counts as a panel surface although the isPanelSurface callback below accepts only the surface
// widget.
TEST_F(KeyFocusTest, ClassifiesTheWindowsAroundThePanel)
{
    QWidget child(&presenter->panel(), Qt::Window);
    child.resize(50, 50);
    // winId() forces the native window into being; windowHandle() of a top-level widget that was
    // never shown would otherwise be null, and the test dereferences it.
    child.winId();
    QWidget grandchild(&child, Qt::Window);
    grandchild.winId();
    QMenu menu;
    menu.addAction("Copy");
    menu.winId();
    QWidget surface;
    surface.winId();
    presenter->isPanelSurface = [&](QWindow& window) { return &window == surface.windowHandle(); };

    EXPECT_EQ(presenter->ownership(*presenter->panel().windowHandle()), Ownership::panel);
    EXPECT_EQ(presenter->ownership(*child.windowHandle()), Ownership::attachedToPanel);
    EXPECT_EQ(presenter->ownership(*grandchild.windowHandle()), Ownership::attachedToPanel);
    EXPECT_EQ(presenter->ownership(*menu.windowHandle()), Ownership::panelSurface);
    EXPECT_EQ(presenter->ownership(*surface.windowHandle()), Ownership::panelSurface);
    EXPECT_EQ(presenter->ownership(*settings->windowHandle()), Ownership::otherTavloWindow);
}

// A null window means that none of ours has the keyboard, which gives lostKeyFocus instead of
// clickedOutside. The fake fader never finishes the fade by itself, so the second call surely
// arrives during it.
TEST_F(KeyFocusTest, NoKeyWindowMeansFocusWentElsewhere)
{
    showPanel();
    EXPECT_EQ(eventsAfter([&] { presenter->keyWindowChanged(nullptr); }), std::vector<PanelEvent>{PanelEvent::lostKeyFocus()});
    presenter->hide(Duration::milliseconds(90));
    EXPECT_TRUE(eventsAfter([&] { presenter->keyWindowChanged(nullptr); }).empty()) << "nothing while fading out";
}

} // namespace
} // namespace tavlo
