/*
 * Works the choice picker and the string list editor through signals, clicks and keys, then
 * compares the widget with the Observable behind its binding. Input must reach the Observable, and
 * for the picker a change made there must reach the menu without being written back. The list
 * tests share a fixture that fills the Observable first and then builds the editor on it. Texts
 * are compared in English, since the widgets are made with the en_US locale.
 */
#include "Platform/Concurrency/Observable.h"
#include "TavloSettingsUI/ChoicePicker.h"
#include "TavloSettingsUI/StringListEditor.h"
#include "UITestSupport/QtTestApplication.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

using List = std::vector<std::string>;

enum class Size { small, medium, large };

class SettingsControlsTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureQtApplication(); }
    const Locale english{"en_US"};
};

TEST_F(SettingsControlsTest, ChoicePickerReadsWritesAndFollowsItsSetting)
{
    // The setting and the counter come before the row, so they outlive it: locals are destroyed in
    // reverse order, and the setter below refers to both.
    Observable<Size> size(Size::medium);
    int writes = 0;
    SettingBinding<Size> binding = SettingBinding<Size>::to(size);
    binding.set = [&size, &writes](Size value) {
        ++writes;
        size.set(value);
    };
    std::unique_ptr<QWidget> row(makeChoicePicker<Size>("settings.panel.textSize", binding,
                                                        {{Size::small, "settings.panel.textSize.small"},
                                                         {Size::medium, "settings.missing.medium"},
                                                         {Size::large, "settings.panel.textSize.large"}},
                                                        english));
    EXPECT_EQ(row->objectName(), "settings.panel.textSize");
    QComboBox* menu = row->findChild<QComboBox*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->accessibleName(), "Text size");
    EXPECT_EQ(menu->itemText(0), "Small");
    EXPECT_EQ(menu->itemText(1), "settings.missing.medium");
    EXPECT_EQ(menu->currentIndex(), 1);

    // Qt emits activated for a user's pick. Emitted by hand it carries index 2, the third choice,
    // and by itself leaves the menu's current index alone.
    menu->activated(2);
    EXPECT_EQ(size.get(), Size::large);
    EXPECT_EQ(writes, 1);

    size.set(Size::small);
    EXPECT_EQ(menu->currentIndex(), 0);
    EXPECT_EQ(writes, 1) << "a change from elsewhere is not written back";
}

class StringListEditorTest : public SettingsControlsTest {
protected:
    // The list is set before the editor is built, so the editor must read its first rows from the
    // binding. The fixture owns the editor; a second call replaces it and leaves the earlier
    // reference dangling.
    StringListEditor& editor(List initial)
    {
        items.set(std::move(initial));
        made = std::make_unique<StringListEditor>(SettingBinding<List>::to(items), "settings.paste.cleanLinks.exceptions",
                                                  "settings.list.empty", english);
        return *made;
    }
    QList<QToolButton*> removeButtons() const { return made->findChildren<QToolButton*>(); }
    // Looks for the label's text, not its visibility: a label that was merely hidden would still
    // count.
    bool showsEmptyLine() const
    {
        for (const QLabel* label : made->findChildren<QLabel*>())
            if (label->text() == "None yet")
                return true;
        return false;
    }

    Observable<List> items;
    std::unique_ptr<StringListEditor> made;
};

TEST_F(StringListEditorTest, ReturnAddsTheTrimmedDraftAndEmptiesTheField)
{
    StringListEditor& list = editor({});
    EXPECT_TRUE(showsEmptyLine());
    EXPECT_EQ(list.field()->accessibleName(), "Sites to leave alone");
    QTest::keyClicks(list.field(), "  example.com  ");
    EXPECT_TRUE(list.addButton()->isEnabled());
    QTest::keyClick(list.field(), Qt::Key_Return);
    EXPECT_EQ(items.get(), List{"example.com"});
    EXPECT_TRUE(list.field()->text().isEmpty());
    EXPECT_FALSE(list.addButton()->isEnabled());
    EXPECT_FALSE(showsEmptyLine());
    ASSERT_EQ(removeButtons().size(), 1);
    EXPECT_EQ(removeButtons()[0]->accessibleName(), "Remove example.com");
}

TEST_F(StringListEditorTest, DuplicatesAndBlankDraftsAddNothingAndKeepTheDraft)
{
    StringListEditor& list = editor({"example.com"});
    QTest::keyClicks(list.field(), "example.com");
    QTest::mouseClick(list.addButton(), Qt::LeftButton);
    EXPECT_EQ(items.get(), List{"example.com"});
    EXPECT_EQ(list.field()->text(), "example.com");

    // Differs from the stored entry only in its capital, so the comparison with existing entries
    // must be case-sensitive.
    list.field()->setText("Example.com");
    QTest::keyClick(list.field(), Qt::Key_Return);
    EXPECT_EQ(items.get(), (List{"example.com", "Example.com"}));

    list.field()->setText("   ");
    EXPECT_FALSE(list.addButton()->isEnabled());
    QTest::keyClick(list.field(), Qt::Key_Return);
    EXPECT_EQ(items.get().size(), 2u);

    // Unlike spaces, line breaks leave the button enabled, so the refusal here has to come from
    // the adding step and not from the button's state.
    list.field()->setText("\n\n");
    EXPECT_TRUE(list.addButton()->isEnabled());
    QTest::mouseClick(list.addButton(), Qt::LeftButton);
    EXPECT_EQ(items.get().size(), 2u);
    EXPECT_EQ(list.field()->text(), "\n\n");
}

TEST_F(StringListEditorTest, RemovingTheSecondOfThreeKeepsTheOthersInOrder)
{
    editor({"one", "two", "three"});
    ASSERT_EQ(removeButtons().size(), 3);
    // The middle button shows that a button removes its own entry, not the first or the last.
    QTest::mouseClick(removeButtons()[1], Qt::LeftButton);
    EXPECT_EQ(items.get(), (List{"one", "three"}));
    EXPECT_EQ(removeButtons().size(), 2);
}

} // namespace
} // namespace tavlo::settingsui
