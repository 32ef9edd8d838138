/*
 * Builds a pinboard's sort and icon menu buttons and checks their labels, their checked items and
 * what a chosen item stores. The fixture holds a local copy of one board, which a test edits
 * before building a menu without telling the organization model. After an item is triggered,
 * main.runUntilIdle() lets the work finish before stored() reads the model. The emoji rule is a
 * static function and is checked from a table, with no fixture.
 */
#include "SettingsWindowTesting.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloDomain/Pinboard.h"
#include "TavloSettingsUI/PinboardMenus.h"

#include <QAccessible>
#include <QMenu>
#include <QToolButton>

namespace tavlo::settingsui {
namespace {

// The board member is initialised before SetUp runs, so the base class must have app ready by the
// end of its constructor. The context is only needed once a menu is built and can wait for SetUp.
class PinboardMenusTest : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        SettingsWindowTest::SetUp();
        context = std::make_shared<SettingsContext>(app, SettingsActions{});
    }
    // Looks the board up by id in the model, so a test sees what was saved and not its own edited
    // copy. A missing board is recorded as a failure that does not end the test, and the local
    // copy gives the caller something to go on with.
    Pinboard stored() const
    {
        for (const Pinboard& each : app->organization->pinboards.get())
            if (each.id == board.id)
                return each;
        ADD_FAILURE() << "the board is gone";
        return board;
    }
    SettingsPaneEnvironment environment() { return {context, english, &main}; }

    // The preview library always lists pinboards.
    Pinboard board = app->organization->pinboards.get().front();
};

TEST_F(PinboardMenusTest, SortMenuShowsAndChecksTheBoardsSortAndSetsTheChosenOne)
{
    board.sort = PinboardSort::lastPasted;
    std::unique_ptr<QToolButton> menu(PinboardSortMenu::make(board, environment()));
    EXPECT_EQ(menu->text(), "Last Pasted");
    EXPECT_EQ(menu->toolTip(), "Sorted by Last Pasted");
    EXPECT_EQ(menu->accessibleName(), "Sort");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu.get())->text(QAccessible::Value), "Last Pasted");
    const QList<QAction*> items = menu->menu()->actions();
    ASSERT_EQ(items.size(), 5);
    for (qsizetype position = 0; position < items.size(); ++position)
        EXPECT_EQ(items[position]->isChecked(), position == 3) << position;

    items[4]->trigger();
    main.runUntilIdle();
    EXPECT_EQ(stored().sort, PinboardSort::mostPasted);
    // The checked item sets its sort again rather than doing nothing: the model's copy follows.
    items[3]->trigger();
    main.runUntilIdle();
    EXPECT_EQ(stored().sort, PinboardSort::lastPasted);
    EXPECT_EQ(PinboardSortMenu::labelKey(PinboardSort::dateAdded), "settings.boards.sort.dateAdded");
}

TEST_F(PinboardMenusTest, IconMenuOffersNoneThenTheSymbolsAndSavesTheBoardWithOnlyItsSymbolReplaced)
{
    board.symbolName = "star";
    board.name = "Kept name";
    std::unique_ptr<QToolButton> menu(PinboardIconMenu::make(board, environment()));
    EXPECT_EQ(menu->accessibleName(), "Icon");
    const QList<QAction*> items = menu->menu()->actions();
    // None at 0, a separator at 1 and sixteen symbols at 2 to 17.
    ASSERT_EQ(items.size(), 18);
    EXPECT_EQ(items[0]->text(), "None");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->iconText(), "briefcase");
    EXPECT_EQ(items[17]->iconText(), "heart");
    // The board has a symbol, star, so None must not be checked either.
    for (QAction* item : items)
        EXPECT_FALSE(item->isChecked());

    items[9]->trigger();
    main.runUntilIdle();
    EXPECT_EQ(stored().symbolName, std::optional<std::string>("house"));
    EXPECT_EQ(stored().name, "Kept name") << "the whole board the menu was built with is saved";
    items[0]->trigger();
    main.runUntilIdle();
    EXPECT_EQ(stored().symbolName, std::nullopt);
}

TEST(PinboardIconMenuEmoji, ShowsOnlyPictographsAsText)
{
    const std::vector<std::pair<std::string, bool>> cases{
        {"\U0001F600", true}, // Emoji_Presentation
        {"\u2665", true}, // Emoji only, above U+238C
        {"star", false},      {"1", false}, // Emoji, but a keycap base below U+238D
        {"#", false},         {"\u00A9", false}, {"", false},
    };
    for (const auto& [name, shownAsText] : cases)
        EXPECT_EQ(PinboardIconMenu::isEmoji(name), shownAsText) << name;
}

} // namespace
} // namespace tavlo::settingsui
