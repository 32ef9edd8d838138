// Who owns a key: the panel's layers in their fixed order and the views on the focus chain, then
// the key map, pressed through the router of the panel's mounted view tree; and the gestures of
// held modifiers on virtual time (Alt alone reveals, the quick-paste modifier alone shows the
// number badges, typing spoils both, Alt during peek asks for plain text).
#include "PanelViewsTesting.h"

#include "TavloAppCore/AppLockModel.h"
#include "TestSupport/CapturedLog.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/PeekModelStrip.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloSettings/Preferences.h"

#include <functional>
#include <optional>
#include <utility>

namespace tavlo::testing {
namespace {

// Presses keys into a panel opened over three numbered clips and checks both whether each press
// was taken and what it changed. The table test arranges the app or the controller, lets the views
// settle and presses through the mounted tree; the derived fixtures report modifier changes
// straight to the controller, some of them on a clock moved by hand. Before each row the table
// test drops the tree and the controller, but the app outlasts both, so its state is reset by
// hand.
class PanelKeyHandlingTest : public PanelViewsTest {
protected:
    PanelKeyHandlingTest() { openOver(numberedClips(3)); }

    // The two markers tell a live clip without a title from one that is no longer live.
    std::string titleOf(const ClipID& clip) const
    {
        for (const ClipSummary& live : clips->live())
            if (live.id == clip)
                return live.title.value_or("<none>");
        return "<gone>";
    }

    // Raises both the setting and the state; the app outlives a row, so the table's loop has to
    // lower both again.
    void lockApplication()
    {
        app->preferences->appLockEnabled.set(true);
        app->appLock->isLocked.set(true);
    }
};

// The order of the rows matters for the data, since the clips are not reset between them: the
// rename dropped by Escape expects clip 1 to have no title, so it has to run before the one that
// commits Invoice.
TEST_F(PanelKeyHandlingTest, EachLayerTakesItsKeysBeforeTheKeyMap)
{
    struct Case {
        const char* name;
        // Runs once the row's controller is made and mounted. The lambdas reach the controller
        // through the fixture, so they see the new one and not the one that existed when the table
        // was built.
        std::function<void()> arrange;
        PanelKeyPress press;
        // False does not mean that nothing happened: a letter pressed in a region moves the focus
        // to the query and is still left unconsumed, so that it can be typed.
        bool consumed;
        std::function<void()> check;
    };
    const auto closes = [this] { EXPECT_NE(panel().phase.get(), PanelModel::Phase::visible); };
    const auto nothing = [] {};
    const Case cases[] = {
        {"locked: Shift+Escape closes", [&] { lockApplication(); }, pressed(KeyCase::escape, shiftKey), true, closes},
        {"locked: Ctrl+Q passes", [&] { lockApplication(); }, typed("q", ctrlKey), false,
         [&] { EXPECT_FALSE(controller->localStatus.get()) << "the key map never saw it"; }},
        {"peek: v moves the highlight",
         [&] {
             app->peek->tiles.set(panel().results.get());
             app->peek->isActive.set(true);
         },
         typed("v"), true, [&] { EXPECT_EQ(app->peek->highlighted.get(), 1); }},
        {"peek: any other key is swallowed", [&] { app->peek->isActive.set(true); }, typed("x"), true,
         [&] { EXPECT_EQ(panel().queryText.get(), ""); }},
        {"sheet: Escape dismisses it", [&] { controller->organization->sheet.set(OrganizationUIState::UnpinAll{}); },
         pressed(KeyCase::escape, noModifier), true, [&] { EXPECT_FALSE(controller->organization->sheet.get()); }},
        {"sheet: other keys pass", [&] { controller->organization->sheet.set(OrganizationUIState::UnpinAll{}); },
         pressed(KeyCase::down, noModifier), false, [&] { EXPECT_EQ(panel().focused.get(), clip(1)); }},
        {"rename: Escape drops the name",
         [&] {
             controller->renameText.set("new name");
             controller->renaming.set(clip(1));
         },
         pressed(KeyCase::escape, noModifier), true,
         [&] {
             EXPECT_FALSE(controller->renaming.get());
             EXPECT_TRUE(controller->queryFocused.get());
             EXPECT_EQ(titleOf(clip(1)), "<none>");
         }},
        {"rename: Return commits",
         [&] {
             controller->renameText.set("  Invoice  ");
             controller->renaming.set(clip(1));
         },
         pressed(KeyCase::returnKey, noModifier), true, [&] { EXPECT_EQ(titleOf(clip(1)), "Invoice"); }},
        {"rename: Ctrl+W goes to the field", [&] { controller->renaming.set(clip(1)); }, typed("w", ctrlKey), false,
         [&] { EXPECT_EQ(panel().phase.get(), PanelModel::Phase::visible); }},
        {"overlay: w is typed into the filter", [&] { controller->showOverlay(PanelOverlay::actions(false)); }, typed("w"), true,
         [&] { EXPECT_EQ(controller->overlayFilter.get(), "w"); }},
        {"overlay: it takes the keyboard from the query field",
         [&] {
             // The field gets the keyboard and the views settle before the overlay opens. The loop
             // leaves the field without focus, so without this step the last check would pass even
             // if the overlay took nothing.
             controller->queryFocused.set(true);
             views->settle();
             controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::addToPinboard));
         },
         typed("w"), true,
         [&] {
             EXPECT_EQ(controller->overlayFilter.get(), "w");
             EXPECT_EQ(panel().queryText.get(), "");
             EXPECT_FALSE(controller->queryFocused.get()) << "the overlay has the keyboard";
         }},
        {"overlay: Escape closes it and gives the query field the keyboard back",
         [&] {
             controller->queryFocused.set(true);
             views->settle();
             controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::shortcutSheet));
         },
         pressed(KeyCase::escape, noModifier), true,
         [&] {
             EXPECT_FALSE(panel().overlay.get());
             EXPECT_TRUE(controller->queryFocused.get());
         }},
        {"overlay: Ctrl+W reaches the key map and closes", [&] { controller->showOverlay(PanelOverlay::actions(false)); },
         typed("w", ctrlKey), true, closes},
        {"overlay: Down with no rows stays at 0",
         [&] {
             controller->showOverlay(PanelOverlay::actions(false));
             controller->overlayFilter.set("zzqx");
         },
         pressed(KeyCase::down, noModifier), true, [&] { EXPECT_EQ(controller->overlayHighlight.get(), 0); }},
        {"overlay: control-N is Down", [&] { controller->showOverlay(PanelOverlay::actions(false)); }, typed("n", superKey), true,
         [&] { EXPECT_EQ(panel().focused.get(), clip(1)) << "the list did not move"; }},
        {"overlay: Super+P is Up",
         [&] {
             controller->showOverlay(PanelOverlay::actions(false));
             controller->overlayHighlight.set(2);
         },
         typed("p", superKey), true, [&] { EXPECT_EQ(controller->overlayHighlight.get(), 1); }},
        {"overlay: Backspace drops the last character",
         [&] {
             controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::tags));
             // The last character takes more than one byte in UTF-8, so Backspace has to remove a
             // whole character; dropping a single byte would leave a broken string instead of w.
             controller->overlayFilter.set("wé");
         },
         pressed(KeyCase::backspace, noModifier), true, [&] { EXPECT_EQ(controller->overlayFilter.get(), "w"); }},
        {"filter tray: Escape closes it alone", [&] { controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::filterTray)); },
         pressed(KeyCase::escape, noModifier), true,
         [&] {
             EXPECT_FALSE(panel().overlay.get());
             EXPECT_FALSE(controller->queryFocused.get()) << "only closing an overlay refocuses the query";
         }},
        {"region: Escape goes back to the query", [&] { controller->focusedRegion.set(PanelRegion::clipArea); },
         pressed(KeyCase::escape, noModifier), true,
         [&] {
             // Escape announces the return to the query, whereas the letter in the next row
             // returns without an announcement.
             EXPECT_EQ(controller->focusedRegion.get(), PanelRegion::query);
             EXPECT_EQ(controller->lastAnnouncement.get(), "Search field");
         }},
        {"region: a letter returns quietly and still types", [&] { controller->focusedRegion.set(PanelRegion::scopeBar); }, typed("x"),
         false,
         [&] {
             EXPECT_EQ(controller->focusedRegion.get(), PanelRegion::query);
             EXPECT_FALSE(controller->lastAnnouncement.get());
         }},
        {"region: an arrow leaves the region", [&] { controller->focusedRegion.set(PanelRegion::clipArea); },
         pressed(KeyCase::down, noModifier), true, [&] { EXPECT_EQ(controller->focusedRegion.get(), PanelRegion::clipArea); }},
        {"map: Down moves the focus", nothing, pressed(KeyCase::down, noModifier), true,
         [&] { EXPECT_EQ(panel().focused.get(), clip(2)); }},
        {"a keeps the select-all arm", [&] { controller->selectAllArmed = true; }, typed("a"), false,
         [&] { EXPECT_TRUE(controller->selectAllArmed); }},
        {"another letter disarms it", [&] { controller->selectAllArmed = true; }, typed("b"), false,
         [&] { EXPECT_FALSE(controller->selectAllArmed); }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // The tree goes before the controller it was mounted on, and the queue is drained before
        // the app's state is reset, so that work queued by the last row does not run in the next.
        views.reset();
        controller.reset();
        main.runUntilIdle();
        // A lock or a peek left on by an earlier row would take the keys of the rows after it, and
        // the highlight has to be 0 for one v to make it 1.
        app->preferences->appLockEnabled.set(false);
        app->appLock->isLocked.set(false);
        app->peek->isActive.set(false);
        app->peek->highlighted.set(0);
        panel().setOverlay(std::nullopt);
        // Some rows close the panel, so it is opened again before the focus goes to clip 1, from
        // which the rows count: one Down leads to clip 2.
        panel().open(PanelOpenSource{PanelOpenSource::Hotkey{}});
        main.runUntilIdle();
        panel().focusClip(clip(1));
        controller = make();
        mount();
        // The keyboard is elsewhere: only what a case does brings it back to the query field.
        controller->queryFocused.set(false);
        views->settle();
        item.arrange();
        // Changes of focus made while arranging have to reach the tree before the key does, since
        // the views on the focus chain have a say in who takes it.
        views->settle();
        EXPECT_EQ(views->press(item.press), item.consumed);
        item.check();
    }
    views.reset();
}

// The key monitor reads Left and Right as the tree around it is laid out: nothing else tells the
// controller the direction.
TEST_F(PanelKeyHandlingTest, ArrowsInTheShelfStepAsTheTreeIsLaidOut)
{
    panel().sessionLayout.set(PanelLayout::shelf);
    struct Case {
        ui::LayoutDirection direction;
        ClipID expected;
    };
    for (const Case& item : {Case{ui::LayoutDirection::leftToRight, clip(3)}, Case{ui::LayoutDirection::rightToLeft, clip(1)}}) {
        SCOPED_TRACE(item.direction == ui::LayoutDirection::rightToLeft ? "right to left" : "left to right");
        views.reset();
        mount(item.direction);
        controller->queryFocused.set(false);
        // Clip 2 is the middle one of three, so a step either way lands on another clip: Right
        // gives clip 3 left to right and clip 1 right to left.
        panel().focusClip(clip(2));
        views->settle();
        EXPECT_TRUE(views->press(pressed(KeyCase::right, noModifier)));
        EXPECT_EQ(panel().focused.get(), item.expected);
    }
    views.reset();
}

TEST_F(PanelKeyHandlingTest, EachKeyIsTimedInItsOwnInterval)
{
    CapturedLog log;
    key(pressed(KeyCase::down, noModifier));
    key(typed("x"));
    std::vector<std::string> marks;
    for (const LogEntry& entry : log.entries("Panel"))
        if (entry.signpost && entry.signpost->name == "PanelKey")
            marks.emplace_back(name(entry.signpost->phase));
    // One interval ends before the next begins, for a key the map takes as well as for a letter.
    // An interval left open by the first key would show as two begins in a row.
    EXPECT_EQ(marks, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    EXPECT_TRUE(controller->lastKeyAt);
}

// Puts a single sensitive clip in the list and under the focus, and reports held modifiers without
// a key press, so that the time between two changes can be set exactly.
class HeldModifierTest : public PanelKeyHandlingTest {
protected:
    HeldModifierTest()
    {
        app->panel->results.set({secret});
        panel().focusClip(secret.id);
    }

    // What the window's router would report: the change from what was held before.
    void hold(Mods modifiers)
    {
        // exchange hands over what was held until now and stores the new modifiers, so the
        // starting point of each report is the end of the last one.
        controller->modifiersChanged(std::exchange(held, modifiers), modifiers);
        main.runUntilIdle();
    }

    Mods held;

    ClipSummary secret = [] {
        ClipSummary clip = summary(9, "hunter2");
        clip.sensitivity = Sensitivity::sensitive;
        return clip;
    }();
};

TEST_F(HeldModifierTest, AltAloneRevealsAfterItsDelayUnlessSpoiled)
{
    hold(altKey);
    advance(Duration::milliseconds(100));
    // Letting go at 100 ms has to cancel the delay: a whole second follows, and still nothing is
    // revealed.
    hold(noModifier);
    advance(Duration::seconds(1));
    EXPECT_FALSE(controller->revealsSensitive.get()) << "released before 0.15 s";

    hold(altKey);
    advance(Duration::milliseconds(150));
    EXPECT_TRUE(controller->revealsSensitive.get());
    hold(noModifier);
    EXPECT_FALSE(controller->revealsSensitive.get());

    hold(altKey);
    key(typed("x", altKey));
    // Shift comes and goes while Alt stays down. Alt is then alone again, but that is no new
    // press, so the spoiled hold must not start over.
    hold(altKey | shiftKey);
    hold(altKey);
    advance(Duration::seconds(1));
    EXPECT_FALSE(controller->revealsSensitive.get()) << "typing spoiled the hold until Alt is let go";
    hold(noModifier);
    hold(altKey);
    advance(Duration::milliseconds(150));
    EXPECT_TRUE(controller->revealsSensitive.get());
}

TEST_F(HeldModifierTest, SeededModifiersStartNothing)
{
    // Written straight to held, so the controller is never told of a press: the first it hears is
    // Ctrl going up with Alt still down.
    held = ctrlKey | altKey; // down as the window took the keyboard
    hold(altKey);
    advance(Duration::seconds(1));
    EXPECT_FALSE(controller->revealsSensitive.get()) << "the Alt of the panel's shortcut is no press";
    EXPECT_FALSE(controller->hintsVisible.get());
}

TEST_F(HeldModifierTest, TheQuickPasteModifierShowsTheBadges)
{
    hold(ctrlKey);
    // The delay is exactly 400 ms: nothing shows at 399, and one more brings the badges.
    advance(Duration::milliseconds(399));
    EXPECT_FALSE(controller->hintsVisible.get());
    advance(Duration::milliseconds(1));
    EXPECT_TRUE(controller->hintsVisible.get());
    hold(noModifier);
    EXPECT_FALSE(controller->hintsVisible.get());

    hold(ctrlKey);
    key(typed("c", ctrlKey));
    advance(Duration::seconds(1));
    EXPECT_FALSE(controller->hintsVisible.get()) << "a chord typed while holding spoils the badges";

    // Released first, so that the new controller starts with nothing held and the next hold is
    // reported as a fresh press.
    hold(noModifier);
    app->preferences->numberBadges.set(NumberBadgeVisibility::always);
    controller = make();
    EXPECT_TRUE(controller->hintsVisible.get());
    hold(ctrlKey);
    advance(Duration::seconds(1));
    hold(noModifier);
    EXPECT_TRUE(controller->hintsVisible.get()) << "always shown, whatever is held";
}

// Peek runs over the panel's results with a hotkey coordinator attached, so that letting go of the
// shortcut ends in a paste request.
class PeekModifierTest : public PanelKeyHandlingTest {
protected:
    PeekModifierTest()
    {
        app->hotkeys = HotkeyCoordinator::make(app->panel, app->queue, app->capture, app->preferences, main, clock);
        app->hotkeys->peek = strip;
        app->peek->tiles.set(panel().results.get());
        app->peek->isActive.set(true);
    }

    // The coordinator is dropped while the queue can still run what it left behind; strip, being a
    // member, goes only after this body.
    ~PeekModifierTest() override
    {
        app->hotkeys.reset();
        main.runUntilIdle();
    }

    std::shared_ptr<PeekStrip> strip = std::make_shared<PeekModelStrip>(app->peek);
};

TEST_F(PeekModifierTest, ReleasingTheShortcutWithItsAltStillDownPastesAsItIs)
{
    // Ctrl goes up while Alt is down before and after. That Alt was not pressed during peek, so it
    // counts as part of the shortcut and does not ask for plain text.
    controller->modifiersChanged(ctrlKey | altKey, altKey);
    main.runUntilIdle();
    ASSERT_EQ(paste->requests().size(), 1u);
    EXPECT_NE(paste->requests().front().shape, PasteShape::plainText);
    EXPECT_FALSE(app->peek->isActive.get());
}

TEST_F(PeekModifierTest, AnAltPressedDuringPeekAsksForPlainText)
{
    controller->modifiersChanged(ctrlKey, ctrlKey | altKey);
    EXPECT_TRUE(app->peek->pastesPlainText.get());
    // Plain text lasts only while the added Alt is held. It is pressed again below so that it is
    // down when Ctrl goes up, the change that pastes.
    controller->modifiersChanged(ctrlKey | altKey, ctrlKey);
    EXPECT_FALSE(app->peek->pastesPlainText.get());
    controller->modifiersChanged(ctrlKey, ctrlKey | altKey);
    controller->modifiersChanged(ctrlKey | altKey, altKey);
    main.runUntilIdle();
    ASSERT_EQ(paste->requests().size(), 1u);
    EXPECT_EQ(paste->requests().front().shape, PasteShape::plainText);
    EXPECT_FALSE(controller->revealsSensitive.get()) << "peek starts no reveal";
}

} // namespace
} // namespace tavlo::testing
