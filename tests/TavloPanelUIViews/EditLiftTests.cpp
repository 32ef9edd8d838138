// The Edit Lift over the real panel controller and hosted widgets: the find keys table, typing
// into the editor writing the Lift's draft, the find bar raised through the controller's keys,
// code edited monospaced, and the link form's focus.
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Lifts/EditLiftBody.h"
#include "TavloPanelUI/Query/FindBarCommand.h"

#include "TavloPanelUI/PanelControllerTesting.h"
#include "TavloPanelUI/PanelKeyPresses.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelLift.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::pressed;
using Key = PanelKeyPress::Key;

// The four last cases are near misses: an added Shift or Super on Ctrl+F, F without a modifier,
// and another letter with Ctrl. A reader that only asked whether Ctrl was held would wrongly take
// the first two.
TEST(FindBarCommandTest, ReadsOnlyTheFourChordsExactly)
{
    struct Case {
        Key key;
        PanelKeyPress::Modifiers modifiers;
        std::optional<FindBarCommand> command;
    };
    const auto ctrl = testing::ctrlKey;
    for (const Case& check :
         {Case{Key::characterKey("f"), ctrl, FindBarCommand::showFindInterface},
          Case{Key::characterKey("f"), ctrl | testing::altKey, FindBarCommand::showReplaceInterface},
          Case{Key::characterKey("g"), ctrl, FindBarCommand::nextMatch},
          Case{Key::characterKey("g"), ctrl | testing::shiftKey, FindBarCommand::previousMatch},
          Case{Key::characterKey("f"), ctrl | testing::shiftKey, std::nullopt},
          Case{Key::characterKey("f"), ctrl | testing::superKey, std::nullopt},
          Case{Key::characterKey("f"), testing::noModifier, std::nullopt}, Case{Key::characterKey("h"), ctrl, std::nullopt}})
        EXPECT_EQ(findBarCommand(pressed(check.key, check.modifiers)), check.command) << check.key.character;
    // The numeric value is part of the contract, so reordering or inserting commands must not
    // change it.
    EXPECT_EQ(static_cast<int>(FindBarCommand::showReplaceInterface), 12) << "the text finder's numbers";
}

class EditLiftTest : public testing::PanelControllerTest {
protected:
    EditLiftTest() { controller = make(); }

    // Puts the clip into the results, focuses it and opens the Lift before writing the Lift's
    // state, so the state written last is the one the body shows. Draft and original start equal,
    // which means no edits yet. The link title has its own original for the same reason and stays
    // empty of a value unless a test passes one.
    void openEdit(const ClipSummary& clip, std::optional<std::string> linkTitle = std::nullopt)
    {
        panel().results.set({clip});
        panel().focused.set(clip.id);
        panel().openLift(PanelLift{PanelLift::Case::edit, clip.id});
        controller->lifts().state.setNotifying(
            EditLiftState{.draft = clip.previewText, .original = clip.previewText, .linkTitle = linkTitle, .linkTitleOriginal = linkTitle});
    }

    // The view shares the Lifts with the controller, so what is typed in the widget can be read
    // back from the controller's state.
    ui::View body() { return ui::View(EditLiftBody{sharedLifts(controller)}).environment(ui::env::locale, Locale("en_US")); }
};

// One sequence on purpose: the search runs over the text typed at the start, and the two presses
// of Esc need both an open find bar and unsaved edits.
TEST_F(EditLiftTest, TypingWritesTheDraftAndTheFindKeysReachTheFocusedEditor)
{
    openEdit(testing::summary(1, "hello world"));
    testing::WidgetHarness harness(body(), {500, 300});
    harness.settle();
    auto* editor = harness.widget().findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    // The rest depends on this, since the controller's find keys act on the focused editor.
    ASSERT_EQ(QApplication::focusWidget(), editor) << "the editor takes the focus when it appears";
    // Without this the words could be typed at the start of the text, and the draft would not read
    // "hello world again".
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, " again");
    harness.settle();
    EXPECT_EQ(controller->lifts().current<EditLiftState>().draft, "hello world again");
    EXPECT_TRUE(controller->lifts().current<EditLiftState>().hasEdits());

    // Presses go to the controller and not to the widget. True means the controller used the
    // press, false that it left it to others.
    const auto key = [&](const PanelKeyPress& press) { return controller->keyDown(press, ui::LayoutDirection::leftToRight); };
    EXPECT_FALSE(key(pressed(Key::characterKey("f"), testing::ctrlKey | testing::shiftKey))) << "not a find key: passed on";
    EXPECT_FALSE(key(pressed(Key::characterKey("g"), testing::ctrlKey))) << "next match needs a search text";
    EXPECT_TRUE(key(pressed(Key::characterKey("f"), testing::ctrlKey)));
    auto* find = harness.widget().findChild<QLineEdit*>("findBar.find");
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    // "hello world again" has an o at offsets 4 and 7 and no other. Going on to the next match
    // must therefore select from 7, and the count must read 2 of 2.
    QTest::keyClicks(find, "o");
    EXPECT_TRUE(key(pressed(Key::characterKey("g"), testing::ctrlKey)));
    EXPECT_EQ(editor->textCursor().selectionStart(), 7) << "the second o, after the first from the caret";
    auto* count = harness.widget().findChild<QLabel*>("findBar.count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text().toStdString(), "2 of 2") << "the panel's own text";
    EXPECT_EQ(find->placeholderText().toStdString(), "Find");

    // Esc peels the bar first, giving the editor its keyboard back, then asks about the edits.
    EXPECT_TRUE(key(pressed(Key(testing::KeyCase::escape), testing::noModifier)));
    harness.settle();
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_FALSE(controller->lifts().current<EditLiftState>().showsDiscardPrompt);
    // With the bar gone, the same key now reaches the Lift. The draft differs from the original,
    // so it asks before discarding.
    EXPECT_TRUE(key(pressed(Key(testing::KeyCase::escape), testing::noModifier)));
    EXPECT_TRUE(controller->lifts().current<EditLiftState>().showsDiscardPrompt);
}

// The two clips differ in kind, and the font follows the kind, not the look of the text. The
// families are compared only with each other, because their names depend on the fonts of the
// system.
TEST_F(EditLiftTest, CodeIsEditedMonospacedAndTextInTheBodyStyle)
{
    ClipSummary text = testing::summary(1, "plain words");
    ClipSummary code = testing::summary(2, "int main() {}");
    code.kind = ContentKind::code;
    std::vector<QString> families;
    for (const ClipSummary& clip : {text, code}) {
        // Replaces the Lift's clip and state, and a new widget is built over them in each round,
        // so the second editor takes nothing from the first.
        openEdit(clip);
        EXPECT_EQ(EditLiftBody::editsCode(controller->lifts()), clip.kind == ContentKind::code);
        testing::WidgetHarness harness(body(), {500, 300});
        harness.settle();
        families.push_back(harness.widget().findChild<QPlainTextEdit*>()->font().family());
    }
    EXPECT_NE(families[0], families[1]);
    // The question must also have an answer without a Lift, where there is no clip whose kind
    // could be read.
    panel().closeLift();
    EXPECT_FALSE(EditLiftBody::editsCode(controller->lifts())) << "no Lift open";
}

TEST_F(EditLiftTest, ALinkOpensTheFormWithTheAddressFocusedAndAnEmptyTitleField)
{
    ClipSummary link = testing::summary(1, "https://example.org");
    link.kind = ContentKind::link;
    // The title is present but empty, unlike the missing title of the other tests, so its field
    // shows the placeholder.
    openEdit(link, "");
    testing::WidgetHarness harness(body(), {500, 300});
    harness.settle();
    const auto fields = harness.widget().findChildren<QLineEdit*>();
    // Asserted because the lines below index both fields: the title comes first and the address
    // second.
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0]->placeholderText().toStdString(), "Add a title");
    EXPECT_EQ(fields[1]->text().toStdString(), "https://example.org");
    EXPECT_EQ(QApplication::focusWidget(), fields[1]);
    // The keys are sent straight to the title field although the address has the focus, and the
    // title in the Lift's state must follow.
    QTest::keyClicks(fields[0], "Example");
    EXPECT_EQ(controller->lifts().current<EditLiftState>().linkTitle, "Example");
    // The form takes the place of the text editor, so no plain text editor may exist beside it.
    EXPECT_EQ(harness.widget().findChild<QPlainTextEdit*>(), nullptr);
}

} // namespace
} // namespace tavlo
