// The hosted text field: the binding changes only on edits and input-method commits, never on a
// composition; Qt's focus follows the focused binding and select-all its request counter; a long
// text not being edited shows its end; the field is made once per identity and goes with its view.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// The text a field is bound to, with every write it receives.
struct Model {
    std::string text;
    std::vector<std::string> writes;
    // The composition's text at each change; an empty string marks its end.
    std::vector<std::string> marked;
    // Bound both ways: tests set it to move the focus, and the field writes it when the user does.
    bool focused = false;

    // Builds the view anew from the current state. The closures capture this object's address, so
    // the model has to outlive the harness and stay where it is. The tests always pass the same
    // structure, which lets an update find the existing field again.
    View field(int selectAllRequest = 0)
    {
        return VStack({TextField({.text = {[this] { return text; },
                                           [this](std::string edited) {
                                               // Recorded before the move below empties the string.
                                               writes.push_back(edited);
                                               text = std::move(edited);
                                           }},
                                  .placeholder = "Search",
                                  .selectAllRequest = selectAllRequest,
                                  .onMarkedTextChange = [this](const std::string& composing) { marked.push_back(composing); }})
                           .focused({[this] { return focused; }, [this](bool now) { focused = now; }})
                           .testTag("field")
                           .frame(FixedFrame{160, 24}),
                       Text("below")});
    }
};

// The reference holds while the same field stays in the tree. A missing field throws, so the test
// ends with a reason and not with a crash.
QLineEdit& fieldOf(WidgetHarness& harness)
{
    auto* field = harness.widget().findChild<QLineEdit*>();
    if (field == nullptr)
        throw std::runtime_error("the view widget hosts no field");
    return *field;
}

TEST(TextFieldTest, APreeditChangesNothingBoundAndOnlyTheCommitWritesOnce)
{
    Model model{.text = "tav", .focused = true};
    WidgetHarness harness(model.field(), {200, 60});
    QLineEdit& field = fieldOf(harness);
    // The focused binding has taken effect as soon as the harness is built, with no further turn
    // of the loop. Input method events only make sense for a focused field, so the test stops here
    // otherwise.
    ASSERT_EQ(QApplication::focusWidget(), &field);

    QInputMethodEvent composing("lo", {});
    QApplication::sendEvent(&field, &composing);
    harness.settle();
    EXPECT_TRUE(model.writes.empty());
    EXPECT_EQ(model.marked, std::vector<std::string>{"lo"});
    // Qt keeps the preedit out of a line edit's text, so the field still reports what the model
    // holds.
    EXPECT_EQ(field.text().toStdString(), "tav");

    // A model change while the input method composes leaves the field alone.
    model.text = "other";
    harness.widget().tree().setRoot(model.field());
    harness.settle();
    harness.widget().layoutIfNeeded();
    EXPECT_EQ(field.text().toStdString(), "tav");
    // The model is set back to the field's own text, so the commit below makes "tavlo" and is the
    // only write.
    model.text = "tav";

    // The empty preedit ends the composition and the commit string is inserted in the same event.
    // The end is heard as an empty marked text, the insertion as one write.
    QInputMethodEvent committed;
    committed.setCommitString("lo");
    QApplication::sendEvent(&field, &committed);
    harness.settle();
    EXPECT_EQ(model.writes, std::vector<std::string>{"tavlo"});
    EXPECT_EQ(model.marked, (std::vector<std::string>{"lo", ""}));
}

TEST(TextFieldTest, ANewBoundTextReachesTheFieldWithTheCaretAtItsEnd)
{
    Model model{.text = "type:", .focused = true};
    WidgetHarness harness(model.field(), {200, 60});
    // The model changes without any input, as when a suggestion is applied, while the field has
    // the focus.
    model.text = "image ";
    harness.widget().tree().setRoot(model.field());
    harness.widget().layoutIfNeeded();
    QLineEdit& field = fieldOf(harness);
    EXPECT_EQ(field.text().toStdString(), "image ");
    // 6 is the length of "image " with its trailing space: the caret goes behind the new text and
    // does not stay at its old place.
    EXPECT_EQ(field.cursorPosition(), 6);
    EXPECT_TRUE(model.writes.empty()) << "a text set from the model is no edit";
}

TEST(TextFieldTest, QtFocusFollowsTheFocusedBindingBothWaysAndSelectAllFollowsItsCounter)
{
    Model model{.text = "screenshots"};
    WidgetHarness harness(model.field(), {200, 60});
    QLineEdit& field = fieldOf(harness);
    EXPECT_NE(QApplication::focusWidget(), &field) << "a field nobody asks to focus stays unfocused";

    // Applies one state as an app update would: model first, then a new tree and its layout.
    // Settling comes last, so that focus changes started by the update are finished before the
    // checks.
    auto show = [&](bool focused, int selectAll) {
        model.focused = focused;
        harness.widget().tree().setRoot(model.field(selectAll));
        harness.widget().layoutIfNeeded();
        harness.settle();
    };
    show(true, 0);
    EXPECT_EQ(QApplication::focusWidget(), &field);
    // "screenshots" has 11 letters. Focus given through the binding puts the caret at the end and
    // selects nothing; selecting is left to the counter.
    EXPECT_EQ(field.cursorPosition(), 11);
    EXPECT_FALSE(field.hasSelectedText());

    show(false, 0);
    EXPECT_NE(QApplication::focusWidget(), &field) << "the binding turning false takes the focus away";
    // Now the other direction: the model still says unfocused, and the click has to change it.
    QTest::mouseClick(&field, Qt::LeftButton);
    harness.settle();
    EXPECT_TRUE(model.focused) << "a click in the field focuses its view and writes the binding";

    // The click has already made the binding true, so the counter going from 0 to 1 is the only
    // news in this update, and it alone selects the text.
    show(true, 1);
    EXPECT_EQ(field.selectedText().toStdString(), "screenshots");
}

TEST(TextFieldTest, ALongTextShowsItsEndWhileTheFieldIsNotEdited)
{
    Model model{.text = "/home/someone/Documents/Projects/Tavlo/notes/quarterly-report-final.txt"};
    WidgetHarness harness(model.field(), {200, 60});
    // The path is much wider than the 160 point field. The dump reports the text as drawn,
    // shortened at its start so that the file name stays readable.
    std::string shown = harness.dump().find("field").text->text;
    EXPECT_TRUE(shown.starts_with("…")) << shown;
    EXPECT_TRUE(shown.ends_with("report-final.txt")) << shown;
    EXPECT_TRUE(harness.dump().find("field").text->truncated);

    // Only the focus changes here, not the text, so any difference in what is shown comes from
    // editing having begun.
    model.focused = true;
    harness.widget().tree().setRoot(model.field());
    harness.widget().layoutIfNeeded();
    EXPECT_EQ(harness.dump().find("field").text->text, model.text) << "while editing the field shows all of it";
}

TEST(TextFieldTest, TheWidgetIsMadeOncePerIdentityAndGoesWithItsView)
{
    Model model;
    WidgetHarness harness(model.field(), {200, 60});
    // A QPointer turns null when its widget is destroyed, which makes the last check possible; a
    // plain pointer would be left dangling.
    QPointer<QLineEdit> field = &fieldOf(harness);
    model.text = "changed";
    harness.widget().tree().setRoot(model.field());
    harness.widget().layoutIfNeeded();
    // The same address means the update changed the existing widget, which is what keeps its
    // caret, focus and undo history.
    EXPECT_EQ(&fieldOf(harness), field.data());
    EXPECT_EQ(field->text().toStdString(), "changed");

    // No turn of the event loop comes before the next check, so the widget has to be gone by the
    // time setRoot returns, not at some later deletion.
    harness.widget().tree().setRoot(Text("no field"));
    EXPECT_TRUE(field.isNull());
}

TEST(TextFieldTest, AFocusRequestFocusesOnceWithTheCaretAtTheEnd)
{
    std::string text = "invoice";
    // The request is a plain number going in, with nothing written back, unlike the focused
    // binding. The field has to remember which number it last acted on.
    auto view = [&](std::int64_t request) {
        return VStack(
            {TextField({.text = {[&] { return text; }, [&](std::string edited) { text = std::move(edited); }}, .focusRequest = request})
                 .frame(FixedFrame{160, 24}),
             Text("below")});
    };
    WidgetHarness harness(view(0), {200, 60});
    QLineEdit& field = fieldOf(harness);
    harness.settle();
    // The request here is 0, so zero is a request like any other and does not mean that none was
    // made.
    EXPECT_EQ(QApplication::focusWidget(), &field) << "a new field acts on its first request";
    EXPECT_EQ(field.cursorPosition(), 7);

    // The caret is moved off the end on purpose: acting on request 0 a second time would send it
    // back to 7.
    field.setCursorPosition(2);
    harness.widget().tree().setRoot(view(0));
    harness.widget().layoutIfNeeded();
    harness.settle();
    EXPECT_EQ(field.cursorPosition(), 2) << "a request it acted on already does nothing";

    field.clearFocus();
    // The number goes from 0 straight to 2, as if raised twice between updates. What counts is
    // that it differs from the last one, not by how much.
    harness.widget().tree().setRoot(view(2));
    harness.widget().layoutIfNeeded();
    harness.settle();
    EXPECT_TRUE(field.hasFocus()) << "two raises before an update act once";
    EXPECT_EQ(field.cursorPosition(), 7);
}

// Qt draws a line edit's caret in the text's colour; the field's is the accent's, and only while
// it has the focus.
TEST(TextFieldTest, TheCaretIsDrawnInTheAccentColourWhileTheFieldHasTheFocus)
{
    Model model{.text = "x"};
    EnvironmentValues environment = EnvironmentValues().with(env::accentColor, Color{1, 0, 0, 1});
    WidgetHarness harness(model.field(), {200, 60}, environment);
    QLineEdit& field = fieldOf(harness);
    // Counts the pixels that are exactly red, so blended edges do not count. Nothing else in the
    // field is drawn in that colour, which makes any hit part of the caret.
    auto accentPixels = [&] {
        QImage drawn = field.grab().toImage();
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                count += drawn.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        return count;
    };
    harness.settle();
    EXPECT_EQ(accentPixels(), 0) << "no caret without the focus";

    // Activating the window comes before the focus, because a widget has Qt's focus only in the
    // active window.
    harness.widget().window()->activateWindow();
    field.setFocus(Qt::OtherFocusReason);
    // Position 1 is behind the only letter, so the caret is not drawn on top of it.
    field.setCursorPosition(1);
    harness.settle();
    QImage drawn = field.grab().toImage();
    QRect caret = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Qt reports a line edit's cursor rectangle with a margin around the caret, so the drawn line
    // lies 5 pixels in from the left edge.
    EXPECT_EQ(drawn.pixelColor(caret.x() + 5, caret.center().y()), QColor(Qt::red)) << "the caret after the text";
    // More than ten pixels show a whole line drawn in the accent colour, not a stray dot.
    EXPECT_GT(accentPixels(), 10);
}

TEST(TextFieldTest, EditingBeginsAndEndsOncePerStretchAndReturnSubmitsUnlessComposing)
{
    std::string text = "note";
    std::vector<std::string> heard;
    // The tag is captured by value because it is a parameter and is gone when the lambda returns,
    // while the callbacks run much later. The text and the record are captured by reference and
    // outlive the harness.
    auto field = [&](std::string tag) {
        return TextField({.text = {[&] { return text; }, [&](std::string edited) { text = std::move(edited); }},
                          .onSubmit = [&heard, tag] { heard.push_back(tag + " submit"); },
                          .onEditingBegan = [&heard, tag] { heard.push_back(tag + " began"); },
                          .onEditingEnded = [&heard, tag] { heard.push_back(tag + " ended"); }})
            .frame(FixedFrame{160, 24});
    };
    WidgetHarness harness(VStack({field("title"), field("note")}), {200, 80});
    // The fields are told apart by their order among the widget's children, title first; the
    // expected record would not match if they came the other way round.
    auto fields = harness.widget().findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 2);
    QLineEdit& title = *fields[0];
    QLineEdit& note = *fields[1];

    // Return submits but leaves the field in editing, so the title's end is heard only when the
    // click moves the focus to the note. That end comes before the note's beginning. Key_Enter is
    // the keypad's key and submits as well.
    QTest::mouseClick(&title, Qt::LeftButton);
    QTest::keyClick(&title, Qt::Key_Return);
    QTest::mouseClick(&note, Qt::LeftButton);
    QTest::keyClick(&note, Qt::Key_Enter);
    harness.settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"title began", "title submit", "title ended", "note began", "note submit"}));

    heard.clear();
    // A focus change with this reason means that the window was left or returned to. The field
    // itself stays the one being edited, so neither event may end or begin a stretch.
    QFocusEvent windowLeft(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&note, &windowLeft);
    QFocusEvent windowBack(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&note, &windowBack);
    // While the preedit is not empty, Return belongs to the input method, which uses it to accept
    // the composition.
    QInputMethodEvent composing("ş", {});
    QApplication::sendEvent(&note, &composing);
    QTest::keyClick(&note, Qt::Key_Return);
    EXPECT_TRUE(heard.empty()) << "window activation and a composing Return neither edit nor submit";
}

} // namespace
} // namespace tavlo::ui
