// The context menu of a clip cell: the catalogue's sections for a clip outside and inside a
// selection, the Paste As submenu, the disabled reveal hint, dividers, symbols and the destructive
// row, and what choosing an item does to focus and selection.
#include "PanelControllerTesting.h"

#include "Platform/UI/Controls/MenuItem.h"
#include "TavloPanelUI/Overlays/ActionCatalog.h"
#include "TavloPanelUI/Clips/ClipContextMenu.h"

#include <algorithm>

namespace tavlo::testing {
namespace {

// Returns the first top-level item with this title, or null if there is none; submenus are not
// searched. The pointer goes into the given vector, so the menu must be kept in a variable for as
// long as the item is used. Passing a temporary works just for a comparison with null.
const ui::MenuItem* find(const std::vector<ui::MenuItem>& menu, std::string_view title)
{
    const auto found = std::ranges::find(menu, title, &ui::MenuItem::title);
    return found == menu.end() ? nullptr : &*found;
}

// Lists the titles in menu order with a dash for each divider, so one comparison covers both the
// items and the sections.
std::vector<std::string> titles(const std::vector<ui::MenuItem>& menu)
{
    std::vector<std::string> shown;
    for (const ui::MenuItem& item : menu)
        shown.push_back(item.isSeparator ? "—" : item.title);
    return shown;
}

// Four clips in the panel and a controller over them. Both helpers ask anew on each call, so a
// test sets focus, selection and shapes first and then builds the menu.
class ClipContextMenuTest : public PanelControllerTest {
protected:
    ClipContextMenuTest()
    {
        for (std::uint32_t number : {1, 2, 3, 4})
            results.push_back(summary(number, "clip " + std::to_string(number)));
        panel().results.set(results);
        controller = make();
    }

    // The locale is fixed to English, as the tests look items up by title.
    std::vector<ui::MenuItem> menu(std::uint32_t number)
    {
        return ClipContextMenu{controller, results[number - 1], Locale("en_US")}.items();
    }
    std::size_t sectionCount(std::uint32_t number) { return controller->actionItems(results[number - 1], Locale("en_US")).size(); }

    std::vector<ClipSummary> results;
};

TEST_F(ClipContextMenuTest, OneClipsSectionsWithDividersSymbolsAndTheDestructiveRow)
{
    // Clip 1 has the focus while the menu opens on clip 2, so nothing that belongs to the focused
    // clip may appear in it.
    panel().focusClip(clip(1));
    panel().availableShapes.set({PasteShape::original});
    const std::vector<ui::MenuItem> shown = menu(2);
    const auto dividers = std::ranges::count_if(shown, &ui::MenuItem::isSeparator);
    // Dividers stand between sections, so three sections have two of them. A divider at the start
    // or the end, or an empty section with its own, would break the count.
    EXPECT_EQ(static_cast<std::size_t>(dividers) + 1, sectionCount(2)) << ::testing::PrintToString(titles(shown));
    const ui::MenuItem* remove = find(shown, "Delete");
    ASSERT_NE(remove, nullptr);
    EXPECT_TRUE(remove->isDestructive);
    EXPECT_TRUE(remove->symbol.has_value());
    EXPECT_EQ(std::ranges::count_if(shown, &ui::MenuItem::isDestructive), 1);
    EXPECT_EQ(find(shown, "Paste As"), nullptr) << "another clip is focused";

    // Choosing an item for a clip outside the selection focuses that clip and clears the selection.
    panel().setSelection({clip(3), clip(4)});
    // Built again, because the selection has changed since the first menu.
    const std::vector<ui::MenuItem> opened = menu(2);
    const ui::MenuItem* copy = find(opened, "Copy");
    ASSERT_NE(copy, nullptr);
    // Runs the item directly, as a click on it would. Focus, selection and the recent actions are
    // checked before the executor runs, so they have to change at once.
    copy->action();
    EXPECT_EQ(panel().focused.get(), clip(2));
    EXPECT_TRUE(panel().selection.get().empty());
    EXPECT_EQ(app->preferences->recentActions.get().front(), "copy");
    main.runUntilIdle();
}

TEST_F(ClipContextMenuTest, PasteAsOnlyOnTheFocusedClipWithTwoShapesJustAbovePlainText)
{
    panel().focusClip(clip(1));
    panel().availableShapes.set({PasteShape::original, PasteShape::plainText, PasteShape::markdown});
    std::vector<ui::MenuItem> shown = menu(1);
    // An iterator and not find(), since the item after it is checked too.
    const auto pasteAs = std::ranges::find(shown, "Paste As", &ui::MenuItem::title);
    ASSERT_NE(pasteAs, shown.end()) << ::testing::PrintToString(titles(shown));
    ASSERT_NE(pasteAs + 1, shown.end());
    EXPECT_EQ((pasteAs + 1)->title, "Paste as Plain Text");
    // The submenu keeps the order of the available shapes.
    EXPECT_EQ(titles(pasteAs->submenu), (std::vector<std::string>{"Original", "Plain Text", "Markdown"}));
    EXPECT_EQ(find(menu(2), "Paste As"), nullptr) << "not on another clip";
    panel().availableShapes.set({PasteShape::original});
    EXPECT_EQ(find(menu(1), "Paste As"), nullptr) << "one shape";
}

TEST_F(ClipContextMenuTest, AMaskedClipStartsWithTheDisabledHint)
{
    // Changing the fixture's copy is enough, as menu() passes that summary on.
    results[0].sensitivity = Sensitivity::sensitive;
    const std::vector<ui::MenuItem> shown = menu(1);
    ASSERT_FALSE(shown.empty());
    EXPECT_FALSE(shown.front().isEnabled) << shown.front().title;
    EXPECT_EQ(shown.front().title, "Hold Alt to Reveal");
    // The hint is the one disabled row. Dividers are checked here as well, so they too have to
    // count as enabled.
    EXPECT_TRUE(std::ranges::all_of(shown.begin() + 1, shown.end(), [](const ui::MenuItem& item) { return item.isEnabled; }));
}

TEST_F(ClipContextMenuTest, InsideASelectionOfThreeTheSelectionsSectionsActOnAll)
{
    panel().focusClip(clip(1));
    panel().setSelection({clip(1), clip(2), clip(3)});
    panel().selectionOrder.set({clip(1), clip(2), clip(3)});
    // Opened on clip 2, which is selected but not focused: being in the selection decides which
    // sections appear.
    const std::vector<ui::MenuItem> shown = menu(2);
    // The clips go in by selection order, as the controller would have to pass them.
    ActionCatalog::Input input{.clips = {results[0], results[1], results[2]}, .locale = Locale("en_US")};
    std::vector<std::string> expected;
    const ActionCatalog::Sections sections = ActionCatalog::selectionActions(input);
    // Flattens the sections the way titles() shows a menu, with a dash before each section but the
    // first.
    for (std::size_t index = 0; index < sections.size(); ++index) {
        if (index > 0)
            expected.push_back("—");
        for (const PanelActionItem& item : sections[index])
            expected.push_back(item.title);
    }
    EXPECT_EQ(titles(shown), expected);
    // Unlike an item chosen for a clip outside the selection, this one moves neither the focus nor
    // the selection.
    shown.front().action();
    EXPECT_EQ(panel().selection.get().size(), 3u) << "the selection stays";
    EXPECT_EQ(panel().focused.get(), clip(1));
    main.runUntilIdle();
}

} // namespace
} // namespace tavlo::testing
