// The palette's list over the design-time model: where the reveal scrolls by the fixed heights,
// the list width beside a preview pane, the clips reported as visible, the compact empty state in
// place of a scroll view, and a list of 10,000 results that builds only the rows near the visible
// part; a row joining the list under an animated change; the ghost row's texts and height; snippet
// rows.
#include "TavloPanelUI/Palette/PaletteList.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Layout/LazyRowList.h"
#include "Platform/UI/Animation/Transaction.h"
#include "Platform/UI/ViewTree.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDomain/SkippedCopy.h"
#include "TavloPanelUI/Clips/ClipAreaItemList.h"
#include "TavloPanelUI/Shelf/GhostCard.h"
#include "TavloPanelUI/Palette/GhostRow.h"
#include "TavloPanelUI/Palette/PaletteView.h"
#include "TavloPanelUI/Snippets/SnippetRow.h"
#include "TavloSettings/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace tavlo {
namespace {

using testing::clip;
using testing::numberedUUID;
using testing::summary;

ClipAreaItem dayItem()
{
    return {ClipAreaItem::Day{"Today", "day-today"}};
}
ClipAreaItem clipItem(std::uint32_t number)
{
    return {ClipAreaItem::Clip{summary(number), number}};
}

// The id follows from the number, so a test can work out the row's tag, palette.snippet. and the
// UUID string, without looking it up.
Snippet snippet(std::uint32_t number, std::string body = "Thanks", std::optional<std::string> abbreviation = std::nullopt)
{
    return Snippet{.id = SnippetID(numberedUUID(number)),
                   .title = "Sign-off",
                   .body = std::move(body),
                   .abbreviation = std::move(abbreviation),
                   .useCount = 0,
                   .modifiedAt = Timestamp(0)};
}

// Depth first, a node before its children, appending to what the vector already holds. The match
// is by prefix, so palette.row. also takes in tags inside a row, such as palette.row.boards or
// palette.row.button.eye; a count of rows holds while the rows listed show none of those.
void collectTags(const ui::LayoutDump::Node& node, const std::string& prefix, std::vector<std::string>& tags)
{
    if (node.testTag.starts_with(prefix))
        tags.push_back(node.testTag);
    for (const ui::LayoutDump::Node& child : node.children)
        collectTags(child, prefix, tags);
}

// Without a ghost the first item starts at 6 points, with one at 50. A clip's top is that start
// plus 28 for a day label and one row height for each clip before it. A top above the offset
// scrolls up, a bottom past offset plus height scrolls down just far enough, and otherwise nothing
// moves.
TEST(PaletteListTest, TheRevealScrollsByTheFixedHeights)
{
    struct Case {
        const char* name;
        bool ghost;
        double rowHeight;
        std::vector<ClipAreaItem> items;
        std::uint32_t wanted;
        PaletteList::ScrollState viewport;
        PaletteList::Reveal reveal;
    };
    using Kind = PaletteList::Reveal::Kind;
    // The sums not spelled out in the names: clip 3 under a label starts at 6 + 28 + 44 + 44 =
    // 122, above the offset of 130, and 122 - 28 = 94 keeps a label's height over it. For the
    // first clip 6 - 28 would be negative, so the answer stops at 0. The clip already in view
    // spans 78 to 122 of 200 points.
    const std::vector<Case> cases{
        {"the first clip under a scrolled list goes to the top", false, 44, {clipItem(1), clipItem(2)}, 1, {40, 200}, {Kind::offset, 0}},
        {"below, with a ghost: 50 + 28 + 44 = 122, bottom 166",
         true,
         44,
         {dayItem(), clipItem(1), clipItem(2)},
         2,
         {0, 100},
         {Kind::offset, 66}},
        {"compact: 50 + 28 + 32 = 110, bottom 142", true, 32, {dayItem(), clipItem(1), clipItem(2)}, 2, {0, 100}, {Kind::offset, 42}},
        {"already in view", false, 44, {dayItem(), clipItem(1), clipItem(2)}, 2, {0, 200}, {}},
        {"above: a label row's room left over it",
         false,
         44,
         {dayItem(), clipItem(1), clipItem(2), clipItem(3)},
         3,
         {130, 100},
         {Kind::offset, 94}},
        {"not listed: by its id", false, 44, {clipItem(1)}, 9, {0, 100}, {Kind::rowID, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaletteList::revealClip(c.items, c.ghost, c.rowHeight, clip(c.wanted), c.viewport), c.reveal) << c.name;
}

TEST(PaletteListTest, RowHeightsFollowTheTextScaleAndDensity)
{
    struct Case {
        TavloTextScale scale;
        double standard;
        double compact;
    };
    // The pairs are whole points and compared exactly. The medium pair, 44 and 32, is the one the
    // reveal cases and the view tests here count with, so a change to it moves their sums as well.
    for (const Case c : {Case{TavloTextScale::small, 40, 29}, Case{TavloTextScale::medium, 44, 32}, Case{TavloTextScale::large, 51, 37},
                         Case{TavloTextScale::extraLarge, 58, 42}, Case{TavloTextScale::largest, 64, 47}}) {
        EXPECT_EQ(PaletteList::rowHeight(c.scale, false), c.standard);
        EXPECT_EQ(PaletteList::rowHeight(c.scale, true), c.compact);
    }
}

TEST(PaletteViewTest, TheListWidthBesideAPreviewPane)
{
    struct Case {
        double total;
        std::optional<double> drag;
        double paneWidth;
        double list;
    };
    // With no drag the list takes what the pane leaves, less one point: 1000 - 500 - 1 = 499. A
    // pane of 100 counts as 360 wide, giving 639, and a pane of 900 would leave 99, so the list
    // stops at 300. No pane, width 0, gives 400. A dragged 350 wins with or without a pane.
    for (const Case c :
         {Case{1000, std::nullopt, 0, 400}, Case{1000, std::nullopt, 500, 499}, Case{1000, std::nullopt, 100, 639},
          Case{1000, std::nullopt, 900, 300}, Case{600, std::nullopt, 500, 300}, Case{1000, 350.0, 500, 350}, Case{1000, 350.0, 0, 350}})
        EXPECT_EQ(PaletteView::listWidth(c.total, c.drag, c.paneWidth), c.list) << c.total << " with a pane of " << c.paneWidth;
}

TEST(PaletteListTest, OnlyTheIDsOfClipsAreReportedInOrder)
{
    const std::string first = clip(1).uuid().uuidString();
    const std::string second = clip(2).uuid().uuidString();
    // The input is row ids. A snippet's id ends in a valid UUID, so the whole string has to be
    // one, not a part of it; "day-today" and "best" drop out and the clips keep their order.
    EXPECT_EQ(PaletteList::visibleClipIDs({"day-today", first, "best", second, "snippet-" + numberedUUID(3).uuidString()}),
              (std::vector<ClipID>{clip(1), clip(2)}));
}

TEST(GhostCardTest, WhatWasNotSavedFromWhere)
{
    const Locale english("en_US");
    SkippedCopy ghost{UUID::random(), ContentKind::image, 12'000'000, 10'000'000, std::nullopt, Timestamp(0), false};
    EXPECT_TRUE(GhostCard::title(ghost, english).starts_with("Not saved: ")) << GhostCard::title(ghost, english);
    EXPECT_TRUE(GhostCard::title(ghost, english).ends_with(" image from another app")) << GhostCard::title(ghost, english);
    EXPECT_EQ(GhostCard::detail(ghost, english).front(), '(');
    ghost.app = AppIdentity{.bundleID = "org.gnome.Photos", .displayName = "Photos"};
    EXPECT_TRUE(GhostCard::title(ghost, english).ends_with(" from Photos"));
}

TEST(SnippetRowTest, ThePreviewIsOneLine)
{
    // One space for each line feed: the empty line leaves two spaces between Thanks and Bye, and
    // the carriage return at the end stays.
    EXPECT_EQ(SnippetRow::preview("Dear Ada,\nThanks\n\nBye\r"), "Dear Ada, Thanks  Bye\r") << "only line feeds are replaced";
}

// A test sets the model first, then calls show(), which builds the tree; until then the optional
// is empty and settle() and tags() have nothing to work on. The list shares the scroller and the
// viewport box with the fixture, so a test can scroll through one and read the scroll state from
// the other.
class PaletteListViewTest : public testing::PanelControllerTest {
protected:
    PaletteListViewTest() { controller = make(); }

    void show(double height = 300)
    {
        height_ = height;
        // Calling show() again replaces the tree but hands the new list the same scroller and box.
        // The locale is fixed because tests compare English texts.
        tree.emplace(ui::View(PaletteList{controller, position, viewport}), main, measurer,
                     ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        settle();
    }

    void settle()
    {
        // The queue is drained before each layout, so a model change made just before is in the
        // view when it is measured. What is visible is known only after a layout, and what follows
        // from it needs another drain and layout, hence several rounds.
        for (int round = 0; round < 4; ++round) {
            main.runUntilIdle();
            tree->layout({600, height_});
        }
    }

    std::vector<std::string> tags(const std::string& prefix) const
    {
        std::vector<std::string> found;
        collectTags(tree->dump().root(), prefix, found);
        return found;
    }

    // Members are destroyed in reverse, so the tree goes before the measurer, scroller and box it
    // was built with; keep it declared after them.
    const ui::FixedAdvanceMeasurer measurer;
    std::shared_ptr<ui::LazyRowListScroller> position = std::make_shared<ui::LazyRowListScroller>();
    std::shared_ptr<PaletteList::ViewportBox> viewport = std::make_shared<PaletteList::ViewportBox>();
    std::optional<ui::ViewTree> tree;
    double height_ = 300;
};

TEST_F(PaletteListViewTest, TheVisibleClipsReachTheControllerAndTheListIsOneLabelledElement)
{
    panel().results.set({summary(1, "alpha"), summary(2, "beta")});
    panel().snippetResults.set({snippet(7)});
    show();
    EXPECT_EQ(controller->visibleClipIDs.get(), (std::vector<ClipID>{clip(1), clip(2)}));
    EXPECT_EQ(tags("palette.snippet.").size(), 1U);
    const ui::AccessibilityElement root = tree->accessibility();
    const ui::AccessibilityElement* list = root.find("Clips");
    ASSERT_NE(list, nullptr) << root.text();
    EXPECT_EQ(list->children.size(), 4U) << "the day label, the snippet and the two clips: " << root.text();
    // 166 points, less than the 300 laid out: 6 above the first row, 28 for the day label and 44
    // each for the snippet and the two clips.
    EXPECT_DOUBLE_EQ(viewport->state.container, 6 + 28 + 3 * 44) << "a list shorter than the area is as high as its rows";
}

// The selected clip is the query field's active descendant to a screen reader only while the
// arrows move it: not under an overlay's rows, nor under a Lift that holds the keyboard itself.
TEST_F(PaletteListViewTest, TheClipsFollowTheKeyboardOnlyWhileNothingOverThemTakesIt)
{
    panel().results.set({summary(1, "alpha"), summary(2, "beta")});
    show();
    const auto follows = [&] {
        settle();
        const ui::AccessibilityElement root = tree->accessibility();
        return root.find("Clips")->traits.contains(ui::AccessibilityTraits::followsKeyboard);
    };
    EXPECT_TRUE(follows());
    panel().openLift(PanelLift{PanelLift::Case::preview, clip(1)});
    EXPECT_TRUE(follows()) << "the Preview Lift's arrows still move the clips";
    panel().openLift(PanelLift{PanelLift::Case::transform, std::vector<ClipID>{clip(1)}});
    EXPECT_FALSE(follows());
    // The Lift is closed first, so that the overlay alone can take the trait away.
    panel().closeLift();
    panel().setOverlay(PanelOverlay::actions(false));
    EXPECT_FALSE(follows());
}

// Hiding the panel empties the controller's visible clips; the list, whose rows did not change,
// hands them over again when the panel shows (Page Down then pages, the badges count from them).
TEST_F(PaletteListViewTest, TheVisibleClipsAreReportedAgainWhenThePanelReappears)
{
    panel().results.set({summary(1, "alpha"), summary(2, "beta")});
    panel().open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    show();
    const std::vector<ClipID> shown = controller->visibleClipIDs.get();
    // With an empty list here, the comparison at the end would pass without anything being
    // reported.
    ASSERT_FALSE(shown.empty());
    panel().close(PanelCloseReason::escape);
    controller->panelDidHide(); // as the panel root does
    settle();
    EXPECT_TRUE(controller->visibleClipIDs.get().empty());
    panel().open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    settle();
    EXPECT_EQ(controller->visibleClipIDs.get(), shown);
}

TEST_F(PaletteListViewTest, AnEmptyAreaShowsItsStateCompactAndNoScrollView)
{
    app->preferences->paletteRowDensity.set(PaletteRowDensity::standard);
    show();
    const std::string dump = tree->dump().text();
    EXPECT_EQ(dump.find("ScrollView"), std::string::npos) << dump;
    EXPECT_EQ(tags("palette.row.").size(), 0U);
    panel().results.set({summary(1, "alpha")});
    settle();
    EXPECT_NE(tree->dump().text().find("ScrollView"), std::string::npos);
}

TEST_F(PaletteListViewTest, OfTenThousandResultsOnlyTheRowsNearTheVisiblePartAreEverBuilt)
{
    std::vector<ClipSummary> results;
    for (std::uint32_t number = 1; number <= 10'000; ++number)
        results.push_back(summary(number, "clip " + std::to_string(number)));
    panel().results.set(results);
    show(440);
    std::set<std::string> built;
    const auto note = [&] {
        const std::vector<std::string> now = tags("palette.row.");
        built.insert(now.begin(), now.end());
        return now.size();
    };
    // 440 points shown and two rows below: (440 + 88 - 6 - 28) / 44 rows and one cut.
    EXPECT_LE(note(), 12U);
    position->setOffset(220'000); // the middle
    // With 88 points on either side the span runs from 219,912 to 220,528, which touches 15 rows;
    // the bound of 16 below leaves one to spare.
    settle();
    // Two rows above, 440 points and two rows below.
    EXPECT_LE(note(), 16U);
    EXPECT_EQ(tags("palette.row." + clip(1).uuid().uuidString()).size(), 0U) << "the first rows are gone";
    // 28 is 12 + 16, the two bounds above, as the two stretches share no row.
    EXPECT_LE(built.size(), 28U) << "the rows passed over were never built";
    EXPECT_DOUBLE_EQ(viewport->state.offset, 220'000);

    // The focus moving to a far clip scrolls the list to it by the fixed heights.
    panel().focusClip(clip(9'000));
    // Its top is at 6 + 28 + 8,999 * 44 = 395,990 points. The row is not built when the focus
    // moves, so there is nothing laid out to measure and the place comes from the heights.
    settle();
    EXPECT_EQ(tags("palette.row." + clip(9'000).uuid().uuidString()).size(), 1U);
}

// A clip joining the list under an animated change fades in as its row drops 8 points into place;
// under reduce motion it only fades. The rows already listed stay as they are.
TEST_F(PaletteListViewTest, ARowJoiningTheListDropsIntoPlaceAsItFadesIn)
{
    struct Case {
        bool reduceMotion;
        std::vector<double> halfWayDrops;
    };
    for (const Case& c : {Case{false, {-4}}, Case{true, {}}}) {
        SCOPED_TRACE(c.reduceMotion ? "reduce motion" : "full motion");
        ui::ContinuousFrameClock frames(clock, main);
        panel().results.set({summary(1, "alpha"), summary(2, "beta")});
        show();
        tree->setFrameClock(&frames);
        tree->setEnvironment(ui::env::reduceMotion, c.reduceMotion);
        settle();
        // A straight line over one second, so 500 ms later the opacity is 0.5 and 4 of the 8
        // points are left to drop.
        ui::withAnimation(ui::Animation::timingCurve(0, 0, 1, 1, 1), [&] {
            // Below the first clip: a new first clip animates as arrivals do (DockMotion).
            panel().results.set({summary(1, "alpha"), summary(3, "gamma"), summary(2, "beta")});
        });
        settle();
        advance(Duration::milliseconds(500));
        settle();
        const ui::DisplayList list = tree->displayList();
        // Opacity is rounded to steps of 0.05, so that the time of the last frame may be a little
        // off 500 ms.
        std::vector<double> fading;
        for (const ui::LayerItem* layer : list.all<ui::LayerItem>())
            if (layer->opacity < 1)
                fading.push_back(std::round(layer->opacity * 20) / 20);
        EXPECT_EQ(fading, std::vector<double>{0.5}) << "only the new row fades";
        std::vector<double> drops;
        for (const ui::TransformItem* transform : list.all<ui::TransformItem>()) {
            const ui::AffineTransform& moved = transform->transform;
            // Picks out plain upward shifts of at most the entry drop, at scale 1, from the
            // transforms in the list; a row settled in place has ty 0 and is passed over.
            if (moved.a == 1 && moved.d == 1 && moved.tx == 0 && moved.ty < 0 && moved.ty >= -PaletteList::rowEntryDrop)
                drops.push_back(std::round(moved.ty * 2) / 2); // to the nearest half point: a frame's step
        }
        EXPECT_EQ(drops, c.halfWayDrops);
        // The tree was given a pointer to frames, which ends with this pass, so the tree has to go
        // first.
        tree.reset();
    }
}

// Clips captured while the panel is open wait behind the pill over the list's top; pressing it
// shows them and the pill goes.
TEST_F(PaletteListViewTest, ClipsArrivingWhileOpenWaitBehindThePillOverTheList)
{
    panel().results.set({summary(1, "alpha")});
    show();
    EXPECT_TRUE(tags("newClipsPill").empty());
    panel().newClipCount.set(2);
    settle();
    const ui::LayoutDump dump = tree->dump();
    ASSERT_EQ(tags("newClipsPill").size(), 1U) << dump.text();
    EXPECT_NE(dump.text().find("2 new clips"), std::string::npos) << dump.text();
    EXPECT_EQ(dump.find("newClipsPill").frame.minY(), 8) << "8 points below the list's top";
    panel().newClipCount.set(0);
    settle();
    EXPECT_TRUE(tags("newClipsPill").empty());
}

TEST_F(PaletteListViewTest, AGhostHeadsTheListAtFortyFourPoints)
{
    panel().results.set({summary(1, "alpha")});
    panel().ghost.set(SkippedCopy{UUID::random(), ContentKind::image, 12'000'000, 10'000'000, std::nullopt, Timestamp(0), false});
    show();
    const ui::LayoutDump dump = tree->dump();
    // The reveal cases count 50 points before the first item under a ghost, 6 more than this row's
    // 44, so a new ghost height has to be carried over to them.
    EXPECT_EQ(dump.find("palette.ghost").frame.height(), GhostRow::height);
    EXPECT_NE(dump.text().find("another app"), std::string::npos);
    EXPECT_NE(dump.text().find("Keep This Once"), std::string::npos);
}

TEST_F(PaletteListViewTest, SnippetRowsByDensityAndAbbreviation)
{
    struct Case {
        PaletteRowDensity density;
        std::optional<std::string> abbreviation;
        double height;
        bool preview;
        bool keycap;
    };
    // An empty abbreviation counts as none: no keycap, as with nullopt. Compact rows drop the
    // preview but keep the keycap.
    for (const Case& c :
         {Case{PaletteRowDensity::standard, ";sig", 44, true, true}, Case{PaletteRowDensity::compact, ";sig", 32, false, true},
          Case{PaletteRowDensity::standard, "", 44, true, false}, Case{PaletteRowDensity::standard, std::nullopt, 44, true, false}}) {
        app->preferences->paletteRowDensity.set(c.density);
        panel().snippetResults.set({snippet(7, "Thanks,\nAda", c.abbreviation)});
        show();
        const ui::LayoutDump dump = tree->dump();
        EXPECT_EQ(dump.find("palette.snippet." + numberedUUID(7).uuidString()).frame.height(), c.height);
        EXPECT_EQ(dump.text().find("Thanks, Ada") != std::string::npos, c.preview);
        EXPECT_EQ(dump.text().find(";sig") != std::string::npos, c.keycap);
    }
}

} // namespace
} // namespace tavlo
