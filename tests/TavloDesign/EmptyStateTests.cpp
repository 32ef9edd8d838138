// The empty state and its hint lines: layout, what they draw and how they read.
#include "DesignTesting.h"

#include "TavloDesign/TavloEmptyState.h"
#include "TavloDesign/TavloEmptyStateHint.h"
#include "TavloDesign/TavloEnvironment.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Group.h"
#include "Platform/UI/Layout/Stack.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using testing::PlacedView;
using testing::textFrames;

// Lays out empty states in trees of their own and reads the frames, the display list and the
// accessibility elements they produce. Most tests build their view with state() and place it in
// this 600 by 400 area; the narrow case brings its own size. Texts are found by their order in the
// layout dump: title, message if there is one, then the button labels and hints.
const ui::Size area{600, 400};

// Whether a text that is drawn is cut; an arrangement not chosen is left without a size, and
// nothing in it is drawn.
bool drawsCutText(const ui::LayoutDump::Node& node)
{
    if (node.frame.width() == 0 && node.frame.height() == 0)
        return false;
    // Looks at the node's own text first and then at its children, stopping at the first cut text.
    return (node.text && node.text->truncated) || std::ranges::any_of(node.children, drawsCutText);
}

// The button is tagged so that tests can find its frame. By default there is no message and there
// are no hints, which puts the action directly after the title.
ui::View state(bool isCompact, std::optional<std::string> message = std::nullopt, ui::View hints = {})
{
    const ui::View actions = ui::Button("Open settings", [] {}).testTag("action");
    return TavloEmptyState{"doc.on.clipboard", "Nothing copied yet", std::move(message), isCompact, actions, std::move(hints)};
}

TEST(TavloEmptyState, CompactChangesOnlyTheSymbolSize)
{
    const PlacedView regular(state(false), {}, area);
    const PlacedView compact(state(true), {}, area);
    // The lists are kept in variables because all() hands back pointers to their items.
    const ui::DisplayList regularList = regular.list();
    const ui::DisplayList compactList = compact.list();
    const ui::Rect regularSymbol = regularList.all<ui::SymbolItem>().front()->frame;
    const ui::Rect compactSymbol = compactList.all<ui::SymbolItem>().front()->frame;
    // The symbol's height is 1.2 times its point size: 40 gives 48 points, and the compact 32
    // gives 38.4.
    EXPECT_EQ(regularSymbol.height(), 40 * 1.2);
    EXPECT_EQ(compactSymbol.height(), 32 * 1.2);
    // Everything below the symbol keeps its place relative to it.
    EXPECT_EQ(regular.frame("action").minY() - regularSymbol.maxY(), compact.frame("action").minY() - compactSymbol.maxY());
    EXPECT_EQ(regular.frame("action").size, compact.frame("action").size);
}

TEST(TavloEmptyState, ActionsFollowTheTitleAndLongMessagesWrapWithin320)
{
    const PlacedView bare(state(false), {}, area);
    // The symbol is not a text, so the first text frame is the title's.
    const ui::Rect title = textFrames(bare.dump().root()).front();
    EXPECT_EQ(bare.frame("action").minY() - title.maxY(), 8) << "actions 8 points below the title";

    // A single run of 120 letters without a space, so it can fit the width only by breaking inside
    // the word.
    const std::string longMessage(120, 'w');
    const PlacedView explained(state(false, longMessage), {}, area);
    const ui::LayoutDump dump = explained.dump();
    const std::string text = dump.text();
    EXPECT_FALSE(drawsCutText(dump.root())) << text;
    const std::vector<ui::Rect> texts = textFrames(dump.root());
    // Title, message and button label. The message is read by index below, so any other count must
    // stop the test.
    ASSERT_EQ(texts.size(), 3u) << text;
    // The area is 600 points wide, so the limit of 320 comes from the view itself.
    EXPECT_LE(texts[1].width(), 320);
    EXPECT_GT(texts[1].height(), 2 * 17) << "wrapped over several lines";
    // The middle of the message should fall at 300. The small tolerance allows for rounding when
    // the width is halved.
    EXPECT_NEAR(texts[1].minX() + texts[1].width() / 2, area.width / 2, 1e-9) << "centred";
}

// Beside a preview pane the area is narrow: buttons that do not fit in a row stand one above the
// other, each whole.
TEST(TavloEmptyState, ButtonsThatDoNotFitInARowStandOneAboveTheOther)
{
    std::vector<ui::View> buttons{ui::Button("Remove filter Type: Image", [] {}), ui::Button("Search All History", [] {})};
    const PlacedView narrow(
        ui::View(TavloEmptyState{"magnifyingglass", "No results", std::nullopt, false, ui::Group(std::move(buttons)), {}}), {},
        ui::Size{260, 400});
    const ui::LayoutDump dump = narrow.dump();
    const std::vector<ui::Rect> texts = textFrames(dump.root());
    // Title and two button labels. The row that did not fit has no size, so textFrames leaves its
    // labels out; counting them would give more than three.
    ASSERT_EQ(texts.size(), 3u) << dump.text();
    // Comparing the top of one label with the bottom of the other proves the stacking, since
    // labels in a row would overlap vertically.
    EXPECT_GE(texts[2].minY(), texts[1].maxY()) << "the second button below the first\n" << dump.text();
    for (const ui::Rect& text : texts)
        EXPECT_LE(text.maxX(), 260) << dump.text();
    EXPECT_FALSE(drawsCutText(dump.root())) << dump.text();
}

TEST(TavloEmptyState, AnImageSymbolIsShownUnchangedAndNotRead)
{
    // Layout reads only the size in the PNG header.
    const ui::Image picture =
        ui::Image::fromEncoded({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 30, 0, 0, 0, 20});
    const PlacedView placed(ui::View(TavloEmptyState{picture, "Nothing here", std::nullopt, false}), {}, area);
    const ui::DisplayList list = placed.list();
    ASSERT_EQ(list.all<ui::ImageItem>().size(), 1u);
    // The picture's own 30 by 20 points are expected, neither scaled to the symbol size nor
    // stretched to the area.
    EXPECT_EQ(list.all<ui::ImageItem>().front()->frame.size, (ui::Size{30, 20})) << "at its own size";
    const ui::AccessibilityElement root = placed.accessibility();
    // The title is the single element, because this state has no message, actions or hints and the
    // image must not add one.
    ASSERT_EQ(root.children.size(), 1u) << root.text();
    EXPECT_EQ(root.children[0].label, "Nothing here");
}

TEST(TavloEmptyState, ReadsTitleAsAHeaderAndSkipsTheSymbol)
{
    const ui::AccessibilityElement root = PlacedView(state(false, "Copy something"), {}, area).accessibility();
    // The children are read in order: title, message, action. An element for the symbol would
    // shift the labels below.
    ASSERT_GE(root.children.size(), 3u) << root.text();
    EXPECT_EQ(root.children[0].label, "Nothing copied yet");
    EXPECT_TRUE(root.children[0].traits.contains(ui::AccessibilityTraits::header));
    EXPECT_EQ(root.children[1].label, "Copy something");
    EXPECT_EQ(root.children[2].label, "Open settings");
}

TEST(TavloEmptyStateHint, RowsAreTwentyHighOneElementEachAndCutToOneLine)
{
    // The three rows cover a hint with a key, one without, and one with 200 letters that cannot
    // fit on a line.
    const ui::View hints = ui::Group({ui::View(TavloEmptyStateHint{"Ctrl+K", "Search"}).testTag("first"),
                                      ui::View(TavloEmptyStateHint{std::nullopt, "Type to filter"}).testTag("second"),
                                      ui::View(TavloEmptyStateHint{"Esc", std::string(200, 'h')}).testTag("third")});
    // The rows must stay 20 points high at both text scales, so larger text may not push them
    // apart.
    for (TavloTextScale scale : {TavloTextScale::medium, TavloTextScale::largest}) {
        SCOPED_TRACE(static_cast<int>(scale));
        const PlacedView placed(state(false, std::nullopt, hints).modifier(tavloTextScale(scale)), {}, area);
        for (const char* tag : {"first", "second", "third"})
            EXPECT_EQ(placed.frame(tag).height(), 20) << tag;
        // Tops that lie 20 apart in rows 20 high leave no gap.
        EXPECT_EQ(placed.frame("second").minY() - placed.frame("first").minY(), 20) << "no space between the lines";
        const std::string text = placed.dump().text();
        // The dump marks a cut text after its closing quote, so this finds the long hint ending in
        // an ellipsis on one line.
        EXPECT_NE(text.find("…\" truncated, 1 line"), std::string::npos) << text;
    }
    const ui::AccessibilityElement root = PlacedView(state(false, std::nullopt, hints), {}, area).accessibility();
    const std::vector<std::string> expected{"Ctrl+K, Search", "Type to filter"};
    ASSERT_GE(root.children.size(), 5u) << root.text();
    // Without a message the title and the action take the first two places, so the hints start at
    // index 2. Key and text are joined with a comma into one label; a hint without a key reads as
    // its text alone.
    EXPECT_EQ(root.children[2].label, expected[0]) << root.text();
    EXPECT_EQ(root.children[3].label, expected[1]);
}

} // namespace
} // namespace tavlo
