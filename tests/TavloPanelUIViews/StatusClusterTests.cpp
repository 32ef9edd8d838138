// The status cluster and the queue menu over a working panel model on fakes: the status word and
// the pills by capture, lock and queue state (read from the accessibility tree), the time left,
// the pause and More menus as item descriptions and what their entries call, the queue menu per
// phase, a click and a held press on the pause pill, and clips dropped on the queue pill.
#include "TavloPanelUI/StatusCluster.h"

#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "MenuDescription.h"
#include "QueueTesting.h"
#include "Platform/Text/Calendar.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/DragDrop/DropTarget.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Drag/ClipQueueDropTarget.h"
#include "TavloPanelUI/PanelCommandTesting.h"
#include "TavloPanelUI/Queue/QueueMenuItems.h"
#include "TavloSettings/Preferences.h"
#include "UITestSupport/WidgetHarness.h"

#include <QDropEvent>
#include <QMimeData>
#include <QApplication>

namespace tavlo {
namespace {

using testing::centre;
using testing::menuLines;
using testing::queueOf;

// Rebuilds the capture and queue models of the panel's app over fakes, so that a test sets a state
// directly on a model's property and reads back the commands that the fakes recorded. The views
// are built fresh for each look at them, after the state has been set.
class StatusClusterTest : public testing::PanelCommandTest {
protected:
    StatusClusterTest()
    {
        controller = make();
        // The time source is an aliasing pointer with no owner: it points at the fixture's own
        // clock and never deletes it, so that member must outlive the model.
        app->capture = CaptureStatusModel::make(
            CaptureStatusModel::Services{capture, privacy, std::make_shared<testing::FakeStoreMaintenance>(), ledger,
                                         std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time), nullptr},
            CaptureState{CaptureState::Running{}}, main, clock);
        // Starts with no queue at all: not collecting, no entries and none delivered.
        app->queue = QueueModel::make(queue, app->preferences,
                                      QueueState{false, {}, 0, QueueOrder::fifo, QueueState::AfterPasteAction::none}, main, clock);
    }

    // Makes a new value on each call, so what a test asks of it reflects the models as they are at
    // that moment.
    StatusCluster cluster() const { return StatusCluster{controller, false}; }

    // Takes any alternative of the capture state, such as running, paused or blocked, and writes
    // it straight into the model without going through the capture service.
    void setCapture(decltype(CaptureState::state) state) { app->capture->state.set(CaptureState{std::move(state)}); }

    // Without a value the pause has no end and shows no time left.
    static CaptureState::Paused pausedUntil(std::optional<Timestamp> until) { return {until, CaptureState::PauseReason::user}; }

    // Builds a new tree over the current state and lays it out. The earlier tree is destroyed by
    // this, so a reference returned before, or a router made over it, must not be used after
    // another call.
    ui::ViewTree& show()
    {
        tree.emplace(ui::View(cluster()), main, measurer,
                     ui::EnvironmentValues()
                         .with(ui::env::locale, english)
                         .with(ui::env::menuPresenter, ui::MenuPresenter([this](const std::vector<ui::MenuItem>& items) {
                                   // Records the menu's lines instead of opening a menu, which
                                   // would wait for a user.
                                   presented.push_back(menuLines(items));
                               })));
        // Each round runs the posted work first and lays out after it, so work that one layout
        // posts takes effect in the next, and the last step is a layout with frames to read.
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout({400, 40});
        }
        return *tree;
    }

    // Runs the entry with this title as a click on it would, then the work it posted, so that the
    // caller can check the result at once. A missing title ends only this function, not the
    // calling test.
    void choose(const std::vector<ui::MenuItem>& items, const std::string& title)
    {
        // Points into the given items, which a caller may pass as a temporary: that lives until
        // the call returns.
        const ui::MenuItem* found = testing::menuEntry(items, title);
        ASSERT_NE(found, nullptr) << title;
        found->action();
        main.runUntilIdle();
    }

    const Locale english{"en_US"};
    std::shared_ptr<testing::FakePrivacyController> privacy = std::make_shared<testing::FakePrivacyController>();
    // Declared before the tree and so destroyed after it, since the tree is built with it.
    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
    // One element for each menu opened, holding that menu's lines.
    std::vector<std::vector<std::string>> presented;
    // How often the menu asked for the permissions to be repaired.
    int repairs = 0;
};

// A lock takes the status word over from a pause, while the pause pill and its menu go on
// following the capture state: locked and paused reads "Locked" but offers "Resume Capture".
TEST_F(StatusClusterTest, TheRowSaysWhyCaptureStopsAndOffersTheRightControls)
{
    struct Case {
        const char* name;
        decltype(CaptureState::state) capture;
        bool locked;
        // The labels of the cluster's elements in order; the status word's enabled state.
        std::vector<std::string> labels;
        // Compared only in the cases that have a word.
        bool wordEnabled;
        // Just the first lines of the pause menu; its full contents have a test of their own.
        std::vector<std::string> menuStart;
    };
    const std::vector<Case> cases{
        {"running", CaptureState::Running{}, false, {"Pause Capture", "Queue", "Keep Open", "More"}, false, {"Pause for 5 Minutes"}},
        {"blocked",
         CaptureState::Blocked{PasteboardAccessState::denied},
         false,
         {"No access", "Pause Capture", "Queue", "Keep Open", "More"},
         true,
         {"Pause for 5 Minutes"}},
        {"locked",
         CaptureState::Running{},
         true,
         {"Locked", "Pause Capture", "Queue", "Keep Open", "More"},
         false,
         {"Pause for 5 Minutes"}},
        {"locked and paused",
         pausedUntil(std::nullopt),
         true,
         {"Locked", "Resume Capture", "Queue", "Keep Open", "More"},
         true,
         {"Resume Capture", "—"}},
        {"paused",
         pausedUntil(std::nullopt),
         false,
         {"Paused", "Resume Capture", "Queue", "Keep Open", "More"},
         true,
         {"Resume Capture", "—"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCapture(c.capture);
        app->appLock->isLocked.set(c.locked);
        // Kept in a local because find returns a pointer into this element's children.
        const ui::AccessibilityElement root = show().accessibility();
        const ui::AccessibilityElement* status = root.find("Status");
        ASSERT_NE(status, nullptr);
        std::vector<std::string> labels;
        for (const ui::AccessibilityElement& child : status->children)
            labels.push_back(child.label);
        EXPECT_EQ(labels, c.labels);
        // While capture runs unlocked there is no word, and a default one stands in for it. Only
        // blocked access counts as a problem; a lock or a pause does not.
        EXPECT_EQ(cluster().statusWord(english).value_or(StatusCluster::StatusWord{}).isProblem, std::string(c.name) == "blocked");
        // Four labels are the controls alone, so a fifth means that the status word is there.
        if (labels.size() == 5) {
            EXPECT_EQ(cluster().statusWordEnabled(), c.wordEnabled);
        }
        const std::vector<std::string> menu = menuLines(cluster().pauseMenu(english));
        EXPECT_TRUE(std::equal(c.menuStart.begin(), c.menuStart.end(), menu.begin())) << menu.front();
    }
    // The loop leaves the capture paused, so it is set running again to measure the pill in both
    // states.
    setCapture(CaptureState::Running{});
    app->appLock->isLocked.set(false);
    main.runUntilIdle();
    // The frame is copied out of the dump, which is gone at the end of this statement, and so can
    // be compared with the frame from the next tree.
    const ui::Rect running = show().dump().find("status.pause").frame;
    setCapture(pausedUntil(std::nullopt));
    const ui::Rect paused = show().dump().find("status.pause").frame;
    EXPECT_EQ(running.height(), 28);
    EXPECT_GT(paused.width(), running.width()) << "padded 8 on both sides while paused, without a time";
}

// The time left is cut to whole seconds and never goes below zero: 330 s is 5:30, 3723.9 s is 1 h,
// 2 min and 3 s with the fraction dropped, and an end 5 s in the past gives 0:00. Hours appear
// only once there are some.
TEST_F(StatusClusterTest, TimeLeftOfATimedPause)
{
    const Timestamp now = time.now();
    for (const auto& [until, text] : {std::pair{now.advanced(Duration::seconds(330)), "5:30"},
                                      std::pair{now.advanced(Duration::seconds(3723) + Duration::milliseconds(900)), "1:02:03"},
                                      std::pair{now.advanced(Duration::seconds(-5)), "0:00"}}) {
        setCapture(pausedUntil(until));
        EXPECT_EQ(cluster().timeLeft(now), text);
    }
    // A pause without an end has no time at all, which differs from the 0:00 of one that has run
    // out.
    setCapture(pausedUntil(std::nullopt));
    EXPECT_EQ(cluster().timeLeft(now), std::nullopt);
    // The same 330 s once more, this time looked for in the text that the laid-out cluster draws.
    setCapture(pausedUntil(now.advanced(Duration::seconds(330))));
    EXPECT_NE(show().dump().text().find("\"5:30\""), std::string::npos) << show().dump().text();
}

// The length is the time to the calendar's next midnight in whole seconds, with a floor of 60: 30
// s before midnight gives 60, and 7200.5 s before it gives 7200. Exactly at midnight the next one
// is meant, so the result is a full day and not zero.
TEST_F(StatusClusterTest, UntilTomorrowRunsToTheNextMidnightAndAtLeastAMinute)
{
    const Calendar utc("UTC", "en_US");
    const Calendar berlin("Europe/Berlin", "de_DE");
    const std::int64_t midnight = 1'700'006'400'000; // 2023-11-15T00:00:00Z
    EXPECT_EQ(StatusCluster::secondsUntilTomorrow(Timestamp(midnight - 30'000), utc), 60);
    EXPECT_EQ(StatusCluster::secondsUntilTomorrow(Timestamp(midnight - 7'200'500), utc), 7200);
    EXPECT_EQ(StatusCluster::secondsUntilTomorrow(Timestamp(midnight), utc), 86'400);
    // Two hours before midnight UTC it is already 23:00 in Berlin, which leaves one hour, so the
    // calendar's time zone decides and not UTC.
    EXPECT_EQ(StatusCluster::secondsUntilTomorrow(Timestamp(midnight - 7'200'000), berlin), 3600) << "Berlin's midnight is 23:00 UTC";
}

TEST_F(StatusClusterTest, PauseMenuEntriesPauseForTheirLengths)
{
    // Only this one action is supplied; "Fix in Settings…" below calls it.
    controller->shellActions.setNotifying(PanelShellActions{.repairPermissions = [this] { ++repairs; }});
    // The paste target's name goes into the entry that pauses until that application quits.
    app->panel->pasteTarget.set(AppIdentity{"org.mozilla.firefox", "Firefox"});
    EXPECT_EQ(menuLines(cluster().pauseMenu(english)),
              (std::vector<std::string>{"Pause for 5 Minutes", "Pause for 15 Minutes", "Pause for 30 Minutes", "Pause for 1 Hour",
                                        "Until Tomorrow", "Until Firefox Quits", "Until I Resume", "—", "Ignore Next Copy Only"}));
    // The menu is built anew for each title, so every length must still be on offer after the
    // pauses chosen before it.
    for (const std::string title :
         {"Pause for 5 Minutes", "Pause for 15 Minutes", "Pause for 30 Minutes", "Pause for 1 Hour", "Until I Resume"})
        choose(cluster().pauseMenu(english), title);
    // Lengths reach the controller in seconds, 5 minutes as 300, and "Until I Resume" as a pause
    // with no length.
    EXPECT_EQ(privacy->calls(), (std::vector<std::string>{"pause:300", "pause:900", "pause:1800", "pause:3600", "pause:none"}));

    // Blocked access adds the repair entry at the end behind its own separator, and clearing the
    // paste target takes away the entry that named it.
    setCapture(CaptureState::Blocked{PasteboardAccessState::denied});
    app->panel->pasteTarget.set(std::nullopt);
    const std::vector<std::string> blocked = menuLines(cluster().pauseMenu(english));
    // Only the last four lines are compared, since the lengths before them are checked above.
    EXPECT_EQ(std::vector<std::string>(blocked.end() - 4, blocked.end()),
              (std::vector<std::string>{"—", "Ignore Next Copy Only", "—", "Fix in Settings…"}));
    EXPECT_EQ(std::count(blocked.begin(), blocked.end(), "Until Firefox Quits"), 0);
    choose(cluster().pauseMenu(english), "Fix in Settings…");
    EXPECT_EQ(repairs, 1);
}

// The count is the entries less those already delivered, so 5 with 2 delivered leaves 3. An empty
// queue that is still collecting counts 0, while no queue has no count and its label stays plain.
// The label uses the singular for one clip.
TEST_F(StatusClusterTest, QueuePillCountsWhatIsLeft)
{
    struct Case {
        const char* name;
        QueueState state;
        std::optional<std::int64_t> count;
        std::string label;
    };
    const std::vector<Case> cases{{"collecting one", queueOf(true, 1, 0), 1, "Queue, 1 clip"},
                                  {"collecting none", queueOf(true, 0, 0), 0, "Queue, 0 clips"},
                                  {"delivering 2 of 5", queueOf(false, 5, 2), 3, "Queue, 3 clips"},
                                  {"no queue", queueOf(false, 0, 0), std::nullopt, "Queue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->queue->state.set(c.state);
        EXPECT_EQ(cluster().queueCount(), c.count);
        EXPECT_NE(show().accessibility().find(c.label), nullptr);
    }
}

// The session's layout wins over the preference: with palette in the session and shelf in the
// preferences, Palette is checked and the palette's own entries, Size and the preview pane, are
// listed.
TEST_F(StatusClusterTest, MoreMenuFollowsTheLayoutInEffect)
{
    controller->app->panel->sessionLayout.set(PanelLayout::palette);
    app->preferences->panelLayout.set(PanelLayout::shelf);
    EXPECT_EQ(menuLines(cluster().moreMenu(english)),
              (std::vector<std::string>{"New Snippet", "Save Current Clipboard", "—", "Layout", "  Shelf", "  Palette |checked", "Size",
                                        "  Compact", "  Regular |checked", "  Large", "Show Preview Pane |checked", "Keep Open", "—",
                                        "Keyboard Shortcuts", "Settings…"}));
    choose(cluster().moreMenu(english), "Shelf");
    EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::shelf);
    choose(cluster().moreMenu(english), "Palette");
    EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::palette) << "choosing writes the setting, the session choice stays";

    // With the shelf in effect, Density and Edge take the place of Size and the preview pane.
    controller->app->panel->sessionLayout.set(PanelLayout::shelf);
    // The ledger entry is listed once there is an action to open it; the menu above, without one,
    // lacks it.
    controller->shellActions.setNotifying(PanelShellActions{.openLedger = [] {}});
    EXPECT_EQ(menuLines(cluster().moreMenu(english)),
              (std::vector<std::string>{"New Snippet", "Save Current Clipboard", "—", "Layout", "  Shelf |checked", "  Palette", "Density",
                                        "  Compact", "  Comfortable |checked", "  Gallery", "Edge", "  Auto", "  Bottom |checked", "  Top",
                                        "Keep Open", "—", "Keyboard Shortcuts", "Privacy Ledger…", "Settings…"}));
    choose(cluster().moreMenu(english), "Gallery");
    EXPECT_EQ(app->preferences->shelfDensity.get(), ShelfDensity::gallery);
}

// Sets the flag from the menu and clears it from the pin, so both must read and write the same
// property.
TEST_F(StatusClusterTest, KeepOpenInTheMenuAndThePinIsOneFlag)
{
    choose(cluster().moreMenu(english), "Keep Open");
    EXPECT_TRUE(app->panel->keepOpen.get());
    const std::vector<std::string> more = menuLines(cluster().moreMenu(english));
    EXPECT_NE(std::find(more.begin(), more.end(), "Keep Open |checked"), more.end());
    const ui::AccessibilityElement root = show().accessibility();
    const ui::AccessibilityElement* pin = root.find("Keep Open");
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(pin->traits.contains(ui::AccessibilityTraits::selected));
    // Acts on the tree that show built last, so it has to come before the next call of show.
    pin->perform("press");
    main.runUntilIdle();
    EXPECT_FALSE(app->panel->keepOpen.get());
    // The earlier elements describe the state before the press, so a new tree is read.
    const ui::AccessibilityElement after = show().accessibility();
    EXPECT_FALSE(after.find("Keep Open")->traits.contains(ui::AccessibilityTraits::selected));
}

TEST_F(StatusClusterTest, ClickingThePausePillTogglesAndHoldingItOpensThePauseMenuUnderThePill)
{
    // Declared before the harness, whose presenter writes to it, and so destroyed after it.
    std::vector<std::optional<ui::MenuAnchor>> anchors;
    testing::WidgetHarness harness(ui::View(cluster()), {400, 40},
                                   ui::EnvironmentValues()
                                       .with(ui::env::locale, english)
                                       .with(ui::env::menuPresenter,
                                             ui::MenuPresenter(ui::MenuPresenter::Present(
                                                 [&](const std::vector<ui::MenuItem>& items, const std::optional<ui::MenuAnchor>& anchor) {
                                                     presented.push_back(menuLines(items));
                                                     anchors.push_back(anchor);
                                                 }))));
    // Not constant, because the pill grows once capture is paused and its centre has to be taken
    // again.
    ui::Point pill = centre(harness.dump().find("status.pause").frame);
    harness.click(pill);
    main.runUntilIdle();
    // A plain click pauses without an end and opens no menu.
    EXPECT_EQ(privacy->calls(), std::vector<std::string>{"pause:none"});
    EXPECT_TRUE(presented.empty());

    pill = centre(harness.dump().find("status.pause").frame);
    harness.press(pill);
    // The menu opens at 500 ms of holding: at 499 ms there is none yet, and one more millisecond
    // brings it.
    advance(Duration::milliseconds(499));
    EXPECT_TRUE(presented.empty());
    advance(Duration::milliseconds(1));
    ASSERT_EQ(presented.size(), 1u);
    // The click above has paused capture, so the menu now begins with resuming.
    EXPECT_EQ(presented.front().front(), "Resume Capture");
    ASSERT_TRUE(anchors.front().has_value()) << "opened under the pill, not at the pointer";
    EXPECT_EQ(anchors.front()->control.size, harness.dump().find("status.pause").frame.size);
    harness.release(pill);
    main.runUntilIdle();
    EXPECT_EQ(privacy->calls(), std::vector<std::string>{"pause:none"}) << "the release after the menu does not toggle";

    // Shows that only the release which ended the hold was swallowed: the next click toggles
    // again, and this time resumes.
    harness.click(pill);
    main.runUntilIdle();
    EXPECT_EQ(privacy->calls(), (std::vector<std::string>{"pause:none", "resume"}));
}

// The entries that move through the queue need a clip still to paste. A queue counts as over once
// all of it is pasted, so 5 of 5 gives the same menu as no queue, whereas an empty one that is
// still collecting can be ended.
TEST_F(StatusClusterTest, QueueMenuFollowsThePhase)
{
    struct Case {
        const char* name;
        QueueState state;
        std::vector<std::string> menu;
    };
    // Both submenus with their entries indented, the same in each phase.
    const std::vector<std::string> submenus{"Order",     "  First In, First Out", "  Last In, First Out", "After Each Paste",
                                            "  Nothing", "  Press Tab",           "  Press Enter"};
    // Puts the submenus after the phase's own entries, and the separator and the ending entry last
    // where a queue can be ended.
    const auto with = [&](std::vector<std::string> head, bool ends) {
        head.insert(head.end(), submenus.begin(), submenus.end());
        if (ends)
            head.insert(head.end(), {"—", "End Queue |destructive"});
        return head;
    };
    const std::vector<Case> cases{
        {"no queue", queueOf(false, 0, 0), with({"Start Collecting"}, false)},
        {"collecting none", queueOf(true, 0, 0), with({"Done Collecting"}, true)},
        {"collecting three", queueOf(true, 3, 0), with({"Done Collecting", "Paste Next", "Skip Next", "Back One"}, true)},
        {"ready", queueOf(false, 3, 0), with({"Start Collecting", "Paste Next", "Skip Next", "Back One"}, true)},
        {"delivering 2 of 5", queueOf(false, 5, 2), with({"Start Collecting", "Paste Next", "Skip Next", "Back One"}, true)},
        {"all pasted", queueOf(false, 5, 5), with({"Start Collecting"}, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->queue->state.set(c.state);
        EXPECT_EQ(menuLines(QueueMenuItems{app->queue}.items(english)), c.menu);
    }
    // Step mode disables the choice of what follows a paste but leaves the order open to change.
    app->queue->isStepMode.set(true);
    const std::vector<std::string> stepMode = menuLines(QueueMenuItems{app->queue}.items(english));
    EXPECT_NE(std::find(stepMode.begin(), stepMode.end(), "After Each Paste |disabled"), stepMode.end());
    EXPECT_NE(std::find(stepMode.begin(), stepMode.end(), "Order"), stepMode.end());
}

// The first entry only stops or starts collecting: with 2 of 5 delivered it starts collecting
// again, and no other command is sent that could drop the remaining clips.
TEST_F(StatusClusterTest, TheFirstQueueItemNeverEndsAQueue)
{
    for (const auto& [name, state, command] : {std::tuple{"collecting", queueOf(true, 3, 0), "stopCollecting"},
                                               std::tuple{"ready", queueOf(false, 3, 0), "startCollecting fifo"},
                                               std::tuple{"delivering", queueOf(false, 5, 2), "startCollecting fifo"}}) {
        SCOPED_TRACE(name);
        app->queue->state.set(state);
        // The fake keeps its commands from round to round, so only those after this count belong
        // to the current case.
        const std::size_t before = queue->commands().size();
        QueueMenuItems{app->queue}.items(english).front().action();
        main.runUntilIdle();
        // One local list, so that both ends of the range below come from the same vector.
        const std::vector<std::string> commands = queue->commands();
        EXPECT_EQ(std::vector<std::string>(commands.begin() + static_cast<std::ptrdiff_t>(before), commands.end()),
                  std::vector<std::string>{command});
    }
}

// The pill accepts a drag only when it carries the private type and starts in this application;
// plain text beside that type does no harm.
TEST_F(StatusClusterTest, ClipsDroppedOnTheQueuePillAreQueuedInOneCall)
{
    openOver(numberedClips(3));
    show();
    // Works on the current tree, so show must not be called again while the router is in use.
    ui::EventRouter router(*tree);
    const ui::Point pill = centre(tree->dump().find("status.queue").frame);
    const std::string type(ClipDragReference::idLinesTypeName);
    EXPECT_FALSE(router.dropAt(pill, {"text/plain", "text/uri-list"}, true)) << "text or a file";
    EXPECT_FALSE(router.dropAt(pill, {type}, false)) << "the private type from another application";
    EXPECT_FALSE(router.dropAt(centre(tree->dump().find("status.more").frame), {type}, true));
    const std::optional<ui::EventRouter::Drop> drop = router.dropAt(pill, {"text/plain", type}, true);
    ASSERT_TRUE(drop);
    // The target is found by type alone, and the contents are judged only here: with no identifier
    // in them the drop fails and queues nothing, as the single command below confirms.
    EXPECT_FALSE(drop->target->perform(type, "not an identifier\n")) << "no clip named";
    // Mixes both kinds of line ending with a line that is no identifier, which is skipped without
    // losing the clips around it.
    const std::string lines = testing::clip(2).uuid().uuidString() + "\nnoise\r\n" + testing::clip(3).uuid().uuidString() + "\r\n";
    EXPECT_TRUE(drop->target->perform(type, lines));
    main.runUntilIdle();
    EXPECT_EQ(queue->commands(), std::vector<std::string>{"enqueueEntries 2"});
    const std::vector<QueueEntry> queued = queue->enqueued();
    ASSERT_EQ(queued.size(), 2u);
    // The clips keep the order in which the lines named them.
    EXPECT_EQ(queued[0].clip, testing::clip(2));
    EXPECT_EQ(queued[1].clip, testing::clip(3));
}

TEST_F(StatusClusterTest, DroppedIdentifiersStopAt64KiB)
{
    // 36 characters of identifier and a line break make 37 bytes.
    const std::string line = testing::clip(1).uuid().uuidString() + "\n";
    std::string lines;
    lines.reserve(line.size() * 100'000);
    for (int count = 0; count < 100'000; ++count)
        lines += line;
    const std::vector<ClipID> read = ClipQueueDropTarget::loadClipReference(lines);
    // 65536 / 37 gives 1771 whole lines, 65527 bytes. The 9 bytes left over are the start of a cut
    // line and must not count as an identifier. The same clip on each line is read each time,
    // without removing duplicates.
    EXPECT_EQ(read.size(), ClipQueueDropTarget::byteLimit / 37) << "whole lines within the first 64 KiB";
}

// Here the refusal is checked through a real Qt drop event: it is sent with no drag under way in
// this application, so it has no source widget, although its data is of the private type and names
// a clip.
TEST_F(StatusClusterTest, AWidgetRefusesADropFromAnotherApplication)
{
    openOver(numberedClips(1));
    testing::WidgetHarness harness(ui::View(cluster()), {400, 40}, ui::EnvironmentValues().with(ui::env::locale, english));
    const ui::Point pill = centre(harness.dump().find("status.queue").frame);
    QMimeData data;
    // The name is passed with its length, so it need not end in a zero character.
    data.setData(
        QString::fromUtf8(ClipDragReference::idLinesTypeName.data(), static_cast<qsizetype>(ClipDragReference::idLinesTypeName.size())),
        QByteArray::fromStdString(testing::clip(1).uuid().uuidString()));
    QDropEvent drop(QPointF(pill.x, pill.y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &drop);
    // Runs posted work first, so that a command sent late would still be seen by the check below.
    main.runUntilIdle();
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_TRUE(queue->commands().empty());
}

} // namespace
} // namespace tavlo
