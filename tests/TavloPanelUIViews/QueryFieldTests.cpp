// The query row on an offscreen view widget over the controller of the design-time model, driven
// by Qt events: a chip's remove control, the clear button leaving the caret in the empty field, the
// select-all flags, focus requests, an input method's composition kept apart from the query, a
// chip formed when a space follows a filter word or set with the query, and a selection reported to the key map.
#include "TavloPanelUI/Query/QueryFieldView.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "UITestSupport/WidgetHarness.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class QueryFieldTest : public testing::PanelControllerTest {
protected:
    void SetUp() override
    {
        controller = make();
        harness.emplace(QueryFieldView{controller, false}, ui::Size{600, 40},
                        ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        settle();
    }

    void TearDown() override { harness.reset(); }

    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            harness->settle();
            harness->widget().layoutIfNeeded();
        }
    }

    QLineEdit& field() { return *harness->widget().findChild<QLineEdit*>(); }

    void press(const std::string& label)
    {
        const ui::AccessibilityElement tree = harness->widget().accessibilityTree();
        const ui::AccessibilityElement* found = tree.find(label);
        ASSERT_NE(found, nullptr) << tree.text();
        ASSERT_TRUE(found->perform("press"));
        settle();
    }

    void raise(Observable<std::int64_t>& counter) { counter.setNotifying(counter.get() + 1); }

    std::optional<testing::WidgetHarness> harness;
};

TEST_F(QueryFieldTest, AChipFormsWhenASpaceFollowsItsWordAndItsRemoveControlDropsIt)
{
    EXPECT_EQ(field().placeholderText().toStdString(), "Search clips");
    QTest::keyClicks(&field(), "type:image");
    settle();
    EXPECT_EQ(panel().queryText.get(), "type:image");
    EXPECT_EQ(field().text().toStdString(), "type:image") << "a word at the very end stays text";
    QTest::keyClicks(&field(), " foo");
    settle();
    EXPECT_EQ(panel().queryText.get(), "type:image foo");
    EXPECT_EQ(field().text().toStdString(), "foo");
    EXPECT_EQ(field().cursorPosition(), 3) << "the new text with the caret at its end";
    EXPECT_EQ(field().placeholderText().toStdString(), "") << "no placeholder beside a chip";
    ASSERT_NE(harness->widget().accessibilityTree().find("Type: Image"), nullptr);

    press("Remove");
    EXPECT_EQ(panel().queryText.get(), "foo");
    EXPECT_EQ(harness->widget().accessibilityTree().find("Type: Image"), nullptr);
}

TEST_F(QueryFieldTest, AChipThatFormsLeavesTheFieldAndItsTypedTextAsTheyWere)
{
    // A panel reopened on its restored query has served select requests: a field made anew when
    // the chip forms would select its text, and the next key would replace it.
    raise(controller->selectQueryRequest);
    settle();
    const QLineEdit* before = &field();
    panel().setQueryText("sort:relevance deplo");
    settle();
    EXPECT_EQ(&field(), before) << "the chip joins the row beside the field";
    EXPECT_EQ(field().text().toStdString(), "deplo");
    EXPECT_FALSE(field().hasSelectedText());
    QTest::keyClicks(&field(), "y");
    settle();
    EXPECT_EQ(panel().queryText.get(), "sort:relevance deploy");
}

TEST_F(QueryFieldTest, ClearEmptiesTheQueryAndLeavesTheCaretInTheField)
{
    panel().setQueryText("is:pinned invoice");
    settle();
    controller->queryFocused.set(false);
    settle();
    ASSERT_NE(QApplication::focusWidget(), &field());
    press("Clear Search");
    EXPECT_EQ(panel().queryText.get(), "");
    EXPECT_EQ(field().text().toStdString(), "");
    EXPECT_EQ(QApplication::focusWidget(), &field());
    EXPECT_EQ(harness->widget().accessibilityTree().find("Clear Search"), nullptr) << "nothing left to clear";
}

TEST_F(QueryFieldTest, SelectRequestsSetTheFlagsAndAnEditClearsThem)
{
    raise(controller->selectQueryRequest);
    settle();
    EXPECT_FALSE(controller->queryFullySelected.get()) << "an empty field selects nothing";
    EXPECT_FALSE(controller->queryHasSelection.get());

    panel().setQueryText("inv");
    settle();
    raise(controller->selectQueryRequest);
    settle();
    EXPECT_TRUE(controller->queryFullySelected.get());
    EXPECT_TRUE(controller->queryHasSelection.get());
    EXPECT_TRUE(controller->keyMapContext(ui::LayoutDirection::leftToRight).hasQueryTextSelection);

    QTest::keyClicks(&field(), "x");
    settle();
    EXPECT_FALSE(controller->queryFullySelected.get());
    EXPECT_FALSE(controller->queryHasSelection.get());
    EXPECT_EQ(panel().queryText.get(), "x");

    // A selection the user makes is not reported: Ctrl+C over it copies the clip, as with none.
    field().setSelection(0, 1);
    settle();
    EXPECT_FALSE(controller->queryHasSelection.get());
    EXPECT_FALSE(controller->keyMapContext(ui::LayoutDirection::leftToRight).hasQueryTextSelection);
    raise(controller->selectQueryRequest);
    settle();
    field().deselect();
    settle();
    EXPECT_TRUE(controller->queryHasSelection.get()) << "nor the user's deselecting: only an edit clears the flags";
}

TEST_F(QueryFieldTest, FocusingTheQueryTwiceMakesOneStepWithTheCaretAtTheEnd)
{
    panel().setQueryText("invoice");
    settle();
    EXPECT_EQ(QApplication::focusWidget(), &field()) << "a new field takes the focus";
    controller->queryFocused.set(false);
    settle();
    EXPECT_NE(QApplication::focusWidget(), &field()) << "the binding gives the focus up";
    field().setCursorPosition(2);
    controller->focusQuery();
    controller->focusQuery();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), &field());
    EXPECT_EQ(field().cursorPosition(), 7);
    field().setCursorPosition(2);
    settle();
    EXPECT_EQ(field().cursorPosition(), 2) << "no request left to act on";
}

TEST_F(QueryFieldTest, ACompositionNeitherReachesTheQueryNorIsOverwritten)
{
    field().setFocus();
    QInputMethodEvent composing("に", {});
    QApplication::sendEvent(&field(), &composing);
    settle();
    EXPECT_EQ(panel().queryText.get(), "");
    panel().setQueryText("other");
    settle();
    EXPECT_EQ(field().text().toStdString(), "") << "the field is left alone while composing";
    QInputMethodEvent committed;
    committed.setCommitString("日本");
    QApplication::sendEvent(&field(), &committed);
    settle();
    EXPECT_EQ(panel().queryText.get(), "日本");
}

} // namespace
} // namespace tavlo
