// Keys: Qt's key events in the design's terms, and the window's key handlers seeing each press
// before the focused field, consuming some and leaving the rest to it, and leaving every key to a
// field while an input method composes in it.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/KeyPress.h"
#include "Platform/UI/QtKeyPress.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/TextField.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

TEST(KeyPressTest, QtKeyEventsReadAsTheDesignsKeysAndModifiers)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        KeyPress expected;
    };
    using Key = KeyPress::Key;
    const std::vector<Case> cases{
        {"Ctrl+K is command and k, typing nothing", Qt::Key_K, Qt::ControlModifier, "\x0b", {.key = Key::character, .character = "k", .modifiers = EventModifiers::command}},
        {"Super+Ctrl+V is control and command", Qt::Key_V, Qt::MetaModifier | Qt::ControlModifier, "\x16",
         {.key = Key::character, .character = "v", .modifiers = EventModifiers::control | EventModifiers::command}},
        {"Shift+K is k with shift, typing K", Qt::Key_K, Qt::ShiftModifier, "K", {.key = Key::character, .character = "k", .modifiers = EventModifiers::shift, .text = "K"}},
        {"Shift+/ is the question mark", Qt::Key_Question, Qt::ShiftModifier, "?", {.key = Key::character, .character = "?", .modifiers = EventModifiers::shift, .text = "?"}},
        {"Alt+Q is option", Qt::Key_Q, Qt::AltModifier, "q", {.key = Key::character, .character = "q", .modifiers = EventModifiers::option, .text = "q"}},
        {"a keypad digit says so", Qt::Key_1, Qt::KeypadModifier, "1", {.key = Key::character, .character = "1", .text = "1", .isKeypad = true}},
        {"Enter types nothing", Qt::Key_Return, {}, "\r", {.key = Key::enter}},
        {"keypad Enter is Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {.key = Key::enter, .isKeypad = true}},
        {"Space types a space", Qt::Key_Space, {}, " ", {.key = Key::space, .text = " "}},
        {"Backspace", Qt::Key_Backspace, {}, "\b", {.key = Key::backspace}},
        {"Delete", Qt::Key_Delete, {}, "\x7f", {.key = Key::delete_}},
        {"Esc", Qt::Key_Escape, {}, "\x1b", {.key = Key::escape}},
        {"Shift+Tab is Tab with shift", Qt::Key_Backtab, Qt::ShiftModifier, "", {.key = Key::tab, .modifiers = EventModifiers::shift}},
        {"an arrow", Qt::Key_Down, {}, "", {.key = Key::down}},
        {"a function key is another key", Qt::Key_F5, {}, "", {.key = Key::other}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QKeyEvent event(QEvent::KeyPress, testCase.key, testCase.modifiers, 46, 0, 0, QString::fromUtf8(testCase.text));
        KeyPress expected = testCase.expected;
        expected.nativeKeyCode = 46;
        EXPECT_EQ(keyPressFromQt(event), expected);
    }
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(keyPressFromQt(control), std::nullopt) << "a modifier key alone is no press";
}

TEST(KeyPressTest, ModifierKeysGoingDownAndUpChangeTheHeldSet)
{
    QKeyEvent controlDown(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(modifierKeysAfter(controlDown), EventModifiers(EventModifiers::command));
    QKeyEvent superDown(QEvent::KeyPress, Qt::Key_Meta, Qt::ControlModifier);
    EXPECT_EQ(modifierKeysAfter(superDown), EventModifiers::command | EventModifiers::control);
    QKeyEvent controlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier | Qt::MetaModifier);
    EXPECT_EQ(modifierKeysAfter(controlUp), EventModifiers(EventModifiers::control));
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "a");
    EXPECT_EQ(modifierKeysAfter(letter), std::nullopt);
}

// A window with a focused text field and a key handler that records every press it is offered
// and consumes Ctrl+K and plain x.
struct KeyWindow {
    std::string text;
    std::vector<KeyPress> offered;
    std::vector<EventModifiers> held;
    std::optional<WidgetHarness> harness;

    KeyWindow()
    {
        View field = TextField({.text = {[this] { return text; }, [this](std::string edited) { text = std::move(edited); }}, .focusRequest = 0});
        View root = VStack({field.frame(FixedFrame{200, 24})})
                        .onKeyPress([this](const KeyPress& press) {
                            offered.push_back(press);
                            return (press.character == "k" && press.modifiers == EventModifiers::command) || (press.character == "x" && press.modifiers.isEmpty());
                        })
                        .onModifierKeysChange([this](EventModifiers modifiers) { held.push_back(modifiers); });
        harness.emplace(root, Size{200, 40});
    }

    QLineEdit& field() { return *harness->widget().findChild<QLineEdit*>(); }

    void type(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        harness->settle();
    }
};

TEST(KeyHandlerTest, TheWindowHandlerSeesKeysBeforeTheFocusedFieldAndConsumedOnesNeverReachIt)
{
    KeyWindow window;
    ASSERT_EQ(QApplication::focusWidget(), &window.field());
    window.type(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(window.offered.size(), 1u);
    EXPECT_EQ(window.offered[0].character, "k");
    EXPECT_EQ(window.offered[0].modifiers, EventModifiers(EventModifiers::command));

    window.type(Qt::Key_A);
    window.type(Qt::Key_X);
    window.type(Qt::Key_B);
    EXPECT_EQ(window.text, "ab") << "x was consumed, a and b went on to the field";
    EXPECT_EQ(window.field().text().toStdString(), "ab");

    window.type(Qt::Key_V, Qt::MetaModifier | Qt::ControlModifier);
    EXPECT_EQ(window.offered.back().modifiers, EventModifiers::control | EventModifiers::command);
}

TEST(KeyHandlerTest, ModifierKeysReachTheHandlersAsTheHeldSet)
{
    KeyWindow window;
    // Sent one by one: QTest would press the modifiers of each event first.
    auto send = [](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    send(QEvent::KeyPress, Qt::Key_Control, {});
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier);
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    window.harness->settle();
    std::vector<EventModifiers> expected{EventModifiers::command, EventModifiers::command | EventModifiers::shift, EventModifiers::shift, {}};
    EXPECT_EQ(window.held, expected);
    EXPECT_TRUE(window.offered.empty());
}

TEST(KeyHandlerTest, WhileAnInputMethodComposesEveryKeyGoesToTheField)
{
    KeyWindow window;
    QInputMethodEvent composing("k", {});
    QApplication::sendEvent(&window.field(), &composing);
    window.type(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(window.offered.empty());

    QInputMethodEvent committed;
    committed.setCommitString("か");
    QApplication::sendEvent(&window.field(), &committed);
    window.type(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(window.offered.size(), 1u);
}

} // namespace
} // namespace tavlo::ui
