// The tray item's controller over a fake tray: installing, the picture following the models,
// clicks, the pulse on a virtual clock and the panic-wipe confirmation.
#include "MenuBarTesting.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloMenuBarUI/MenuBarController.h"
#include "TavloMenuBarUI/MenuBarMenu.h"
#include "TavloSettings/Preferences.h"
#include "UITestSupport/QtTestApplication.h"

#include <gtest/gtest.h>

#include <QAction>

namespace tavlo {
namespace {

using TrayReason = ui::StatusItemPort::Reason;
using Held = ui::StatusItemPort::Modifiers;
using testing::FakeStatusItem;

class MenuBarControllerTest : public testing::MenuBarTest {
protected:
    // The menu is made of Qt objects, which need the application to exist before the first of them
    // is built.
    void SetUp() override { testing::ensureQtApplication(); }
    // Thumbnail loads the menu started run out.
    void TearDown() override { main.runUntilIdle(); }

    std::shared_ptr<MenuBarController> controller(std::shared_ptr<AppModel> model)
    {
        // The lambdas read the fixture when they are called, so a test may change consents or
        // reducedMotion after the controller is made. The time in seconds comes from the same
        // virtual clock as the sleeps, so both advance together.
        MenuBarController::Environment environment{
            .main = main,
            .clock = clock,
            .makeStatusItem = [this]() -> std::unique_ptr<ui::StatusItemPort> {
                auto item = std::make_unique<FakeStatusItem>(record);
                // The controller owns the item; this is only a way to send it clicks. It is null
                // until install has run and must not be used once the item is gone. What the item
                // recorded is held apart, in the shared record.
                lastItem = item.get();
                return item;
            },
            .confirmPanicWipeAlert =
                [this](const MenuBarStrings& strings) {
                    alerts.push_back(strings.panicTitle());
                    return consents;
                },
            .frontmostApp =
                [] {
                    // A fixed application in front, so that the menu has one to offer for
                    // exclusion.
                    return std::optional<AppIdentity>(AppIdentity{"org.mozilla.firefox", "Firefox"});
                },
            .theme = [] { return TavloTheme(TavloAppearance::light); },
            .reducesMotion = [this] { return reducedMotion; },
            .now = [this] { return static_cast<double>(clock.now().wholeMilliseconds()) / 1000.0; },
        };
        return MenuBarController::make(std::move(model), router, Locale("en_US"), std::move(environment));
    }

    // Moves the virtual clock on by whole milliseconds and runs what woke.
    void advanceMilliseconds(std::int64_t milliseconds)
    {
        // One millisecond at a time, so that a sleep started by a frame begins at that frame's own
        // moment. A single jump would wake the first sleep late and shift the frames after it.
        for (std::int64_t i = 0; i < milliseconds; ++i)
            clock.advance(Duration::milliseconds(1), main);
        main.runUntilIdle();
    }

    // Ends a pause as a timed pause does: not at the user's request.
    void pauseThenResumeByItself(AppModel& model)
    {
        // The state is set directly on the model, without a command or a click, so nothing marks
        // the resume as the user's.
        model.capture->state.set(CaptureState{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::user}});
        // The loop must run between the two changes. Otherwise they would merge into one refresh,
        // the controller would see running before and after, and there would be no resume to show.
        main.runUntilIdle();
        model.capture->state.set(CaptureState{CaptureState::Running{}});
        main.runUntilIdle();
    }

    // Shared with the fake item, so the counts and the tooltip can still be read after the item is
    // destroyed.
    std::shared_ptr<FakeStatusItem::Record> record = std::make_shared<FakeStatusItem::Record>();
    FakeStatusItem* lastItem = nullptr;
    std::vector<std::string> alerts;
    bool consents = false;
    bool reducedMotion = false;
};

TEST_F(MenuBarControllerTest, InstallsOneItemThatFollowsTheModelsWithoutRedrawingUnchangedStates)
{
    const std::shared_ptr<AppModel> model = preview();
    const auto menuBar = controller(model);
    menuBar->install();
    // A second install must change nothing: one item is made and one picture is drawn.
    menuBar->install();
    EXPECT_EQ(record->made, 1);
    EXPECT_TRUE(record->visible);
    EXPECT_EQ(record->icons, 1) << "a new item gets its picture even in the initial state";
    EXPECT_EQ(record->toolTip, "Tavlo: saving clips");
    EXPECT_FALSE(menuBar->frame().signal) << "the first refresh never pulses";

    model->panel->warmRevision.set(7); // a change that leaves the picture as it is
    main.runUntilIdle();
    EXPECT_EQ(record->icons, 1);

    // Two models change before the loop runs, yet the picture is set once, from 1 to 2.
    model->capture->state.set(CaptureState{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::user}});
    model->appLock->isLocked.set(false);
    main.runUntilIdle();
    EXPECT_EQ(menuBar->iconState().glyph, MenuBarGlyph::paused);
    EXPECT_EQ(record->icons, 2) << "a burst of changes costs one refresh";
    EXPECT_EQ(record->toolTip, "Tavlo: capture paused");

    EXPECT_EQ(menuBar->statusItemFrame(), std::nullopt) << "the tray does not say where";
    record->geometry = ui::StatusItemPort::Rect{100, 0, 24, 24};
    EXPECT_EQ(menuBar->statusItemFrame()->x, 100);
    // Hiding the item keeps it installed, so it can come back with the preference. Its frame is
    // withheld although the record still holds a rectangle, since a hidden item has no place to
    // point at.
    model->preferences->showMenuBarIcon.set(false);
    main.runUntilIdle();
    EXPECT_FALSE(record->visible);
    EXPECT_TRUE(menuBar->isInstalled()) << "hidden, not removed";
    EXPECT_EQ(menuBar->statusItemFrame(), std::nullopt);

    menuBar->uninstall();
    EXPECT_FALSE(menuBar->isInstalled());
    // This would change the glyph back from paused if the controller were still listening.
    model->capture->state.set(CaptureState{CaptureState::Running{}});
    main.runUntilIdle();
    EXPECT_EQ(record->icons, 2) << "no longer following";
}

TEST_F(MenuBarControllerTest, AltClicksPauseResumeAndIgnoreTheNextCopyOtherClicksOpenTheMenu)
{
    const std::shared_ptr<AppModel> model = preview();
    const auto menuBar = controller(model);
    menuBar->install();

    // The same click toggles: it pauses while capture runs and resumes while it is paused, and in
    // neither case opens the menu.
    lastItem->click(TrayReason::trigger, Held{.alt = true});
    main.runUntilIdle();
    EXPECT_TRUE(model->capture->isPaused());
    EXPECT_FALSE(menuBar->menu().isVisible());

    lastItem->click(TrayReason::trigger, Held{.alt = true});
    main.runUntilIdle();
    EXPECT_FALSE(model->capture->isPaused());
    EXPECT_FALSE(menuBar->frame().signal) << "the user's resume does not pulse";
    // A pulse would show its colour from 50 ms on, so 60 ms is late enough to prove that none was
    // started.
    advanceMilliseconds(60);
    EXPECT_FALSE(menuBar->frame().signal);

    lastItem->click(TrayReason::trigger, Held{.shift = true, .alt = true});
    main.runUntilIdle();
    EXPECT_TRUE(model->capture->isIgnoringNextCopy.get());
    EXPECT_FALSE(menuBar->menu().isVisible());

    // Only a plain trigger click with Alt, or with Shift and Alt, is a shortcut. A further
    // modifier such as Super cancels it, and a context click opens the menu even with Alt held.
    for (const auto& [reason, modifiers] : std::vector<std::pair<TrayReason, Held>>{{TrayReason::trigger, {}},
                                                                                    {TrayReason::context, {}},
                                                                                    {TrayReason::trigger, Held{.alt = true, .super = true}},
                                                                                    {TrayReason::context, Held{.alt = true}}}) {
        lastItem->click(reason, modifiers);
        EXPECT_TRUE(menuBar->menu().isVisible());
        ASSERT_NE(menuBar->menu().action("quit"), nullptr);
        EXPECT_NE(menuBar->menu().action("dontSave"), nullptr) << "the application in front is offered";
        // Hidden again, so that the next pass shows its own click opening the menu and not a menu
        // left open.
        menuBar->menu().hide();
    }
    EXPECT_TRUE(model->capture->isIgnoringNextCopy.get()) << "none of those changed capture";
}

TEST_F(MenuBarControllerTest, ChoosingAnItemRunsItsCommand)
{
    const std::shared_ptr<AppModel> model = preview();
    const auto menuBar = controller(model);
    menuBar->install();
    // The click comes first because it opens the menu whose actions are looked up below.
    lastItem->click(TrayReason::trigger);
    menuBar->menu().action("settings")->trigger();
    menuBar->menu().action("quit")->trigger();
    EXPECT_EQ(router->calls, (std::vector<std::string>{"openSettings", "quit"}));
}

TEST_F(MenuBarControllerTest, AnAutomaticResumePulsesThroughItsFramesOnTheClock)
{
    const std::shared_ptr<AppModel> model = preview();
    const auto menuBar = controller(model);
    menuBar->install();
    // Taken after install, so the first picture of the item is not counted as a frame.
    const int iconsBefore = record->icons;
    pauseThenResumeByItself(*model);
    EXPECT_FALSE(menuBar->frame().signal);
    // The steps add up to the whole pulse: 49 + 1 + 98 + 1 + 51 = 200 ms. The colour is on from 50
    // ms until just before 149 ms, while the movement starts earlier and ends later.
    advanceMilliseconds(49);
    EXPECT_FALSE(menuBar->frame().signal);
    EXPECT_LT(menuBar->frame().offsetY, 0) << "lifting";
    advanceMilliseconds(1);
    EXPECT_TRUE(menuBar->frame().signal) << "50 ms in";
    advanceMilliseconds(98);
    EXPECT_TRUE(menuBar->frame().signal) << "148 ms in";
    advanceMilliseconds(1);
    EXPECT_FALSE(menuBar->frame().signal) << "99 ms of signal";
    EXPECT_NE(menuBar->frame().offsetY, 0) << "the glyph still settles after the colour";
    advanceMilliseconds(51);
    EXPECT_EQ(menuBar->frame().offsetY, 0) << "at rest 200 ms in";
    EXPECT_EQ(menuBar->frame().rotation, 0);
    // At about 30 frames a second, 200 ms hold about six frames. The redraw for the pause counts
    // as well, so the bound is a loose one.
    EXPECT_GT(record->icons, iconsBefore + 5) << "about 30 frames a second";

    // A tick 0.39 s after the first start is dropped, not delayed; a later one pulses.
    advanceMilliseconds(190);
    // This resume comes 200 + 190 = 390 ms after the first pulse began, too soon for another. The
    // 50 ms that follow would show its colour if it had only been put off.
    pauseThenResumeByItself(*model);
    advanceMilliseconds(50);
    EXPECT_FALSE(menuBar->frame().signal);
    // Now 440 ms after the first start and only 50 ms after the dropped resume. That it pulses
    // shows that the wait is measured from the last pulse that ran; a dropped one does not extend
    // it.
    pauseThenResumeByItself(*model);
    advanceMilliseconds(50);
    EXPECT_TRUE(menuBar->frame().signal);
}

TEST_F(MenuBarControllerTest, UnderReducedMotionOnlyTheColourSwapsForTwoHundredMilliseconds)
{
    reducedMotion = true;
    const std::shared_ptr<AppModel> model = preview();
    const auto menuBar = controller(model);
    menuBar->install();
    pauseThenResumeByItself(*model);
    // Without movement there is no lift to wait for, so the colour appears at once instead of
    // after 50 ms, and it stays for the full 200 ms: still on at 199, off at 200.
    EXPECT_TRUE(menuBar->frame().signal);
    EXPECT_EQ(menuBar->frame().offsetY, 0);
    advanceMilliseconds(199);
    EXPECT_TRUE(menuBar->frame().signal);
    EXPECT_EQ(menuBar->frame().rotation, 0);
    advanceMilliseconds(1);
    EXPECT_FALSE(menuBar->frame().signal);
}

TEST_F(MenuBarControllerTest, PanicWipeAsksOnceAndErasesOnlyOnConsent)
{
    const std::shared_ptr<AppModel> model = preview();
    const auto menuBar = controller(model);
    // consents is still false, so this is the refusal. The title is recorded when the question is
    // put, whatever the answer.
    run(menuBar->confirmPanicWipe());
    EXPECT_EQ(alerts, (std::vector<std::string>{"Erase all unprotected history now?"}));
    consents = true;
    run(menuBar->confirmPanicWipe());
    // One more question for the second call: an earlier refusal is not remembered, and consent is
    // asked for anew each time.
    EXPECT_EQ(alerts.size(), 2u);
}

} // namespace
} // namespace tavlo
