// The key catcher on an offscreen window: it takes the focus once shown, reads each press as the
// design's key code and modifiers, leaves modifier keys alone, and takes every key before the
// window's own handlers and shortcuts; removing it hands the keys back.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Input/KeyCatcher.h"
#include "Platform/UI/Input/KeyRecording.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// These four values are distinct single bits, so a combination is their bitwise or: Ctrl+Alt is
// 256 | 2048 = 2304 and Super+Shift is 4096 | 512 = 4608. RecordedKey is compared with such a sum
// as its second value.
constexpr std::uint32_t ctrl = 256;
constexpr std::uint32_t shift = 512;
constexpr std::uint32_t alt = 2048;
constexpr std::uint32_t super = 4096;

// One key as the X server reports it: the Qt key, the modifiers held and the evdev code.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Kept without the offset of 8 that X adds to evdev codes; send() adds it, so Q with 16 goes
    // out as native scan code 24.
    std::uint32_t evdev;
};

// Sends the override Qt asks before a shortcut, then the press and the release; whether the
// override was taken (no shortcut of the window or the application runs then). Sent to the focus
// widget, or to `window` when nothing has the focus.
bool send(const Stroke& stroke, QWidget* window = nullptr)
{
    // Looked up once, so all three events go to the same widget even when the press ends the
    // recording. A caller that passes no window needs a focus widget to exist.
    QWidget* to = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    QKeyEvent override(QEvent::ShortcutOverride, stroke.key, stroke.modifiers, stroke.evdev + 8, 0, 0);
    // A QEvent starts out accepted. Clearing the flag first means that true at the end can only
    // come from a receiver that accepted the override.
    override.ignore();
    QApplication::sendEvent(to, &override);
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.evdev + 8, 0, 0);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.evdev + 8, 0, 0);
    QApplication::sendEvent(to, &release);
    return override.isAccepted();
}

// The views built here call back into this object through `this`, so it has to stay in place and
// outlive the harness. The tests declare it before the harness, which is therefore destroyed
// first.
struct Catching {
    bool isRecording = true;
    std::vector<std::optional<RecordedKey>> keys;
    int cancels = 0;
    int monitored = 0;

    // Whether the catcher is part of the tree is decided when this is called. Clearing isRecording
    // later changes nothing on screen until a fresh view() is set as the root.
    View view()
    {
        std::vector<View> children{Text("Shortcut")};
        if (isRecording)
            children.push_back(KeyCatcher({.onKey =
                                               [this](std::optional<RecordedKey> key) {
                                                   // An empty optional is stored as an entry too, so a
                                                   // cleared shortcut (one nullopt) stays distinct from
                                                   // no callback at all (an empty vector).
                                                   keys.push_back(key);
                                                   isRecording = false;
                                               },
                                           .onCancel =
                                               [this] {
                                                   ++cancels;
                                                   isRecording = false;
                                               }}));
        // Returns true for whatever reaches it, so the monitor would swallow a press offered to it
        // before the catcher. A count of 0 while recording shows that the catcher came first.
        return HStack({}, std::move(children)).onKeyMonitor([this](const KeyPress&) {
            ++monitored;
            return true;
        });
    }
};

TEST(KeyCatcherTest, EachPressReadsAsTheDesignsCodeAndModifiers)
{
    struct Row {
        const char* what;
        Stroke stroke;
        // nullopt stands for a cleared shortcut. When cancels is true this value is not compared,
        // since only the cancel count matters then.
        std::optional<RecordedKey> key;
        bool cancels = false;
    };
    // Esc and Backspace have a special meaning only without modifiers; with Ctrl or Shift they are
    // recorded like other keys. In the Super+Shift+5 row Qt reports the shifted symbol,
    // Key_Percent, yet the expected code is 23 with modifiers 4608.
    const std::vector<Row> rows{
        {"Ctrl+Q is recorded, not performed", {Qt::Key_Q, Qt::ControlModifier, 16}, RecordedKey{12, ctrl}},
        {"Ctrl+W is recorded", {Qt::Key_W, Qt::ControlModifier, 17}, RecordedKey{13, ctrl}},
        {"Ctrl+Alt+V", {Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, 47}, RecordedKey{9, ctrl | alt}},
        {"Super+Shift+5", {Qt::Key_Percent, Qt::MetaModifier | Qt::ShiftModifier, 6}, RecordedKey{23, super | shift}},
        {"a bare letter is a press too", {Qt::Key_A, {}, 30}, RecordedKey{0, 0}},
        {"Ctrl+Esc is a combination", {Qt::Key_Escape, Qt::ControlModifier, 1}, RecordedKey{53, ctrl}},
        {"Shift+Backspace is a combination", {Qt::Key_Backspace, Qt::ShiftModifier, 14}, RecordedKey{51, shift}},
        {"Backspace alone clears", {Qt::Key_Backspace, {}, 14}, std::nullopt},
        {"Esc alone cancels", {Qt::Key_Escape, {}, 1}, std::nullopt, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh object and harness for each row, because one key or cancel ends the recording
        // and would leave the next row without a catcher.
        Catching catching;
        WidgetHarness harness(catching.view(), {200, 40});
        harness.settle();
        // An assertion that stops the test, because send() gets no window here and would have
        // nowhere to deliver the events.
        ASSERT_TRUE(KeyRecording::isRecordingIn(QApplication::focusWidget())) << "the catcher did not take the focus";
        EXPECT_TRUE(send(row.stroke)) << "the shortcut override was left to the window";
        EXPECT_EQ(catching.monitored, 0) << "a window handler saw the key";
        EXPECT_EQ(catching.cancels, row.cancels ? 1 : 0);
        if (!row.cancels) {
            // Comparing the whole vector also shows that the release added no second entry.
            EXPECT_EQ(catching.keys, (std::vector<std::optional<RecordedKey>>{row.key}));
        }
        // The root has not been replaced since the press, so this checks that recording ends with
        // the key itself and not with the removal of the catcher.
        EXPECT_FALSE(KeyRecording::isRecordingIn(QApplication::focusWidget()));
    }
}

TEST(KeyCatcherTest, ModifierKeysAloneRecordNothingAndTheKeysGoBackOnceItLeaves)
{
    Catching catching;
    WidgetHarness harness(catching.view(), {200, 40});
    harness.settle();
    // Each modifier arrives with its own bit already among the held modifiers, and is released
    // before the next goes down. None of them may end the recording, or the Ctrl+K below would be
    // lost.
    for (const Stroke& modifier : {Stroke{Qt::Key_Control, Qt::ControlModifier, 29}, Stroke{Qt::Key_Alt, Qt::AltModifier, 56},
                                   Stroke{Qt::Key_Super_L, Qt::MetaModifier, 125}, Stroke{Qt::Key_Shift, Qt::ShiftModifier, 42}})
        send(modifier);
    EXPECT_TRUE(catching.keys.empty());
    EXPECT_EQ(catching.monitored, 0);
    EXPECT_TRUE(KeyRecording::isRecordingIn(QApplication::focusWidget()));

    send({Qt::Key_K, Qt::ControlModifier, 37});
    // onKey has cleared isRecording, so this view() leaves the catcher out and the new tree holds
    // just the text and the monitor.
    harness.widget().tree().setRoot(catching.view());
    harness.settle();
    EXPECT_EQ(catching.keys, (std::vector<std::optional<RecordedKey>>{RecordedKey{40, ctrl}}));
    // With the catcher gone there may be no focus widget, so the harness widget is given as the
    // fallback receiver.
    send({Qt::Key_K, Qt::ControlModifier, 37}, &harness.widget());
    // One, not two: the Ctrl+K recorded earlier never reached the monitor, and this stroke counts
    // by its press alone, not by its override or release.
    EXPECT_EQ(catching.monitored, 1) << "the window's handlers got no keys back";
}

TEST(KeyCatcherTest, LosingTheFocusCancels)
{
    Catching catching;
    WidgetHarness harness(catching.view(), {200, 40});
    harness.settle();
    // Moves the focus to the surrounding widget without any key, so the single cancel below can
    // only come from the loss of focus.
    harness.widget().setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(catching.cancels, 1);
    EXPECT_FALSE(KeyRecording::isRecordingIn(QApplication::focusWidget()));
}

} // namespace
} // namespace tavlo::ui
