// Button shortcuts and exit commands on the key's way through a window: Ctrl chords before the
// focused view, Enter and Esc after it; disabled buttons and content behind a modal presentation
// take nothing; Esc and Ctrl+. reaching a container run its exit command.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Input/ExitCommand.h"
#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/Controls/ModalPresentation.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "Platform/UI/Layout/ZStack.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// A form: a focused field whose own handler takes F, a Save button on Enter, Cancel on Esc, a
// Ctrl+S chord, an exit command around it all, and optionally a sheet in front.
struct Form {
    std::string text;
    // Buttons, the field's handler and the exit command all log here in the order they run, so one
    // comparison shows both who took a key and that nobody else did.
    std::vector<std::string> fired;
    // This flag and withSheet are read when root() builds the tree, so they must be set before
    // that. fieldTakesEnter is read at each press.
    bool saveDisabled = false;
    bool withSheet = false;
    bool fieldTakesEnter = false;

    // The action captures this form and a copy of the name. Without a shortcut the plain button is
    // returned.
    View button(std::string name, std::optional<KeyboardShortcut> shortcut)
    {
        View made = Button(name, [this, name] { fired.push_back(name); });
        return shortcut ? made.modifier(*shortcut) : made;
    }

    View root()
    {
        View field = TextField({.text = {[this] { return text; }, [this](std::string edited) { text = std::move(edited); }}})
                         .onKeyPress([this](const KeyPress& press) {
                             // The field would take Ctrl+S if asked. A run that logs "chord" and
                             // no "field" therefore proves that the chord came before the focused
                             // view.
                             bool takes = (press.key == KeyPress::Key::character && press.character == "s"
                                           && press.modifiers == EventModifiers::ctrl)
                                 || (fieldTakesEnter && press.key == KeyPress::Key::enter);
                             if (takes)
                                 fired.push_back("field");
                             return takes;
                         })
                         .focused(Binding<bool>::constant(true))
                         .frame(FixedFrame{200, 24});
        // Disabling wraps the button with its shortcut, so a disabled Save must let Enter pass as
        // well as ignore clicks.
        View form = VStack({field, button("save", KeyboardShortcut::defaultAction()).disabled(saveDisabled),
                            button("cancel", KeyboardShortcut::cancelAction()),
                            button("chord", KeyboardShortcut{KeyPress::Key::character, "s", EventModifiers::ctrl})})
                        .modifier(OnExitCommand{[this] { fired.push_back("exit"); }});
        if (!withSheet)
            return form;
        // The sheet has a cancel button but no default one. Enter therefore finds no taker while
        // it is in front, though the form behind it has a Save button.
        View sheet = VStack({button("sheet cancel", KeyboardShortcut::cancelAction())}).modifier(ModalPresentation{});
        return ZStack({form, sheet});
    }
};

TEST(KeyboardShortcutTest, ShortcutsFireAroundTheFocusedViewAndOnlyInsideTheFrontModal)
{
    struct Case {
        const char* name;
        Form form;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> fired;
    };
    // Esc has two possible takers in the plain form, the Cancel button and the exit command, and
    // the button wins. Ctrl+. matches no button, so it gets as far as the exit command.
    const std::vector<Case> cases{
        {"Enter presses the default button", {}, Qt::Key_Return, {}, {"save"}},
        {"keypad Enter too", {}, Qt::Key_Enter, Qt::KeypadModifier, {"save"}},
        {"Esc presses Cancel before any exit command", {}, Qt::Key_Escape, {}, {"cancel"}},
        {"a Ctrl chord fires before the focused view's handler", {}, Qt::Key_S, Qt::ControlModifier, {"chord"}},
        {"Enter the focused view consumes presses nothing", {.fieldTakesEnter = true}, Qt::Key_Return, {}, {"field"}},
        {"a disabled default button takes no Enter", {.saveDisabled = true}, Qt::Key_Return, {}, {}},
        {"behind a sheet only the sheet's Esc is live", {.withSheet = true}, Qt::Key_Escape, {}, {"sheet cancel"}},
        {"behind a sheet the content's Enter is dead", {.withSheet = true}, Qt::Key_Return, {}, {}},
        {"Ctrl+. reaching the container runs its exit command", {}, Qt::Key_Period, Qt::ControlModifier, {"exit"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The copy has to exist before root() is called, because the views keep a pointer to the
        // form they were built from. Their log entries then land in this copy and the table stays
        // unchanged.
        Form form = testCase.form;
        WidgetHarness harness(form.root(), {300, 200});
        // The field must have taken the focus: keyClick needs a widget to send to, and the
        // "before" and "after" of the cases refer to that focused view.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(testCase.key), testCase.modifiers);
        harness.settle();
        EXPECT_EQ(form.fired, testCase.fired);
    }
}

TEST(KeyboardShortcutTest, ASheetAndItsShortcutsThatCameLaterTakeTheKeys)
{
    // Key routing walks only the parts of the tree that have shown shortcuts or sheets; one that
    // arrives with a later evaluation must be found all the same.
    Form form;
    // The form's own withSheet stays false; the sheet is added beside the form here. An empty View
    // fills its place at first, so both trees have two children in the ZStack.
    const auto root = [&](bool withSheet) {
        View sheet = VStack({form.button("sheet cancel", KeyboardShortcut::cancelAction())}).modifier(ModalPresentation{});
        return ZStack({form.root(), withSheet ? sheet : View()});
    };
    WidgetHarness harness(root(false), {300, 200});
    // Replaces the root of a live tree, so the sheet and its shortcut are new to a window that has
    // already been shown without them.
    harness.widget().tree().setRoot(root(true));
    harness.settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    harness.settle();
    // Two keys but one entry: Esc reached the sheet's button and not the form's Cancel, and Enter
    // did not reach the Save button behind the sheet.
    EXPECT_EQ(form.fired, std::vector<std::string>{"sheet cancel"});
}

TEST(KeyboardShortcutTest, EscWithoutACancelButtonRunsTheNearestExitCommandAndAMonitorStillComesFirst)
{
    std::vector<std::string> fired;
    // The monitor captures this by reference and reads it at each press, so a later change takes
    // effect on the next key.
    bool monitorTakesEsc = false;
    auto root = [&] {
        View field =
            TextField({.text = Binding<std::string>::constant("")}).focused(Binding<bool>::constant(true)).frame(FixedFrame{200, 24});
        // Two exit commands are nested around the field. The expected single "inner" shows that
        // the nearest one ends the route and the outer one does not run as well.
        return VStack({VStack({field}).modifier(OnExitCommand{[&] { fired.push_back("inner"); }})})
            .modifier(OnExitCommand{[&] { fired.push_back("outer"); }})
            .onKeyMonitor([&](const KeyPress& press) {
                if (!monitorTakesEsc || press.key != KeyPress::Key::escape)
                    return false;
                fired.push_back("monitor");
                return true;
            });
    };
    WidgetHarness harness(root(), {300, 100});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    harness.settle();
    EXPECT_EQ(fired, std::vector<std::string>{"inner"});

    monitorTakesEsc = true;
    harness.widget().tree().setRoot(root());
    harness.settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    harness.settle();
    // The log is not cleared in between, so "inner" is from the first Esc. The second one adds
    // "monitor" alone, which shows that a consumed Esc reaches neither exit command.
    EXPECT_EQ(fired, (std::vector<std::string>{"inner", "monitor"}));
}

} // namespace
} // namespace tavlo::ui
