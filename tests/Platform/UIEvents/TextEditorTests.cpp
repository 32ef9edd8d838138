// The hosted multi-line editor: what reaches its binding (preedits never, commits once), what an
// update spares (caret, selection, undo, a composition), plain-text paste, the accent caret, the
// deferred focus, and its find bar driven through the finder actions.
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Windows/Hosted.h"
#include "Platform/UI/Controls/TextEditor.h"
#include "Platform/UI/Controls/TextFindBar.h"
#include "Platform/UI/Controls/TextFinderAction.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// The model behind the editor. Its binding captures this object's address, so a draft must not be
// moved or copied once its view is made, and it has to outlive the harness.
struct Draft {
    std::string text;
    // Every write in order, so a test can tell one write from several that end in the same text.
    std::vector<std::string> writes;
    // A set value makes a new editor ask for the focus; a test that needs an unfocused editor
    // passes nullopt.
    std::optional<std::int64_t> focusRequest = 1;

    View editor()
    {
        return TextEditor({.text = {[this] { return text; },
                                    [this](std::string edited) {
                                        // Recorded before the move below empties the string.
                                        writes.push_back(edited);
                                        text = std::move(edited);
                                    }},
                           .focusRequest = focusRequest,
                           .accessibilityLabel = "Clip text"})
            .frame(FixedFrame{300, 160});
    }

    // Plays the part of an app update: the view is built again from the current text and put in
    // the same place. The hosted editor is kept, so a reference taken before the call can be used
    // after it.
    void redraw(WidgetHarness& harness)
    {
        harness.widget().tree().setRoot(editor());
        harness.settle();
        harness.widget().layoutIfNeeded();
    }
};

// The reference lasts as long as the harness keeps showing the editor. Throwing makes the test
// fail with a reason where a null pointer would crash it.
QPlainTextEdit& editorOf(WidgetHarness& harness)
{
    auto* editor = harness.widget().findChild<QPlainTextEdit*>();
    if (editor == nullptr)
        throw std::runtime_error("the view widget hosts no editor");
    return *editor;
}

TEST(TextEditorTest, TakesTheFocusOneTurnLaterAndShowsTheBoundText)
{
    Draft draft{.text = "hello\nworld"};
    WidgetHarness harness(draft.editor(), {320, 200});
    QPlainTextEdit& editor = editorOf(harness);
    EXPECT_EQ(editor.toPlainText().toStdString(), "hello\nworld");
    EXPECT_EQ(editor.accessibleName().toStdString(), "Clip text");
    // The requested focus is given in a later turn of the event loop, so the loop has to run
    // before the next check.
    harness.settle();
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_TRUE(draft.writes.empty()) << "showing the bound text is no edit";
}

TEST(TextEditorTest, APreeditLeavesTheBindingTheCommitWritesOnceAndARedrawKeepsTheComposition)
{
    Draft draft{.text = "tav"};
    WidgetHarness harness(draft.editor(), {320, 200});
    harness.settle();
    QPlainTextEdit& editor = editorOf(harness);
    // The caret goes to the end so that the committed text is appended, making "tavlo" out of
    // "tav".
    editor.moveCursor(QTextCursor::End);

    // An input method event with a preedit and no commit string: the letters are shown at the
    // caret but are not part of the document.
    QInputMethodEvent composing("lo", {});
    QApplication::sendEvent(&editor, &composing);
    harness.settle();
    EXPECT_TRUE(draft.writes.empty());
    EXPECT_TRUE(editor.property(composingProperty).toBool());

    // The bound text now differs from the editor's, which would normally replace it; the running
    // composition has to hold that back.
    draft.text = "replaced while composing";
    draft.redraw(harness);
    EXPECT_EQ(editor.toPlainText().toStdString(), "tav") << "a redraw does not overwrite the composition";
    // The model goes back to what the editor holds, so that the commit is the only change left to
    // write.
    draft.text = "tav";

    // With an empty preedit and a commit string, this one event both ends the composition and
    // inserts its text.
    QInputMethodEvent committed;
    committed.setCommitString("lo");
    QApplication::sendEvent(&editor, &committed);
    harness.settle();
    EXPECT_EQ(draft.writes, std::vector<std::string>{"tavlo"});
    EXPECT_FALSE(editor.property(composingProperty).toBool());
}

TEST(TextEditorTest, EachKeyWritesTheWholeTextAndARedrawWithThatTextSparesCaretSelectionAndUndo)
{
    Draft draft{.text = "one"};
    WidgetHarness harness(draft.editor(), {320, 200});
    harness.settle();
    QPlainTextEdit& editor = editorOf(harness);
    editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, "two");
    EXPECT_EQ(draft.writes.back(), "one\ntwo") << "Enter inserts a line break";
    // Return, t, w and o: one write for each key, each carrying the whole text.
    EXPECT_EQ(draft.writes.size(), 4U);

    // Moving from the end to the start of the line with the anchor kept selects "two". A redraw
    // that set the text again would lose this selection and the undo history.
    editor.moveCursor(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    draft.redraw(harness);
    EXPECT_EQ(editor.textCursor().selectedText().toStdString(), "two");
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    // The undo is read from the model, not from the editor, so this also shows that undoing writes
    // through the binding.
    EXPECT_EQ(draft.text, "one\n") << "the undo stack outlived the redraw (typing is one step)";

    // This text differs from the editor's and nothing is being composed, so here the redraw does
    // replace the content.
    draft.text = "loaded from the library";
    draft.redraw(harness);
    EXPECT_EQ(editor.toPlainText().toStdString(), "loaded from the library");
}

TEST(TextEditorTest, PastesPlainTextAlsoFromHTMLOnly)
{
    Draft draft;
    WidgetHarness harness(draft.editor(), {320, 200});
    harness.settle();
    QPlainTextEdit& editor = editorOf(harness);
    auto* htmlOnly = new QMimeData; // the clipboard owns it
    // No plain text is set beside the HTML, so the paste has to get its text from the markup.
    htmlOnly->setHtml("<p><b>bold</b> and <i>plain</i></p>");
    QApplication::clipboard()->setMimeData(htmlOnly);
    editor.paste();
    EXPECT_EQ(draft.text, "bold and plain");
}

TEST(TextEditorTest, DrawsTheCaretInTheAccentColour)
{
    Draft draft{.text = "x"};
    // Pure red stands out from the text and the background, so one pixel is enough to tell the
    // caret's colour.
    EnvironmentValues environment = EnvironmentValues().with(env::accentColor, Color{1, 0, 0, 1});
    WidgetHarness harness(draft.editor(), {320, 200}, environment);
    harness.settle();
    QPlainTextEdit& editor = editorOf(harness);
    editor.moveCursor(QTextCursor::End);
    // A widget has Qt's focus only in the active window, and the caret is shown with the focus.
    harness.widget().window()->activateWindow();
    harness.settle();
    // The viewport is drawn, not the whole editor, because cursorRect is given in the viewport's
    // coordinates.
    QImage drawn = editor.viewport()->grab().toImage();
    QRect caret = editor.cursorRect();
    EXPECT_EQ(drawn.pixelColor(caret.x(), caret.center().y()), QColor(Qt::red));
}

// Gives null when no bar is found, so callers first perform an action that shows it.
TextFindBar* findBarOf(WidgetHarness& harness)
{
    // The bar has no meta-object of its own, so findChild cannot cast to it.
    return dynamic_cast<TextFindBar*>(harness.widget().findChild<QWidget*>("findBar"));
}

// One finder action with the result expected from it; the name tells in a failure which one it
// was.
struct FindCase {
    const char* name;
    TextFinderAction action;
    bool performed;
};

TEST(TextEditorTest, FinderActionsActOnlyOnTheFocusedEditorAndStepNeedsASearchText)
{
    // Without a focus request the editor starts unfocused, which the first check needs.
    Draft draft{.text = "Apple pie, apple tart, APPLE juice", .focusRequest = std::nullopt};
    WidgetHarness harness(draft.editor(), {320, 200});
    harness.settle();
    QPlainTextEdit& editor = editorOf(harness);
    EXPECT_FALSE(performTextFinderAction(TextFinderAction::showFindInterface)) << "no editor has the focus";

    editor.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &editor);
    // The order counts: both steps are tried while the editor itself has the focus and no search
    // text exists, and only then does the find action open the bar and move the focus into its
    // field.
    for (const FindCase& step : {FindCase{"next without text", TextFinderAction::nextMatch, false},
                                 FindCase{"previous without text", TextFinderAction::previousMatch, false},
                                 FindCase{"find", TextFinderAction::showFindInterface, true}})
        EXPECT_EQ(performTextFinderAction(step.action), step.performed) << step.name;

    auto* bar = findBarOf(harness);
    auto* field = bar->findChild<QLineEdit*>("findBar.find");
    ASSERT_EQ(QApplication::focusWidget(), field);
    // The matches start at 0, 11 and 23; the selection checks below follow these positions.
    QTest::keyClicks(field, "apple");
    EXPECT_EQ(bar->matchCount(), 3) << "literal, ignoring case";
    EXPECT_EQ(editor.textCursor().selectionStart(), 0);
    EXPECT_EQ(bar->findChild<QLabel*>("findBar.count")->text().toStdString(), "1 of 3");

    EXPECT_TRUE(performTextFinderAction(TextFinderAction::nextMatch)) << "the bar's field counts as the editor";
    EXPECT_EQ(editor.textCursor().selectionStart(), 11);
    EXPECT_TRUE(performTextFinderAction(TextFinderAction::previousMatch));
    // From 11 the first step back reaches 0 and the second wraps round to 23.
    EXPECT_TRUE(performTextFinderAction(TextFinderAction::previousMatch));
    EXPECT_EQ(editor.textCursor().selectionStart(), 23) << "stepping back wraps to the last match";
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(editor.textCursor().selectionStart(), 0) << "Enter steps on, wrapping to the first";

    // Escape hides the bar but keeps the object, so the pointer is still good for the checks that
    // follow.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_TRUE(editor.extraSelections().isEmpty()) << "closing the bar removes the marks";
}

TEST(TextEditorTest, ReplaceAllIsOneUndoStepAndNeverReplacesWhatItInserted)
{
    Draft draft{.text = "a-a-a"};
    WidgetHarness harness(draft.editor(), {320, 200});
    harness.settle();
    QPlainTextEdit& editor = editorOf(harness);
    // The draft's default focus request has focused the editor by now, which the action needs.
    // Without a bar the lines below would use a null pointer, hence the assertion.
    ASSERT_TRUE(performTextFinderAction(TextFinderAction::showReplaceInterface));
    auto* bar = findBarOf(harness);
    EXPECT_TRUE(bar->isReplacing());
    QTest::keyClicks(bar->findChild<QLineEdit*>("findBar.find"), "a");
    QTest::keyClicks(bar->findChild<QLineEdit*>("findBar.replace"), "aa");
    // The first "a" becomes "aa" and the search goes on behind it, at the "a" at position 3, not
    // at the one just inserted at position 1.
    bar->findChild<QToolButton*>("findBar.replaceOne")->click();
    EXPECT_EQ(draft.text, "aa-a-a");
    EXPECT_EQ(editor.textCursor().selectionStart(), 3) << "Replace steps past its own replacement";
    // All four letters now in "aa-a-a" are replaced once each, giving "aaaa-aa-aa". The text put
    // in by the earlier single replacement counts as a match again; what this pass inserts does
    // not.
    bar->findChild<QToolButton*>("findBar.replaceAll")->click();
    EXPECT_EQ(draft.text, "aaaa-aa-aa");
    // One undo takes back all four replacements and leaves the earlier single one in place.
    editor.undo();
    EXPECT_EQ(draft.text, "aa-a-a");
}

} // namespace
} // namespace tavlo::ui
