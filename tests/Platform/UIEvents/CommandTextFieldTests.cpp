// The key command field: which presses become commands (Ctrl digits by their main-row position,
// Ctrl+Enter before Alt, nothing with Super), commands the owner leaves reaching the line edit, an
// equal text keeping the caret, tail elision, and the focus latch that takes the keyboard once per
// request, and a click reporting the focus.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Controls/CommandTextField.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;
using Kind = KeyCommand::Kind;

// Owner stands in for the code that uses the field: it holds the text, the focus request and the
// answer to commands, and view() describes the field from them. A test changes a member, passes a
// new view() to setRoot() and settles, which is how the change reaches the field. press() sends
// key events straight to the focused widget, and the resulting commands collect in `commands`. The
// Qt line edit inside the widget is inspected directly for its caret and text.
struct Owner {
    std::string text = "hello";
    bool isFocused = true;
    bool consumes = true;
    std::vector<KeyCommand> commands;
    int focusings = 0;

    // The closures capture `this`, so the owner must outlive the harness; the tests declare it
    // first. The field is only 60 wide so that a long text does not fit, and the second text gives
    // the focus somewhere else to go.
    View view()
    {
        return VStack({CommandTextField({.text = {[this] { return text; }, [this](std::string edited) { text = std::move(edited); }},
                                         .placeholder = "Name",
                                         .isFocused = isFocused,
                                         .onCommand =
                                             [this](const KeyCommand& command) {
                                                 commands.push_back(command);
                                                 return consumes;
                                             },
                                         .onFocus = [this] { ++focusings; }})
                           .frame(FixedFrame{60, 24}),
                       Text("other").focusable().testTag("other")});
    }
};

QLineEdit& lineEdit(WidgetHarness& harness)
{
    // Dereferenced at once, so the tree must already have created its line edit.
    return *harness.widget().findChild<QLineEdit*>();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers, std::uint32_t evdev = 0)
{
    // The native scan code is an X keycode, which is the evdev code plus 8: evdev 2 is sent as 10.
    // An evdev of 0 stays 0, meaning no scan code.
    QKeyEvent down(QEvent::KeyPress, key, modifiers, evdev == 0 ? 0 : evdev + 8, 0, 0);
    // sendEvent() delivers before it returns, so the result can be checked right away. It needs a
    // focused widget, hence the settle() before the presses.
    QApplication::sendEvent(QApplication::focusWidget(), &down);
}

TEST(CommandTextFieldTest, PressesBecomeTheirCommands)
{
    struct Row {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::uint32_t evdev;
        std::optional<KeyCommand> command;
    };
    // Digits follow the scan code: evdev 2 to 10 give 1 to 9, so Ctrl+Shift+1 is still number 1
    // although Qt reports an exclamation mark. Evdev 11 is 0 and gives nothing, and neither does
    // keypad 1, despite its Key_1. Alt cancels a Ctrl digit but not Ctrl+Enter, while Super
    // cancels both.
    const std::vector<Row> rows{
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, 2, KeyCommand{.kind = Kind::number, .number = 1}},
        {"Ctrl+Shift+1", Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, 2, KeyCommand{.kind = Kind::number, .number = 1}},
        {"Ctrl+9", Qt::Key_9, Qt::ControlModifier, 10, KeyCommand{.kind = Kind::number, .number = 9}},
        {"Ctrl+Alt+1", Qt::Key_1, Qt::ControlModifier | Qt::AltModifier, 2, std::nullopt},
        {"Ctrl+Super+1", Qt::Key_1, Qt::ControlModifier | Qt::MetaModifier, 2, std::nullopt},
        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, 11, std::nullopt},
        {"Ctrl+keypad 1", Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier, 79, std::nullopt},
        {"Ctrl+Alt+Enter", Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier, 28, KeyCommand{.kind = Kind::commandReturn}},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, 96, KeyCommand{.kind = Kind::commandReturn}},
        {"Ctrl+Super+Enter", Qt::Key_Return, Qt::ControlModifier | Qt::MetaModifier, 28, std::nullopt},
        {"Enter", Qt::Key_Return, {}, 28, KeyCommand{.kind = Kind::submit}},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, 28, KeyCommand{.kind = Kind::submit, .option = true}},
        {"Tab", Qt::Key_Tab, {}, 15, KeyCommand{.kind = Kind::tab}},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 15, KeyCommand{.kind = Kind::tab, .backward = true}},
        {"Up", Qt::Key_Up, {}, 103, KeyCommand{.kind = Kind::up}},
        {"Down", Qt::Key_Down, {}, 108, KeyCommand{.kind = Kind::down}},
        {"Esc", Qt::Key_Escape, {}, 1, KeyCommand{.kind = Kind::escape}},
        {"a letter", Qt::Key_A, {}, 30, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new owner for each row, because `commands` accumulates and is compared as a whole.
        Owner owner;
        WidgetHarness harness(owner.view(), {200, 80});
        harness.settle();
        // Fatal, because press() goes to whichever widget has the focus; without this, the rows
        // that expect no command could pass with the field never reached.
        ASSERT_EQ(QApplication::focusWidget(), &lineEdit(harness));
        press(row.key, row.modifiers, row.evdev);
        EXPECT_EQ(owner.commands, row.command ? std::vector<KeyCommand>{*row.command} : std::vector<KeyCommand>{});
    }
}

TEST(CommandTextFieldTest, ALeftCommandReachesTheLineEditAndAnEqualTextKeepsTheCaret)
{
    // onCommand now returns false, so a command is reported and then left to the line edit.
    Owner owner{.consumes = false};
    WidgetHarness harness(owner.view(), {200, 80});
    harness.settle();
    QLineEdit& field = lineEdit(harness);
    field.setCursorPosition(2);
    press(Qt::Key_End, {}, 107);
    // "hello" has five characters, so a caret at 5 shows that the line edit handled End itself.
    EXPECT_EQ(field.cursorPosition(), 5);
    field.setCursorPosition(2);
    // Rebuilds with the same text. QLineEdit::setText() would move the caret to the end, so
    // finding it still at 2 shows that an equal text is not set again.
    harness.widget().tree().setRoot(owner.view());
    harness.settle();
    EXPECT_EQ(field.cursorPosition(), 2) << "an equal text reset the caret";
    // The counterpart: a text that differs must replace what the line edit holds.
    owner.text = "changed";
    harness.widget().tree().setRoot(owner.view());
    harness.settle();
    harness.widget().layoutIfNeeded();
    EXPECT_EQ(field.text().toStdString(), "changed");

    // Tab left by the owner moves the focus on, as any field's Tab does.
    press(Qt::Key_Tab, {}, 15);
    harness.settle();
    EXPECT_NE(QApplication::focusWidget(), &field);
    // The command was reported even though the owner did not consume it.
    EXPECT_EQ(owner.commands.back(), KeyCommand{.kind = Kind::tab});
}

TEST(CommandTextFieldTest, TheFocusRequestActsOncePerTurnToTrueAndLongTextIsCutAtTheEnd)
{
    Owner owner{.text = "a name much longer than the field"};
    WidgetHarness harness(owner.view(), {200, 80});
    harness.settle();
    QLineEdit& field = lineEdit(harness);
    EXPECT_EQ(QApplication::focusWidget(), &field);

    // A click elsewhere holds while the request stays on.
    harness.click(harness.dump().find("other").frame.origin);
    // isFocused is still true in this new view. A field that acted on the value instead of its
    // change would take the focus back here, and on every other rebuild.
    harness.widget().tree().setRoot(owner.view());
    harness.settle();
    EXPECT_NE(QApplication::focusWidget(), &field);
    // With the focus elsewhere the field shows its shortened text, which must keep the beginning
    // and lose the end.
    const std::string shown = harness.dump().text();
    EXPECT_NE(shown.find("a name"), std::string::npos) << "the start shows while not editing: " << shown;

    // The false value needs its own rebuild. If the flag were set back to true before setRoot(),
    // the field would see true followed by true and no new request.
    owner.isFocused = false;
    harness.widget().tree().setRoot(owner.view());
    harness.settle();
    owner.isFocused = true;
    harness.widget().tree().setRoot(owner.view());
    harness.settle();
    EXPECT_EQ(QApplication::focusWidget(), &field);

    // A click into the field reports the focus, as a request does.
    harness.click(harness.dump().find("other").frame.origin);
    // The focus requests above may have been counted already, so only the difference is checked.
    const int before = owner.focusings;
    QTest::mouseClick(&field, Qt::LeftButton);
    harness.settle();
    EXPECT_EQ(owner.focusings, before + 1);
}

} // namespace
} // namespace tavlo::ui
