// Keys: Qt's key events in the design's terms; a press going to the window's monitor, then along
// the focus chain, then to the window's key map and the focused field, each step consuming some;
// section keys moving the focus with Qt's focus following; and every key left to a field while an
// input method composes.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Input/ExitCommand.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Input/QtKeyPress.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "Platform/UI/Windows/WindowHandle.h"
#include "Platform/UI/Input/WindowKeys.h"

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
        // Leaves out nativeKeyCode, which the loop fills in with the same value for each case.
        KeyPress expected;
    };
    using Key = KeyPress::Key;
    // Qt supplies text for more keys than those that type something. Control characters such as
    // "\r", "\b" or the "\x0b" of Ctrl+K are expected to vanish from the press, while the space
    // and printable characters stay. The character is lower case even with Shift: Shift+K gives
    // character "k" and text "K".
    const std::vector<Case> cases{
        {"Ctrl+K is command and k, typing nothing",
         Qt::Key_K,
         Qt::ControlModifier,
         "\x0b",
         {.key = Key::character, .character = "k", .modifiers = EventModifiers::ctrl}},
        {"Super+Ctrl+V is control and command",
         Qt::Key_V,
         Qt::MetaModifier | Qt::ControlModifier,
         "\x16",
         {.key = Key::character, .character = "v", .modifiers = EventModifiers::super | EventModifiers::ctrl}},
        {"Shift+K is k with shift, typing K",
         Qt::Key_K,
         Qt::ShiftModifier,
         "K",
         {.key = Key::character, .character = "k", .modifiers = EventModifiers::shift, .text = "K"}},
        {"Shift+/ is the question mark",
         Qt::Key_Question,
         Qt::ShiftModifier,
         "?",
         {.key = Key::character, .character = "?", .modifiers = EventModifiers::shift, .text = "?"}},
        {"Alt+Q is option",
         Qt::Key_Q,
         Qt::AltModifier,
         "q",
         {.key = Key::character, .character = "q", .modifiers = EventModifiers::alt, .text = "q"}},
        {"a keypad digit says so",
         Qt::Key_1,
         Qt::KeypadModifier,
         "1",
         {.key = Key::character, .character = "1", .text = "1", .isKeypad = true}},
        {"Enter types nothing", Qt::Key_Return, {}, "\r", {.key = Key::enter}},
        {"keypad Enter is Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {.key = Key::enter, .isKeypad = true}},
        {"Space types a space", Qt::Key_Space, {}, " ", {.key = Key::space, .text = " "}},
        {"Backspace", Qt::Key_Backspace, {}, "\b", {.key = Key::backspace}},
        {"Delete", Qt::Key_Delete, {}, "\x7f", {.key = Key::delete_}},
        {"Esc", Qt::Key_Escape, {}, "\x1b", {.key = Key::escape}},
        {"Shift+Tab is Tab with shift", Qt::Key_Backtab, Qt::ShiftModifier, "", {.key = Key::tab, .modifiers = EventModifiers::shift}},
        {"an arrow", Qt::Key_Down, {}, "", {.key = Key::down}},
        {"a function key is another key with its number", Qt::Key_F5, {}, "", {.key = Key::other, .functionKey = 5}},
        {"Shift+F6 is function key 6 with shift",
         Qt::Key_F6,
         Qt::ShiftModifier,
         "",
         {.key = Key::other, .modifiers = EventModifiers::shift, .functionKey = 6}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The 46 is the native scan code argument. It has to come through unchanged as
        // nativeKeyCode, with no offset taken off.
        QKeyEvent event(QEvent::KeyPress, testCase.key, testCase.modifiers, 46, 0, 0, QString::fromUtf8(testCase.text));
        KeyPress expected = testCase.expected;
        expected.nativeKeyCode = 46;
        EXPECT_EQ(keyPressFromQt(event), expected);
    }
    // The result is an optional, and an empty one tells the caller that there is no press to
    // route. Changes of the held modifiers are read by modifierKeysAfter instead.
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(keyPressFromQt(control), std::nullopt) << "a modifier key alone is no press";
}

TEST(KeyPressTest, ModifierKeysGoingDownAndUpChangeTheHeldSet)
{
    // The modifiers of a key event that presses a modifier do not yet include that key, so the
    // function has to add it: nothing held plus Control gives ctrl.
    QKeyEvent controlDown(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(modifierKeysAfter(controlDown), EventModifiers(EventModifiers::ctrl));
    // Control is already held and Meta goes down, so the result joins the event's modifiers with
    // the new key: ctrl | super.
    QKeyEvent superDown(QEvent::KeyPress, Qt::Key_Meta, Qt::ControlModifier);
    EXPECT_EQ(modifierKeysAfter(superDown), EventModifiers::ctrl | EventModifiers::super);
    // On release the event still lists the key that goes up, so it has to be taken out: Control
    // and Meta minus Control leaves super.
    QKeyEvent controlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier | Qt::MetaModifier);
    EXPECT_EQ(modifierKeysAfter(controlUp), EventModifiers(EventModifiers::super));
    // A letter yields nullopt even though Control is held. This means "no change", which differs
    // from an empty set, the result when the last modifier goes up.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "a");
    EXPECT_EQ(modifierKeysAfter(letter), std::nullopt);
}

// A window with a focused text field in one focus section and a button in another. A monitor
// consumes Ctrl+K and m, the field's own key handler f, and a handler above it a; each records
// what it is offered, and two views hear the held modifiers.
struct KeyWindow {
    std::string text;
    // Names are added in the order in which handlers are asked, including those that decline, so
    // the vector shows the route of a press and where it stopped.
    std::vector<std::string> offered;
    std::vector<KeyPress> monitored;
    std::vector<EventModifiers> held;
    std::vector<EventModifiers> heldByField;
    // Optional, so that it can be built at the end of the constructor, once the views exist. As
    // the last member it is destroyed first, while the vectors its handlers write to are still
    // alive. Those handlers hold `this`, so a KeyWindow must not be copied or moved.
    std::optional<WidgetHarness> harness;

    KeyWindow()
    {
        // Makes a handler that logs its name before it decides, so a declined press leaves a trace
        // too. The name and character are copied into the returned lambda because the parameters
        // are gone by the time a key arrives.
        auto consuming = [this](std::string name, std::string character) {
            return [this, name, character](const KeyPress& press) {
                offered.push_back(name);
                // A held modifier makes the handler decline: "a" is consumed, Ctrl+A is passed on.
                return press.character == character && press.modifiers.isEmpty();
            };
        };
        // The field reads and writes `text` through this pair of functions, so a typed character
        // appears in the member only after the setter has run.
        View field = TextField({.text = {[this] { return text; }, [this](std::string edited) { text = std::move(edited); }}})
                         .onKeyPress(consuming("field", "f"))
                         .onModifierKeysChange([this](EventModifiers, EventModifiers modifiers) { heldByField.push_back(modifiers); })
                         .focused(Binding<bool>::constant(true))
                         .frame(FixedFrame{200, 24});
        // A focusable text stands in for the button, which gives the second section something to
        // focus. The tag lets a test find it in the harness dump.
        View button = Text("Clear").frame(FixedFrame{200, 16}).focusable().testTag("clear");
        // The "ancestor" handler sits on a stack around the field alone, inside the first focus
        // section. The button is outside it, and the monitor is on the root above both sections.
        View root = VStack({VStack({field}).onKeyPress(consuming("ancestor", "a")).focusSection(), button.focusSection()})
                        .onKeyMonitor([this](const KeyPress& press) {
                            offered.push_back("monitor");
                            monitored.push_back(press);
                            // Ctrl+K has to match exactly, with no further modifier, and plain m
                            // likewise. Other presses are recorded and passed on.
                            return (press.character == "k" && press.modifiers == EventModifiers::ctrl)
                                || (press.character == "m" && press.modifiers.isEmpty());
                        })
                        .onModifierKeysChange([this](EventModifiers, EventModifiers modifiers) { held.push_back(modifiers); });
        harness.emplace(root, Size{200, 60});
    }

    // Relies on the tree holding exactly one line edit; the result of the search is dereferenced
    // without a check.
    QLineEdit& field() { return *harness->widget().findChild<QLineEdit*>(); }

    void type(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // The target is looked up for each key, so after a section change the next key goes to the
        // newly focused widget. Something in the application must hold the focus.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        harness->settle();
    }
};

TEST(KeyHandlerTest, APressGoesToTheMonitorThenAlongTheFocusChainThenToTheFocusedField)
{
    KeyWindow window;
    // type() sends to the application's focus widget, so the expected routes hold only if the
    // field has the focus from the start.
    ASSERT_EQ(QApplication::focusWidget(), &window.field());
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> offered;
        std::string text;
    };
    const std::vector<std::string> everyone{"monitor", "field", "ancestor"};
    // All cases run in one window and the field's text is not reset between them. It stays empty
    // through the four consumed presses and becomes "b" with the last one.
    const std::vector<Case> cases{
        {"the monitor consumes m", Qt::Key_M, {}, {"monitor"}, ""},
        {"the monitor consumes Ctrl+K", Qt::Key_K, Qt::ControlModifier, {"monitor"}, ""},
        {"the focused view consumes f", Qt::Key_F, {}, {"monitor", "field"}, ""},
        {"its ancestor consumes a", Qt::Key_A, {}, everyone, ""},
        {"nobody consumes b, so the field types it", Qt::Key_B, {}, everyone, "b"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Only the route is cleared, so that each case compares its own press.
        window.offered.clear();
        window.type(testCase.key, testCase.modifiers);
        EXPECT_EQ(window.offered, testCase.offered);
        EXPECT_EQ(window.text, testCase.text);
        // Compares Qt's widget as well as the bound string, since a consumed key must not show up
        // in either.
        EXPECT_EQ(window.field().text().toStdString(), testCase.text);
    }
    // Both modifiers must arrive together. The monitor does not consume this press, but it records
    // it before deciding.
    window.type(Qt::Key_V, Qt::MetaModifier | Qt::ControlModifier);
    EXPECT_EQ(window.monitored.back().modifiers, EventModifiers::super | EventModifiers::ctrl);
}

TEST(KeyHandlerTest, AWindowsKeyMapTakesOnlyWhatTheFocusedViewsLeft)
{
    // The handlers below capture these locals by reference, so they are declared before the
    // harness and outlive it.
    std::string text;
    std::vector<std::string> offered;
    const View field = TextField({.text = {[&] { return text; }, [&](std::string edited) { text = std::move(edited); }}})
                           .onKeyPress([&](const KeyPress& press) {
                               offered.emplace_back("field");
                               return press.character == "f";
                           })
                           .focused(Binding<bool>::constant(true))
                           .frame(FixedFrame{200, 24});
    // `first` is asked before the focused view and has three answers: consume ends the route, pass
    // lets the press go on to the focus and then to afterFocus, and leaveToFocus lets it reach the
    // focus but keeps it from afterFocus.
    const WindowKeys keys{.first =
                              [&](const KeyPress& press) {
                                  offered.emplace_back("first");
                                  if (press.character == "m")
                                      return WindowKeyAnswer::consume;
                                  // The answer for l is what separates it from b: both are typed,
                                  // but only b is offered to the key map first.
                                  return press.character == "l" ? WindowKeyAnswer::leaveToFocus : WindowKeyAnswer::pass;
                              },
                          .afterFocus =
                              [&](const KeyPress& press) {
                                  offered.emplace_back("key map");
                                  // Claims Esc as well, so the Esc case proves the order: the exit
                                  // command runs and this handler is never asked.
                                  return press.character == "k" || press.key == KeyPress::Key::escape;
                              }};
    // The exit command belongs to the content and the window's keys are wrapped around it.
    WidgetHarness harness(VStack({field}).modifier(OnExitCommand{[&] { offered.emplace_back("exit"); }}).modifier(keys), Size{200, 30});
    struct Case {
        const char* name;
        int key;
        std::vector<std::string> offered;
        std::string text;
    };
    // The text carries over from case to case: it stays empty until l is typed, and b then makes
    // it "lb".
    const std::vector<Case> cases{
        {"the first turn consumes m", Qt::Key_M, {"first"}, ""},
        {"the focused view takes f before the key map", Qt::Key_F, {"first", "field"}, ""},
        {"Esc leaves through the exit command before the key map", Qt::Key_Escape, {"first", "field", "exit"}, ""},
        {"the key map takes k the focus left", Qt::Key_K, {"first", "field", "key map"}, ""},
        {"l left to the focus is typed, the key map never sees it", Qt::Key_L, {"first", "field"}, "l"},
        {"b the key map passes is typed", Qt::Key_B, {"first", "field", "key map"}, "lb"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        offered.clear();
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(testCase.key));
        harness.settle();
        EXPECT_EQ(offered, testCase.offered);
        EXPECT_EQ(text, testCase.text);
    }
}

TEST(KeyHandlerTest, AWindowHoldingTheKeyboardWithoutBeingActiveStillHearsKeysTheFieldWouldTake)
{
    KeyWindow window;
    QWidget other;
    other.show();
    other.activateWindow();
    window.harness->settle();
    // Confirms the setup: with no application focus widget, type() would have no target, so the
    // key below is sent to the field directly.
    ASSERT_EQ(QApplication::focusWidget(), nullptr) << "the application's focus is elsewhere";
    // Delivered, as the panel's grabbed keys are, to the window's own focus widget.
    QTest::keyClick(&window.field(), Qt::Key_M);
    window.harness->settle();
    // The single entry also shows that m stopped at the monitor; the handlers of the field and its
    // ancestor were not asked.
    EXPECT_EQ(window.offered, std::vector<std::string>{"monitor"});
    EXPECT_EQ(window.text, "") << "the monitor took m before the field could type it";
}

TEST(KeyHandlerTest, F6AndCtrlTabMoveTheFocusBetweenSectionsAndQtsFocusFollows)
{
    KeyWindow window;
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool fieldFocused;
    };
    // Each case starts where the previous one ended, so the order matters. With two sections, F6
    // goes from the field to the button, Shift+F6 back, and the Ctrl+Tab pair repeats the round
    // trip.
    const std::vector<Case> cases{
        {"F6", Qt::Key_F6, {}, false},
        {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, true},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        window.type(testCase.key, testCase.modifiers);
        // The monitor sees the section keys before they move the focus. F6 carries function number
        // 6, while Tab has 0.
        EXPECT_EQ(window.monitored.back().functionKey, testCase.key == Qt::Key_F6 ? 6 : 0);
        // The tree's own focus is checked here and Qt's in the next line, because the two are kept
        // separately and must agree after each move.
        EXPECT_EQ(window.harness->dump().find("clear").focused, !testCase.fieldFocused);
        EXPECT_EQ(QApplication::focusWidget() == &window.field(), testCase.fieldFocused);
    }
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
    // Each event lists the modifiers as they were before it: Control goes up while Control and
    // Shift are listed, which leaves Shift.
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier);
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    window.harness->settle();
    // The set after each of the four events: nothing plus Control, then plus Shift, then minus
    // Control, then minus Shift. The last entry is the empty set, so handlers also hear that
    // nothing is held any more.
    std::vector<EventModifiers> expected{EventModifiers::ctrl, EventModifiers::ctrl | EventModifiers::shift, EventModifiers::shift, {}};
    EXPECT_EQ(window.held, expected);
    EXPECT_EQ(window.heldByField, expected) << "every handler hears them, focused or not";
    // Modifier keys are reported through the change handlers alone and are not offered as presses
    // to the monitor or the key handlers.
    EXPECT_TRUE(window.offered.empty());
}

TEST(KeyHandlerTest, WhileAnInputMethodComposesEveryKeyGoesToTheField)
{
    KeyWindow window;
    // Preedit text without a commit string puts the field into composition.
    QInputMethodEvent composing("k", {});
    QApplication::sendEvent(&window.field(), &composing);
    // Outside composition the monitor would consume this very press, so an empty `monitored` shows
    // that it was not even asked.
    window.type(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(window.monitored.empty());

    // An input method event with empty preedit text and a commit string ends the composition,
    // after which keys take their usual route.
    QInputMethodEvent committed;
    committed.setCommitString("か");
    QApplication::sendEvent(&window.field(), &committed);
    window.type(Qt::Key_K, Qt::ControlModifier);
    // Exactly one press is recorded: the second Ctrl+K. The first one was not kept back to be
    // delivered later.
    EXPECT_EQ(window.monitored.size(), 1u);
}

TEST(KeyHandlerTest, TheWindowTakingTheKeyboardIsHeardWithItsHandle)
{
    std::vector<bool> changes;
    std::vector<WindowHandle> windows;
    // Reads the window from the environment each time its body is evaluated and appends it to the
    // vector, so the last entry is the most recent value seen.
    struct WindowReader {
        std::vector<WindowHandle>* seen;
        View body(Context& context) const
        {
            seen->push_back(context.environment(env::window));
            return Text("panel");
        }
        // Compares the pointer, not the contents of the vector, so two readers of the same vector
        // are equal however much has been recorded.
        bool operator==(const WindowReader&) const = default;
    };
    WidgetHarness harness(View(WindowReader{&windows}).onKeyWindowChange([&](bool isKey, EventModifiers) { changes.push_back(isKey); }),
                          {200, 60});
    harness.settle();
    ASSERT_FALSE(windows.empty());
    // The handle's number is the address of the top-level widget, so it identifies the window and
    // changes when the view moves to another one.
    EXPECT_EQ(windows.back(), WindowHandle{reinterpret_cast<std::uintptr_t>(harness.widget().window())});
    EXPECT_TRUE(static_cast<bool>(windows.back()));

    QWidget other;
    other.show();
    harness.settle();
    QApplication::setActiveWindow(&other);
    harness.settle();
    QApplication::setActiveWindow(harness.widget().window());
    harness.settle();
    // Showing the first window may already have reported changes, so only the last two are
    // compared. At least two must exist for `end() - 2` to be valid.
    ASSERT_GE(changes.size(), 2U);
    EXPECT_EQ(std::vector<bool>(changes.end() - 2, changes.end()), (std::vector<bool>{false, true}));

    // Declared after the harness and so destroyed before it. A QWidget deletes its children, which
    // is why the harness widget has to be detached again at the end.
    QWidget host;
    // Makes `host` the top-level window of the harness widget, so window() no longer returns the
    // widget itself.
    harness.widget().setParent(&host);
    host.show();
    harness.settle();
    EXPECT_EQ(windows.back(), WindowHandle{reinterpret_cast<std::uintptr_t>(&host)}) << "a new window, a new handle";
    // The harness owns the widget.
    harness.widget().setParent(nullptr);
}

} // namespace
} // namespace tavlo::ui
