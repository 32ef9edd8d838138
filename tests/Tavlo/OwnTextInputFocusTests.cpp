// Giving the keyboard back to the text input of our own window that had it before the panel:
// its selection comes back, a shortened text still restores, and panels, read-only inputs, closed
// windows and inputs moved elsewhere are never restored.
#include "Tavlo/OwnTextInputFocus.h"

#include "TavloWindowing/FloatingPanel.h"
#include "UITestSupport/EventLoopWait.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Activation arrives as an event some time after the request, so events are pumped until Qt names
// this window the active one; the tests assert the result before they touch the focus.
bool activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    return testing::processEventsUntil([&window] { return QApplication::activeWindow() == &window; });
}

class OwnTextInputFocusTest : public ::testing::Test {
protected:
    OwnTextInputFocusTest()
    {
        testing::ensureQtApplication();
        settings = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(settings.get());
        // The layout reparents both inputs to the settings window, which then owns them: after
        // settings.reset() these pointers dangle.
        field = new QLineEdit("hello world");
        editor = new QTextEdit("notes");
        layout->addWidget(field);
        layout->addWidget(editor);
        panel = std::make_unique<FloatingPanel>(QRect(0, 0, 200, 100), false);
    }

    std::unique_ptr<QWidget> settings;
    QLineEdit* field;
    QTextEdit* editor;
    std::unique_ptr<FloatingPanel> panel;
    OwnTextInputFocus focus;
};

TEST_F(OwnTextInputFocusTest, GivesTheFieldBackItsFocusAndSelection)
{
    ASSERT_TRUE(activate(*settings));
    field->setFocus();
    // Start 6 and length 5 in "hello world" select "world".
    field->setSelection(6, 5);
    ASSERT_TRUE(focus.remember());

    ASSERT_TRUE(activate(*panel));
    // Selection and focus are both taken away, so restore() has to bring back each of them.
    field->deselect();
    editor->setFocus();
    EXPECT_TRUE(focus.restore());
    EXPECT_EQ(settings->focusWidget(), field);
    EXPECT_EQ(field->selectedText(), "world");

    editor->setFocus();
    // Nothing is remembered anew, so the selection kept is still 6 to 11, past the 2 characters of
    // "hi".
    field->setText("hi");
    EXPECT_TRUE(focus.restore()) << "a shortened text still restores the field";
    EXPECT_EQ(settings->focusWidget(), field);
    EXPECT_FALSE(field->hasSelectedText()) << "a selection past the end is not applied";
}

TEST_F(OwnTextInputFocusTest, RemembersNothingInPanelsOrReadOnlyInputs)
{
    auto* inPanel = new QLineEdit(panel.get());
    ASSERT_TRUE(activate(*panel));
    inPanel->setFocus();
    EXPECT_FALSE(focus.remember());

    ASSERT_TRUE(activate(*settings));
    editor->setReadOnly(true);
    editor->setFocus();
    EXPECT_FALSE(focus.remember());
    // Both refusals left nothing remembered, so there is nothing to restore.
    EXPECT_FALSE(focus.restore());
}

TEST_F(OwnTextInputFocusTest, AClosedOrReleasedWindowIsNotRestored)
{
    ASSERT_TRUE(activate(*settings));
    editor->setFocus();
    ASSERT_TRUE(focus.remember());
    settings->hide();
    EXPECT_FALSE(focus.restore()) << "the window is closed";
    // Hiding kept the editor alive; this destroys it with its window, and the input remembered
    // above must now be found gone.
    settings.reset();
    EXPECT_FALSE(focus.restore()) << "the window is gone";
}

TEST_F(OwnTextInputFocusTest, AnInputMovedToAnotherWindowIsNotRestored)
{
    ASSERT_TRUE(activate(*settings));
    editor->setFocus();
    ASSERT_TRUE(focus.remember());
    QWidget other;
    auto* layout = new QVBoxLayout(&other);
    // Adding the editor to this layout reparents it to the other window, which destroys it at the
    // end of the test. The settings window stays open, so only the move explains the refusal.
    layout->addWidget(editor);
    other.show();
    EXPECT_FALSE(focus.restore());
}

} // namespace
} // namespace tavlo
