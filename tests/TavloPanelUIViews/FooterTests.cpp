// The footer, the selection bar and the drag area over the design-time model: the count text, the
// trailing item and the key hints by state; the arrangement by width; the primary action and the
// paste key the copy-only footer names; the reason and the shape menu; the selection bar's two
// forms; and a real drag that moves the window.
#include "TavloPanelUI/FooterView.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloAppCore/ShapeResolution.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragArea.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/PrimaryAction.h"
#include "TavloPanelUI/SelectionBar.h"
#include "TavloSettings/Preferences.h"
#include "UITestSupport/WidgetHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

using testing::clip;
using testing::summary;

const Locale english("en_US");

// The limit is 10,000: one below it the exact number is shown, grouped by the locale, and from it
// on the text says "10,000+". At the limit the word is "results" even without a query. Below it a
// query gives results and its absence clips, with the singular for one alone.
TEST(FooterTest, TheCountText)
{
    struct Case {
        std::int64_t count;
        bool query;
        std::string text;
    };
    for (const Case& c :
         {Case{9'999, true, "9,999 results"}, Case{9'999, false, "9,999 clips"}, Case{10'000, true, "10,000+ results"},
          Case{10'000, false, "10,000+ results"}, Case{1, true, "1 result"}, Case{1, false, "1 clip"}, Case{0, false, "0 clips"}})
        EXPECT_EQ(FooterView::countText(c.count, c.query, english), c.text);
}

// Most tests here lay views out in a bare view tree instead of a widget, at a width of their
// choice, since the arrangement depends on the width.
class FooterViewTest : public testing::PanelControllerTest {
protected:
    FooterViewTest() { controller = make(); }

    // Replaces the tree, then lets queued work run before each of three layouts, as nothing else
    // lays this tree out when state changes. The tree stays in the fixture, so a test can go on to
    // ask placed() or to lay it out again.
    std::string show(ui::View view, double width = 820)
    {
        tree.emplace(std::move(view), main, measurer, ui::EnvironmentValues().with(ui::env::locale, english));
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout({width, 36});
        }
        return tree->dump().text();
    }

    // Reads the hints from the footer's own function and without a layout, so the width plays no
    // part in which ones come back.
    std::vector<std::string> keycaps(bool isShelf)
    {
        std::vector<std::string> caps;
        for (const FooterHint& hint : FooterView::hints(*controller, isShelf, english))
            caps.push_back(hint.keycap);
        return caps;
    }

    // Whether a view with the tag, or a text containing `text`, shows: an arrangement that was not
    // chosen is left without a size, and nothing inside it is drawn.
    bool placed(const std::string& tagOrText) const
    {
        // A std::function, because the walk has to call itself for the children.
        const std::function<bool(const ui::LayoutDump::Node&)> walk = [&](const ui::LayoutDump::Node& node) {
            // Ends the search of this whole branch, as the children of an arrangement that was not
            // chosen must not count as shown.
            if (node.frame.width() == 0 && node.frame.height() == 0)
                return false;
            // A tag has to match in full, a text only in part. Searching for "1 clip" would thus
            // also find "11 clips", so the tests keep their counts small.
            if (node.testTag == tagOrText || (node.text && node.text->text.find(tagOrText) != std::string::npos))
                return true;
            for (const ui::LayoutDump::Node& child : node.children)
                if (walk(child))
                    return true;
            return false;
        };
        const ui::LayoutDump dump = tree->dump();
        return walk(dump.root());
    }

    // Declared before the tree, so it is destroyed after it.
    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

// The cases check an order of precedence: status first, then the limit to recent clips, then the
// offer to search further or the count. The offer needs a query, no running search and an
// incomplete result.
TEST_F(FooterViewTest, TheTrailingItemByState)
{
    struct Case {
        const char* name;
        bool status;
        bool recentOnly;
        bool complete;
        bool searching;
        std::string query;
        bool showsCount;
        FooterView::Trailing trailing;
    };
    using T = FooterView::Trailing;
    for (const Case& c : {Case{"status wins over all", true, true, false, false, "be", true, T::status},
                          Case{"recent-only over the count", false, true, false, false, "b", true, T::recentOnly},
                          Case{"an empty query never searches further", false, false, false, false, "", true, T::count},
                          Case{"a running search shows the count", false, false, false, true, "be", true, T::count},
                          Case{"more results exist", false, false, false, false, "be", true, T::searchFurther},
                          Case{"complete, narrow", false, false, true, false, "be", false, T::nothing}}) {
        // The controller is shared by the cases, so every flag is set each time and nothing is
        // left over from the case before.
        controller->localStatus.set(c.status ? std::optional(PanelStatus{PanelStatus::Copied{}}) : std::nullopt);
        panel().isLimitedToRecent.set(c.recentOnly);
        panel().isComplete.set(c.complete);
        panel().isSearching.set(c.searching);
        panel().queryText.set(c.query);
        // Whether the count has room is passed in. The last case gives false with a complete
        // result, so there is neither a count nor an offer to search further, and nothing remains.
        EXPECT_EQ(FooterView::trailing(*controller, c.showsCount), c.trailing) << c.name;
    }
}

// The shelf leaves out Ctrl+K, and Ctrl+S comes only with a query. In Snippets Ctrl+S is gone
// although "beta" is still the query, so the scope decides over the query.
TEST_F(FooterViewTest, HintsByLayoutStripAndScope)
{
    EXPECT_EQ(keycaps(false), (std::vector<std::string>{"Shift+Enter", "Ctrl+K"}));
    EXPECT_EQ(keycaps(true), (std::vector<std::string>{"Shift+Enter"}));
    panel().queryText.set("beta");
    EXPECT_EQ(keycaps(false), (std::vector<std::string>{"Shift+Enter", "Ctrl+K", "Ctrl+S"}));
    EXPECT_EQ(keycaps(true), (std::vector<std::string>{"Shift+Enter", "Ctrl+S"}));
    panel().panelScope.set(PanelScope::snippets());
    EXPECT_EQ(keycaps(false), (std::vector<std::string>{"Shift+Enter", "Ctrl+K"})) << "never in Snippets";
}

// Three clips and two snippets are counted together, hence "5 clips". As the width shrinks, the
// hints and the count give way first and the name of the shape later.
TEST_F(FooterViewTest, SnippetsCountAndTheArrangementFollowsTheWidth)
{
    panel().results.set({summary(1, "a"), summary(2, "b"), summary(3, "c")});
    panel().snippetResults.set(
        {Snippet{.id = SnippetID(testing::numberedUUID(9)), .title = "S", .body = "b", .useCount = 0, .modifiedAt = Timestamp(0)},
         Snippet{.id = SnippetID(testing::numberedUUID(8)), .title = "T", .body = "b", .useCount = 0, .modifiedAt = Timestamp(0)}});
    // The shape control names the shape of a focused clip, so one is focused before the widths are
    // compared.
    panel().focusClip(clip(1));
    struct Case {
        double width;
        bool hints;
        bool count;
        bool shapeName;
    };
    for (const Case c : {Case{1400, true, true, true}, Case{560, false, false, true}, Case{200, false, false, false}}) {
        show(FooterView{controller, false}, c.width);
        EXPECT_EQ(placed("footer.hint.Ctrl+K"), c.hints) << c.width;
        EXPECT_EQ(placed("5 clips"), c.count) << c.width;
        EXPECT_EQ(placed("Shape: Original"), c.shapeName) << c.width;
        // Whatever arrangement is chosen, the footer must fit the width it was given.
        EXPECT_LE(tree->dump().find("panel.footer").frame.width(), c.width);
    }
    // The Snippets scope lists no clips: what it counts are results.
    panel().panelScope.set(PanelScope::snippets());
    // With the clips gone and one snippet left, the singular is tested too: "1 result" and not "1
    // clip".
    panel().results.set({});
    panel().snippetResults.set(
        {Snippet{.id = SnippetID(testing::numberedUUID(9)), .title = "S", .body = "b", .useCount = 0, .modifiedAt = Timestamp(0)}});
    show(FooterView{controller, false}, 1400);
    EXPECT_TRUE(placed("1 result")) << tree->dump().text();
    EXPECT_FALSE(placed("1 clip"));
}

TEST_F(FooterViewTest, UndoOnlyAfterADeletionRedoAfterAny)
{
    // Both counts are one in both cases, so the status alone makes the difference. After a copy
    // there is still something to undo, yet the Undo button stays away while Redo shows.
    panel().undoCount.set(1);
    panel().redoCount.set(1);
    struct Case {
        PanelStatus status;
        bool undo;
    };
    for (const Case& c : {Case{PanelStatus{PanelStatus::Deleted{.count = 2}}, true}, Case{PanelStatus{PanelStatus::Copied{}}, false}}) {
        controller->localStatus.set(c.status);
        const std::string dump = show(FooterView{controller, false}, 1400);
        EXPECT_EQ(dump.find("Undo Ctrl+Z") != std::string::npos, c.undo) << dump;
        EXPECT_NE(dump.find("Redo Ctrl+Shift+Z"), std::string::npos);
    }
}

// After a deletion in the palette, beside the primary action and the shape of a focused clip, the
// status reads whole next to its Undo button.
TEST_F(FooterViewTest, TheStatusAfterADeletionReadsWholeBesideUndo)
{
    const ClipSummary focused = summary(1, "the clip beside the deleted one");
    panel().results.set({focused});
    // The focused clip and the paste target below bring in the shape and the primary action, which
    // compete with the status for the 820 units of width.
    panel().focused.set(focused.id);
    panel().pasteTarget.set(AppIdentity{.bundleID = "org.gnome.TextEditor", .displayName = "Text Editor"});
    panel().undoCount.set(1);
    controller->localStatus.set(PanelStatus{PanelStatus::Deleted{.count = 1}});
    show(FooterView{controller, false}, 820);
    const ui::LayoutDump dump = tree->dump();
    // Returns the drawn text itself and not just whether it shows, since its truncated flag is
    // what the test needs. Nodes without a width are passed over, because the same status may also
    // sit in an arrangement that was not chosen.
    const std::function<std::optional<ui::LayoutDump::DrawnText>(const ui::LayoutDump::Node&)> find =
        [&](const ui::LayoutDump::Node& node) -> std::optional<ui::LayoutDump::DrawnText> {
        if (node.frame.width() > 0 && node.text && node.text->text == "Deleted 1 clip")
            return node.text;
        for (const ui::LayoutDump::Node& child : node.children)
            if (const auto found = find(child))
                return found;
        return std::nullopt;
    };
    const std::optional<ui::LayoutDump::DrawnText> status = find(dump.root());
    // Asserted, as the next line reads through the optional.
    ASSERT_TRUE(status) << dump.text();
    EXPECT_FALSE(status->truncated) << dump.text();
    EXPECT_TRUE(placed("footer.undo"));
}

TEST_F(FooterViewTest, ThePrimaryActionByFocusAndDestination)
{
    // Without a destination there is nowhere to paste, so the action is a copy. With one, the test
    // asks only that it is no longer a copy.
    panel().pasteTarget.set(std::nullopt);
    EXPECT_EQ(PrimaryAction::kind(*controller), PrimaryAction::Kind::copy) << "no paste target";
    panel().pasteTarget.set(AppIdentity{.bundleID = "org.gnome.TextEditor", .displayName = "Text Editor"});
    EXPECT_NE(PrimaryAction::kind(*controller), PrimaryAction::Kind::copy);
    const std::string dump = show(PrimaryAction{controller});
    EXPECT_NE(dump.find("Enter"), std::string::npos);
}

// Copying only, the footer names the key that pastes the copy in the target's window: a terminal
// reads Ctrl+V as "insert the next character literally" and pastes PRIMARY, which the copy fills
// too, with Shift+Insert. Only the clipboard reaches a Wayland window Tavlo's keys cannot reach,
// known by its app id: a terminal there pastes it with Ctrl+Shift+V.
TEST_F(FooterViewTest, TheCopyOnlyFooterNamesTheKeyThatPastesTheCopyInTheTargetsWindow)
{
    struct Case {
        bool outOfReach;
        WindowClass windowClass;
        std::string named;
    };
    // With this preference, the cases below differ only in the window: whether keys can reach it
    // and what class it has.
    app->preferences->pasteMode.set(PasteRequest::Mode::copyOnly);
    panel().pasteTarget.set(AppIdentity{.bundleID = "app", .displayName = "App"});
    for (const Case& c : {Case{false, {"gnome-terminal-server", "Gnome-terminal"}, "Shift+Insert"},
                          Case{false, {"gnome-text-editor", "Gnome-text-editor"}, "Ctrl+V"}, Case{true, {"foot", "foot"}, "Ctrl+Shift+V"},
                          Case{true, {"org.gnome.TextEditor", "org.gnome.TextEditor"}, "Ctrl+V"}}) {
        SCOPED_TRACE(c.windowClass.className + (c.outOfReach ? " out of reach" : ""));
        panel().pasteTargetOutOfReach.set(c.outOfReach);
        panel().pasteTargetWindowClass.set(c.windowClass);
        // A window out of reach has a kind of its own, although the preference is the same in all
        // four cases.
        ASSERT_EQ(PrimaryAction::kind(*controller), c.outOfReach ? PrimaryAction::Kind::outOfReach : PrimaryAction::Kind::copyOnly);
        const std::string dump = show(PrimaryAction{controller});
        EXPECT_NE(dump.find("\"" + c.named + "\""), std::string::npos) << dump;
        // The other two keys must be absent as whole texts. The quotes matter here too, so that a
        // key named inside a longer sentence is not taken for the keycap.
        for (const std::string other : {"Shift+Insert", "Ctrl+V", "Ctrl+Shift+V"})
            EXPECT_TRUE(other == c.named || dump.find("\"" + other + "\"") == std::string::npos) << other << " too: " << dump;
    }
}

// The list layout draws no preview that would load a detail: the footer loads the focused file
// clip's own, and says so once the detail finds the file gone.
TEST_F(FooterViewTest, TheFooterLoadsTheFocusedFileClipsDetailAndTellsAGoneFile)
{
    panel().pasteTarget.set(AppIdentity{.bundleID = "org.gnome.TextEditor", .displayName = "Text Editor"});
    ClipSummary file = summary(7, "/home/user/report.pdf");
    file.kind = ContentKind::file;
    // The preview data is where the design-time model gets its clips, so the file is added there
    // as well as to the results; otherwise its detail could not be found.
    panel().previewData->clips.push_back(file);
    panel().results.set({file});
    panel().focused.set(file.id);
    show(PrimaryAction{controller});
    // Showing the action was enough to load the detail. It lists no missing file yet, so the
    // action is still to paste.
    ASSERT_TRUE(controller->details.contains(file.id));
    EXPECT_EQ(PrimaryAction::kind(*controller), PrimaryAction::Kind::paste);

    // Adds a reference to a file that is neither reachable nor kept as a snapshot, so there is
    // nothing left to paste. The change is made in the loaded detail, as if the detail had just
    // found this out.
    controller->details.change(file.id, [](ClipDetail& detail) {
        detail.fileReferences.push_back(FileReference{.url = *URL::parse("file:///home/user/report.pdf"),
                                                      .bookmark = std::nullopt,
                                                      .contentType = std::nullopt,
                                                      .byteSize = std::nullopt,
                                                      .snapshotAvailable = false,
                                                      .isReachable = false});
        return true;
    });
    // The view hears of the change through the main queue, and the layout after it brings the new
    // text into the dump.
    main.runUntilIdle();
    tree->layout({820, 36});
    EXPECT_NE(tree->dump().text().find("File no longer exists"), std::string::npos) << tree->dump().text();
}

// A reason is worth a text when an app or the user stands behind it. The global default gives
// none, and neither does a missing resolution; the two cases are tested apart because they take
// different inputs.
TEST_F(FooterViewTest, TheReasonAndTheShapeMenu)
{
    const AppIdentity notes{.bundleID = "org.gnome.Notes", .displayName = "Notes"};
    struct Case {
        std::optional<ShapeResolution::Reason> reason;
        std::optional<std::string> text;
    };
    for (const Case& c :
         {Case{ShapeResolution::Reason::remembered(notes), "remembered for Notes"},
          Case{ShapeResolution::Reason::appDefault(notes), "set for Notes"},
          Case{ShapeResolution::Reason::curated(notes), "default for Notes"}, Case{ShapeResolution::Reason::chosen(), "you chose"},
          Case{ShapeResolution::Reason::global(), std::nullopt}, Case{std::nullopt, std::nullopt}}) {
        panel().shapeResolution.set(c.reason ? std::optional(ShapeResolution{PasteShape::markdown, *c.reason, std::nullopt})
                                             : std::nullopt);
        EXPECT_EQ(ShapeControl::reasonText(*controller, english), c.text);
    }

    // Plain text is the resolved shape and the second of the three available ones. The menu keeps
    // their order and must check that item alone.
    panel().shapeResolution.set(ShapeResolution{PasteShape::plainText, ShapeResolution::Reason::chosen(), std::nullopt});
    panel().availableShapes.set({PasteShape::original, PasteShape::plainText, PasteShape::markdown});
    std::vector<PopUpMenu::Item> items = ShapeControl::menuItems(controller, english);
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(items[0].title, "Original");
    EXPECT_EQ(items[2].title, "Markdown");
    EXPECT_EQ((std::vector<bool>{items[0].isChecked, items[1].isChecked, items[2].isChecked}), (std::vector<bool>{false, true, false}));
}

// The wide form spells its actions out, while the narrow one keeps just the keycaps. What
// disappears from sight must stay in the accessibility tree under its title, or a screen reader
// would lose the names of the actions.
TEST_F(FooterViewTest, TheSelectionBarsTwoForms)
{
    panel().setSelection({clip(1), clip(2)});
    const std::string wide = show(SelectionBar{controller, false}, 1600);
    EXPECT_NE(wide.find("2 selected"), std::string::npos);
    EXPECT_NE(wide.find("Paste All as Plain Text"), std::string::npos);
    EXPECT_NE(wide.find("[selection.clear]"), std::string::npos);
    EXPECT_TRUE(placed("Paste All as Plain Text"));
    // Replaces the tree of the wide form, so the checks from here on see the narrow one.
    show(SelectionBar{controller, true}, 700);
    EXPECT_FALSE(placed("Paste All as Plain Text"));
    EXPECT_TRUE(placed("Ctrl+Shift+M"));
    const ui::AccessibilityElement root = tree->accessibility();
    for (const SelectionBar::Action& action : SelectionBar::actions(PanelKeycaps(), english))
        EXPECT_NE(root.find(action.title), nullptr) << action.title << " is still read";
    EXPECT_EQ(tree->dump().find("panel.selectionBar").frame.height(), 36);
}

TEST(PanelDragAreaTest, ADragMovesTheWindowByThePointersMovementExactly)
{
    testing::WidgetHarness harness(ui::View(PanelDragArea{}).frame(ui::FixedFrame{.width = 200, .height = 52}), {200, 52});
    // The drag area moves the top-level window and not its own widget, so the position is set and
    // read there.
    QWidget& window = *harness.widget().window();
    window.move(100, 200);
    harness.settle();
    // The pointer moves on the screen; the window moves under it, so each point in the widget is
    // where that screen point lies in the window now.
    const auto at = [&](QPoint screen) {
        // Must be evaluated just before each event. From (20, 20) the first move lands at local
        // (35, 10); once the window has followed by (15, -10), the second lands at (35, 10) again.
        // A handler that compared local points would see no movement the second time, though the
        // window has to move once more.
        const QPoint local = harness.widget().mapFromGlobal(screen);
        return ui::Point{static_cast<double>(local.x()), static_cast<double>(local.y())};
    };
    const QPoint start = harness.widget().mapToGlobal(QPoint(20, 20));
    harness.press(at(start));
    harness.move(at(start + QPoint(15, -10)));
    harness.move(at(start + QPoint(30, -20)));
    harness.release(at(start + QPoint(30, -20)));
    // The pointer went 30 to the right and 20 up in total, so the window goes from (100, 200) to
    // (130, 180). The release at the last point adds nothing.
    EXPECT_EQ(window.pos(), QPoint(130, 180));

    // A release without a press is left to the standard handling: nothing moves.
    PanelDragArea::HandleView idle;
    EXPECT_FALSE(idle.mouseUp());
    // A drag whose pointer returns leaves the window where it was.
    const QPoint again = harness.widget().mapToGlobal(QPoint(20, 20));
    harness.press(at(again));
    harness.move(at(again + QPoint(40, 40)));
    harness.move(at(again));
    harness.release(at(again));
    EXPECT_EQ(window.pos(), QPoint(130, 180));
}

} // namespace
} // namespace tavlo
