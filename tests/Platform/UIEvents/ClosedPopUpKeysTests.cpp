// Keys on a closed pop-up open its list, where they only move a highlight: the choice changes on
// Enter and stays on Esc. Editable boxes and open lists keep Qt's own keys.
#include "Platform/UI/Controls/ClosedPopUpKeys.h"

#include "UITestSupport/QtTestApplication.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tavlo::ui {
namespace {

// Puts a three-entry combo box in a shown window, with the filter under test installed for the
// whole application. Keys go to the box while its list is closed and to the list's view while it
// is open. The tests follow three things: whether the list is visible, the box's current index,
// and the indexes collected in `chosen`.
class ClosedPopUpKeysTest : public ::testing::Test {
protected:
    ClosedPopUpKeysTest()
    {
        // Comes first because qApp, used on the next line, is null until an application exists.
        testing::ensureQtApplication();
        filter.reset(openClosedPopUpsOnKeys(*qApp));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        box = new QComboBox(window.get());
        box->addItems({"English", "Türkçe", "Deutsch"});
        layout->addWidget(box);
        // QComboBox emits activated() for a choice made by the user, not for an index set by code.
        QObject::connect(box, &QComboBox::activated, box, [this](int index) { chosen.push_back(index); });
        window->show();
        box->setFocus();
    }

    bool listShown() const { return box->view()->isVisible(); }

    // Owns the filter; destroying it also uninstalls it, which the last test uses.
    std::unique_ptr<QObject> filter;
    std::unique_ptr<QWidget> window;
    QComboBox* box = nullptr;
    std::vector<int> chosen;
};

TEST_F(ClosedPopUpKeysTest, KeysOnAClosedPopUpOpenItsListAndOnlyEnterChooses)
{
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_PageDown}) {
        SCOPED_TRACE(key);
        QTest::keyClick(box, key);
        EXPECT_TRUE(listShown());
        EXPECT_EQ(box->currentIndex(), 0) << "nothing is chosen by opening";
        // Moves the highlight off the current entry, so that Esc has something to discard.
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Escape);
        EXPECT_FALSE(listShown());
        EXPECT_EQ(box->currentIndex(), 0) << "Esc keeps the choice";
    }
    EXPECT_TRUE(chosen.empty());

    // The first Down only opens the list at index 0 and the second moves the highlight to 1. If
    // opening also moved it, Enter would choose 2.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(chosen, std::vector<int>{1});

    // A letter opens the list on the entry it starts; Enter takes it.
    QTest::keyClick(box, Qt::Key_D);
    EXPECT_TRUE(listShown());
    // The highlight is already on "Deutsch", but the index stays 1 until Enter.
    EXPECT_EQ(box->currentIndex(), 1);
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
}

TEST_F(ClosedPopUpKeysTest, AnEditableBoxAndAModifiedKeyKeepQtsOwnHandling)
{
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(listShown()) << "Alt+Down still opens the list";
    QTest::keyClick(box->view(), Qt::Key_Escape);

    box->setEditable(true);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_FALSE(listShown());
    // The index goes from 0 to 1 without a list, which the filter would have opened on a box that
    // is not editable.
    EXPECT_EQ(box->currentIndex(), 1) << "an editable box's arrows step its text";

    // The box becomes non-editable again, so the missing filter is what keeps the list closed
    // here.
    filter.reset();
    box->setEditable(false);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_FALSE(listShown()) << "without the filter, Qt's own keys again";
}

} // namespace
} // namespace tavlo::ui
