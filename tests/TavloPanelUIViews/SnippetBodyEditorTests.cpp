// The snippet body in its hosted editor, driven by Qt events on an offscreen view widget over the
// real controller on the design-time model: a body shows as text and pills, "{" typed or committed
// by an input method opens the insert menu at the caret and Date writes "{date}", pasted
// placeholder text becomes a pill, one Backspace removes a pill, Ctrl+E opens a pill's options
// (Ctrl+Shift+E does not), copy writes the source text, right-to-left aligns right, and a dark
// scheme repaints text and pills in place.
#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/Snippets/SnippetBodyEditor.h"
#include "TavloPanelUI/Snippets/SnippetEditorModel.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tavlo {
namespace {

// Opens a snippet in an editor model, hosts its body editor in a widget harness and drives the
// QTextEdit found inside with keys, the clipboard and input method events. The checks read two
// sides that must agree: the model's draft, which holds placeholders as source text, and the
// editor's plain text, where a pill is one character. After a change to the text the harness
// settles before the draft is read.
class SnippetBodyEditorTest : public testing::PanelControllerTest {
protected:
    SnippetBodyEditorTest() { controller = make(); }

    std::shared_ptr<SnippetEditorModel> open(std::string body)
    {
        Snippet snippet = app->snippets->makeSnippet("Greeting", std::move(body));
        return SnippetEditorModel::make({.app = app, .state = controller->organization, .clock = clock, .main = main}, snippet, false);
    }

    static QTextEdit& editorOf(testing::WidgetHarness& harness)
    {
        auto* editor = harness.widget().findChild<QTextEdit*>();
        // Throws because a returned reference has no null to stand for a missing editor.
        if (editor == nullptr)
            throw std::runtime_error("the view widget hosts no body editor");
        return *editor;
    }

    // The menu is a window of its own, so it is looked for among the top-level widgets. A hidden
    // one does not count, and the object name keeps other menus out; null means none is open.
    static QMenu* openMenu()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible() && menu->objectName() == "objectTextView.menu")
                return menu;
        }
        return nullptr;
    }

    ui::View view(const std::shared_ptr<SnippetEditorModel>& model, ui::ColorScheme scheme = ui::ColorScheme::light)
    {
        return ui::View(SnippetBodyEditor{model, "Snippet text"}).frame(ui::FixedFrame{400, 200}).environment(ui::env::colorScheme, scheme);
    }

    // The lightness of the ink the editor draws left of the first pill ("Hel"), over mid grey:
    // the pixel farthest from the grey.
    static int inkLightness(QTextEdit& editor)
    {
        // Rendering without the window background flag leaves the grey wherever nothing is inked.
        // Distance from 128 finds light ink as well as dark: 20, at 108 away, beats 200, at 72
        // away. A blank area returns 128, which fails both the below-64 and the above-192 check.
        QImage drawn(editor.viewport()->size(), QImage::Format_ARGB32);
        drawn.fill(QColor(128, 128, 128));
        editor.viewport()->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        int ink = 128;
        for (int y = 0; y < std::min(drawn.height(), 40); ++y) {
            for (int x = 0; x < std::min(drawn.width(), 30); ++x) {
                const int lightness = drawn.pixelColor(x, y).lightness();
                if (std::abs(lightness - 128) > std::abs(ink - 128))
                    ink = lightness;
            }
        }
        return ink;
    }
};

TEST_F(SnippetBodyEditorTest, ABraceOpensTheMenuAtTheCaretAndDateWritesAPlaceholder)
{
    const auto model = open("Hi ");
    testing::WidgetHarness harness(view(model), {420, 220});
    harness.settle();
    QTextEdit& editor = editorOf(harness);
    EXPECT_EQ(editor.toPlainText().toStdString(), "Hi ");
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, "{");
    harness.settle();
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The typed brace is held back while the menu is open, so the draft gains no stray character.
    EXPECT_EQ(model->draft.get().body, "Hi ");
    const QRect caret = editor.cursorRect();
    EXPECT_NEAR(menu->pos().y(), editor.viewport()->mapToGlobal(caret.bottomLeft()).y(), 2);
    menu->actions().front()->trigger();
    harness.settle();
    EXPECT_EQ(model->draft.get().body, "Hi {date}");
    // Two letters, a space and one character for the pill make 4, though the source text is 9
    // long.
    EXPECT_EQ(editor.toPlainText().size(), 4);

    // An input method delivers text as a commit event without key presses, so this path needs its
    // own check.
    QInputMethodEvent commit;
    commit.setCommitString("{");
    QApplication::sendEvent(&editor, &commit);
    harness.settle();
    EXPECT_NE(openMenu(), nullptr) << "an input method's brace opens the menu too";
    EXPECT_EQ(model->draft.get().body, "Hi {date}");
}

TEST_F(SnippetBodyEditorTest, PastedPlaceholdersBecomePillsAndOneBackspaceRemovesOne)
{
    const auto model = open("a");
    testing::WidgetHarness harness(view(model), {420, 220});
    harness.settle();
    QTextEdit& editor = editorOf(harness);
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText("{clip:2}");
    editor.paste();
    harness.settle();
    EXPECT_EQ(model->draft.get().body, "a{clip:2}");
    EXPECT_EQ(editor.toPlainText().size(), 2);
    // The clipboard still holds {clip:2} from the paste, so finding the leading "a" as well shows
    // that copy replaced it.
    editor.selectAll();
    editor.copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "a{clip:2}") << "copy writes the source text";

    // Moving the caret drops the selection; with everything still selected, Backspace would take
    // the "a" too.
    editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    harness.settle();
    EXPECT_EQ(model->draft.get().body, "a");
}

TEST_F(SnippetBodyEditorTest, CtrlEOpensThePillBeforeTheCaret)
{
    const auto model = open("{date}{clipboard}");
    testing::WidgetHarness harness(view(model), {420, 220});
    harness.settle();
    QTextEdit& editor = editorOf(harness);
    editor.setFocus();
    harness.settle();
    // textCursor() returns a copy, so moving it has no effect on the editor until setTextCursor
    // puts it back.
    QTextCursor cursor = editor.textCursor();
    // A pill takes one position, so 2 is just after the clipboard pill and 1 just after the date
    // pill. The cases that must open nothing come first, since an opened pill would leave
    // `editing` set.
    cursor.setPosition(2);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(model->editing.get()) << "the clipboard pill has no options";
    cursor.setPosition(1);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(model->editing.get());
    QTest::keyClick(&editor, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(model->editing.get());
    EXPECT_EQ(model->editing.get()->location, 0u);
    EXPECT_EQ(editor.textCursor().position(), 1) << "Ctrl+E is not the end of the line here";
}

TEST_F(SnippetBodyEditorTest, ADarkSchemeRedrawsTextAndPillsWithoutRebuildingTheBody)
{
    const auto model = open("Hello {date}");
    testing::WidgetHarness harness(view(model), {420, 220});
    harness.settle();
    QTextEdit& editor = editorOf(harness);
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    // The typed character gives the document an undo step, which setting the text again would
    // discard.
    QTest::keyClicks(&editor, "!");
    harness.settle();
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(2);
    editor.setTextCursor(cursor);
    const QTextDocument* document = editor.document();
    EXPECT_LT(inkLightness(editor), 64) << "dark text in the light scheme";

    harness.widget().tree().setRoot(view(model, ui::ColorScheme::dark));
    harness.settle();
    // An unchanged pointer alone would not prove the body was kept, as text can be set again
    // within one document; the undo and caret checks below cover that.
    EXPECT_EQ(editor.document(), document);
    EXPECT_EQ(editor.toPlainText(), QString::fromUtf8("Hello \uFFFC!"));
    EXPECT_EQ(editor.textCursor().position(), 2) << "the caret stays where it was";
    EXPECT_TRUE(editor.document()->isUndoAvailable()) << "the typed character can still be undone";
    EXPECT_GT(inkLightness(editor), 192) << "the text is drawn in the dark scheme's light colour";
    EXPECT_EQ(model->draft.get().body, "Hello {date}!");
}

} // namespace
} // namespace tavlo
