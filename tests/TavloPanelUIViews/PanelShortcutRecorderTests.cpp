// The panel's shortcut recorder over real Qt key events carrying X keycodes: what each press does
// to the binding and which line it shows, as one table; Use Anyway and Record Another; the remove
// button; and the pinboard popover saving every change and nothing at its start.
#include "TavloPanelUI/Keys/PanelShortcutRecorder.h"
#include "TavloPanelUI/Organization/PinboardShortcutPopover.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/FakeProfileStore.h"
#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/KeyRecording.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloSettings/Preferences.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Drives the recorder inside a real widget: a click on its button makes it listen, a key press and
// release go to the widget holding the keyboard, and the result is read from the list of writes
// and the layout dump. The recorder reads and writes the fixture's combo through a binding that
// also logs each write. Combo and action are plain members that notify no view, so the tests set
// the root anew to show a changed value. The popover test uses the controller instead and checks
// the bindings in the profiles model.
const Locale recorderEnglish("en_US");
// One bit per modifier, so they combine with |: ctrl | alt is 2304.
constexpr std::uint32_t ctrl = 256, shift = 512, alt = 2048, super = 4096;

// The key code here is the stored one, not the number a stroke carries. P arrives as evdev 25 and
// is stored as 35, while 35 as an evdev code is H, stored as 4.
KeyCombo keys(std::uint32_t keyCode, std::uint32_t modifiers)
{
    return KeyCombo{keyCode, KeyCombo::Modifiers(modifiers)};
}

// Starts from the frame's own origin: a frame from 20 to 100 is clicked at 60.
ui::Point middleOf(const ui::Rect& frame)
{
    return {frame.minX() + frame.width() / 2, frame.minY() + frame.height() / 2};
}

struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The kernel's code for the key, without the offset that X adds; send adds it.
    std::uint32_t evdev;
};

void send(const Stroke& stroke)
{
    // Looked up once, so the release goes to the widget that got the press even if the press ends
    // the recording and moves the focus.
    QWidget* to = QApplication::focusWidget();
    ASSERT_TRUE(to != nullptr);
    // X keycodes are evdev codes plus 8, so A, evdev 30, is sent as 38. The native virtual key and
    // native modifiers stay 0, which leaves the Qt key, the Qt modifiers and this code to tell the
    // stroke.
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.evdev + 8, 0, 0);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.evdev + 8, 0, 0);
    QApplication::sendEvent(to, &release);
}

class PanelShortcutRecorderTest : public testing::PanelControllerTest {
protected:
    // Sets up the bindings that the conflict rows run into, all with Ctrl+Alt: V toggles the
    // panel, P opens the pinboard Work and W pastes the untitled snippet.
    PanelShortcutRecorderTest()
    {
        controller = make();
        app->profiles->store = store;
        app->preferences->globalHotkeys.set({{HotkeyAction(HotkeyAction::Case::togglePanel), keys(9, ctrl | alt)}});
        app->organization->pinboards.set(
            {Pinboard{.id = work, .name = "Work", .sortOrder = 1}, Pinboard{.id = home, .name = "Home", .sortOrder = 2}});
        // The empty title leaves the conflict line no name to show, so it has to fall back to
        // "another command".
        app->snippets->snippets.set({Snippet{.id = untitled, .title = "", .body = "Regards"}});
        app->profiles->hotkeyBindings.set(
            {{HotkeyAction::openPinboard(work), keys(35, ctrl | alt)}, {HotkeyAction::pasteSnippet(untitled), keys(13, ctrl | alt)}});
    }

    // The binding's closures hold the fixture by pointer, so a harness must not outlive the test;
    // each one here is local to a test body.
    ui::View recorder(std::optional<HotkeyAction> action)
    {
        return ui::View(PanelShortcutRecorder{app,
                                              {[this] { return combo; },
                                               [this](std::optional<KeyCombo> written) {
                                                   // The value is kept as well as logged, so the next
                                                   // root built shows what was written.
                                                   combo = written;
                                                   writes.push_back(written);
                                               }},
                                              std::move(action)})
            .environment(ui::env::locale, recorderEnglish);
    }

    // Clicks the recorder's button and waits for the catcher to take the keyboard.
    void listen(testing::WidgetHarness& harness)
    {
        harness.widget().tree().setRoot(recorder(action));
        // The frame is looked up after the root is set, since the click needs the place the button
        // has now.
        const ui::Rect button = harness.dump().find("recorder.button").frame;
        harness.click(middleOf(button));
        harness.settle();
        ASSERT_TRUE(ui::KeyRecording::isRecordingIn(QApplication::focusWidget())) << "the recorder is not listening";
    }

    std::shared_ptr<testing::FakeProfileStore> store = std::make_shared<testing::FakeProfileStore>();
    const PinboardID work{testing::numberedUUID(1)};
    const PinboardID home{testing::numberedUUID(2)};
    const SnippetID untitled{testing::numberedUUID(3)};
    // Home has no binding of its own in the profile, so Work's combination is a foreign one to it.
    std::optional<HotkeyAction> action = HotkeyAction::openPinboard(home);
    // Differs from every combination the table's rows write, so an accepted press always changes
    // the value.
    std::optional<KeyCombo> combo = keys(40, ctrl | super);
    std::vector<std::optional<KeyCombo>> writes;
};

TEST_F(PanelShortcutRecorderTest, EachPressEndsAsTheRulesSay)
{
    using Writes = std::vector<std::optional<KeyCombo>>;
    struct Row {
        const char* what;
        Stroke stroke;
        // An empty list means that nothing was written; a list holding one nullopt means that the
        // binding was cleared.
        Writes writes;
        std::string line; // the refusal or conflict line, empty for none
        bool offersUseAnyway = false;
        // The same value as home, built from its number because a local struct cannot use the
        // fixture's members in an initializer. The row for the own binding passes number 1, which
        // is Work.
        std::optional<HotkeyAction> action = HotkeyAction::openPinboard(PinboardID(testing::numberedUUID(2)));
    };
    // A press ends in one of three ways: accepted or cleared with a write, refused with a line, or
    // held as a conflict with a line and Use Anyway. Alt+Tab is refused outright, while Super+H
    // may be overridden. Backspace and Esc act as commands only when bare: with Ctrl, Esc is a key
    // like any other, and with Shift, Backspace is refused because Shift alone is not enough.
    const std::vector<Row> rows{
        {"A refused", {Qt::Key_A, {}, 30}, {}, "Use Ctrl, Alt or Super with a key."},
        {"Shift+A refused", {Qt::Key_A, Qt::ShiftModifier, 30}, {}, "Use Ctrl, Alt or Super with a key."},
        {"bare Backspace clears", {Qt::Key_Backspace, {}, 14}, {std::nullopt}, ""},
        {"Shift+Backspace refused", {Qt::Key_Backspace, Qt::ShiftModifier, 14}, {}, "Use Ctrl, Alt or Super with a key."},
        {"Esc keeps the binding", {Qt::Key_Escape, {}, 1}, {}, ""},
        {"Ctrl+Esc is a candidate", {Qt::Key_Escape, Qt::ControlModifier, 1}, {keys(53, ctrl)}, ""},
        {"Alt+Tab refused naming the window switcher",
         {Qt::Key_Tab, Qt::AltModifier, 15},
         {},
         "The system always uses this for switching windows."},
        {"Ctrl+Space is free here", {Qt::Key_Space, Qt::ControlModifier, 57}, {keys(49, ctrl)}, ""},
        {"Super+5 opens a dock item", {Qt::Key_5, Qt::MetaModifier, 6}, {}, "Used by the system for opening an application", true},
        {"Super+H minimises", {Qt::Key_H, Qt::MetaModifier, 35}, {}, "Used by the system for minimising the window", true},
        {"Ctrl+Alt+V opens the panel",
         {Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, 47},
         {},
         "Used by Tavlo for another command",
         true},
        {"another pinboard is named", {Qt::Key_P, Qt::ControlModifier | Qt::AltModifier, 25}, {}, "Used by Tavlo for Work", true},
        {"an untitled snippet is another command",
         {Qt::Key_W, Qt::ControlModifier | Qt::AltModifier, 17},
         {},
         "Used by Tavlo for another command",
         true},
        {"the own binding is accepted",
         {Qt::Key_P, Qt::ControlModifier | Qt::AltModifier, 25},
         {keys(35, ctrl | alt)},
         "",
         false,
         HotkeyAction::openPinboard(PinboardID(testing::numberedUUID(1)))},
        {"a free combination is accepted", {Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier, 36}, {keys(38, ctrl | shift)}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        combo = keys(40, ctrl | super);
        writes.clear();
        action = row.action;
        // Built anew for each row, so neither a conflict line nor a listening state carries over
        // from the one before.
        testing::WidgetHarness harness(recorder(action), {320, 120});
        listen(harness);
        send(row.stroke);
        harness.widget().tree().setRoot(recorder(action));
        const ui::LayoutDump dump = harness.dump();
        EXPECT_EQ(writes, row.writes);
        // Holds for each row, refused and conflicting ones too: one press ends the listening.
        EXPECT_FALSE(ui::KeyRecording::isRecordingIn(QApplication::focusWidget())) << "still listening";
        if (!row.line.empty()) {
            EXPECT_NE(dump.text().find(row.line), std::string::npos) << dump.text();
        }
        // Compares both ways, so a row that expects no offer fails when the button appears.
        EXPECT_EQ(dump.text().find("Use Anyway") != std::string::npos, row.offersUseAnyway) << dump.text();
    }
}

TEST_F(PanelShortcutRecorderTest, UseAnywayWritesTheConflictAndRecordAnotherListensAgain)
{
    testing::WidgetHarness harness(recorder(action), {320, 120});
    listen(harness);
    // A conflict, so nothing is written yet; the press only brings up the two buttons.
    send({Qt::Key_H, Qt::MetaModifier, 35});
    harness.widget().tree().setRoot(recorder(action));
    ui::Rect again = harness.dump().find("recorder.recordAnother").frame;
    harness.click(middleOf(again));
    harness.settle();
    EXPECT_TRUE(ui::KeyRecording::isRecordingIn(QApplication::focusWidget())) << "Record Another does not listen";
    // Looking up a tag that is not in the dump throws, which is how these tests check that
    // something is gone.
    EXPECT_THROW(harness.dump().find("recorder.conflict"), std::exception);
    // The same press again, to bring the conflict back after Record Another dismissed it.
    send({Qt::Key_H, Qt::MetaModifier, 35});
    harness.widget().tree().setRoot(recorder(action));
    ui::Rect anyway = harness.dump().find("recorder.useAnyway").frame;
    harness.click(middleOf(anyway));
    harness.settle();
    // The full list is compared: neither of the two presses wrote, and Use Anyway wrote once, with
    // H as its stored code 4.
    EXPECT_EQ(writes, (std::vector<std::optional<KeyCombo>>{keys(4, super)}));
    EXPECT_THROW(harness.dump().find("recorder.conflict"), std::exception);

    // The remove button clears; with nothing set there is none, and the accessibility value is empty.
    ui::Rect remove = harness.dump().find("recorder.remove").frame;
    harness.click(middleOf(remove));
    // The click has cleared combo, and the new root reads it as unset: the remove button goes and
    // the title turns to "Record Shortcut".
    harness.widget().tree().setRoot(recorder(action));
    const ui::LayoutDump dump = harness.dump();
    EXPECT_EQ(writes.back(), std::nullopt);
    EXPECT_THROW(dump.find("recorder.remove"), std::exception);
    EXPECT_NE(dump.text().find("Record Shortcut"), std::string::npos);
}

// A labelled row (the Info Lift's "Shortcut") lines its label up on the recorder's first text
// baseline: that is the button's title, idle or listening, never the line under the recorder.
TEST_F(PanelShortcutRecorderTest, ALabelOnTheFirstBaselineSitsLevelWithTheButtonsTitle)
{
    // With nothing set, the idle button shows its title and not a combination.
    combo = std::nullopt;
    const auto row = [this] {
        // The recorder sits in a column with a line of text under it, so a baseline taken from the
        // wrong child would pull the label down to that line.
        return ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = 8},
                          {ui::Text("Shortcut").testTag("label"),
                           ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
                                      {recorder(action), ui::Text("Pastes this clip from any app.")})})
            .environment(ui::env::locale, recorderEnglish);
    };
    testing::WidgetHarness harness(row(), {320, 120});
    harness.settle();
    // Idle comes first, since the click that starts the listening changes the same harness for
    // good.
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "listening" : "idle");
        if (listening) {
            harness.click(middleOf(harness.dump().find("recorder.button").frame));
            harness.settle();
            ASSERT_TRUE(ui::KeyRecording::isRecordingIn(QApplication::focusWidget()));
        }
        const ui::Rect button = harness.dump().find("recorder.button").frame;
        const ui::Rect label = harness.dump().find("label").frame;
        // Together the two checks keep the label within the button's height, with less than one
        // point to spare below: for a button from 0 to 28 it must start after 0 and end before 29.
        EXPECT_GT(label.minY(), button.minY());
        EXPECT_LT(label.maxY(), button.maxY() + 1) << "the label sits below the button, beside the line under it";
    }
}

TEST_F(PanelShortcutRecorderTest, ThePopoverSavesEachChangeAndNotItsStart)
{
    const Pinboard board{.id = work, .name = "Work", .sortOrder = 1};
    // Started from a value the store does not hold: saving the start would show.
    testing::WidgetHarness harness(
        ui::View(PinboardShortcutPopover{controller, board, keys(38, ctrl | alt)}).environment(ui::env::locale, recorderEnglish),
        {320, 160});
    harness.settle();
    // Runs what the opening may have queued, so a save made late would be seen by the check below
    // and not slip past it.
    main.runUntilIdle();
    EXPECT_EQ(app->profiles->hotkeyBindings.get().at(HotkeyAction::openPinboard(work)), keys(35, ctrl | alt)) << "opening saved something";
    const ui::Rect button = harness.dump().find("recorder.button").frame;
    harness.click(middleOf(button));
    harness.settle();
    // K is evdev 37 and is stored as 40. With Ctrl+Alt it meets none of the fixture's bindings, so
    // it is accepted without a conflict.
    send({Qt::Key_K, Qt::ControlModifier | Qt::AltModifier, 37});
    harness.settle();
    // The widget settles first and the main queue runs after it, so a save queued by the recorded
    // press has landed before the bindings are read.
    main.runUntilIdle();
    const auto bound = app->profiles->hotkeyBindings.get();
    // Checked first because at throws for a missing key; a lost binding then fails here with a
    // plain message.
    ASSERT_TRUE(bound.contains(HotkeyAction::openPinboard(work)));
    EXPECT_EQ(bound.at(HotkeyAction::openPinboard(work)), keys(40, ctrl | alt));
}

} // namespace
} // namespace tavlo
