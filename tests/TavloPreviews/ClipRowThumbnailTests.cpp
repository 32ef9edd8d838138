// The row thumbnail: which clips get one, its corners by edge length, the link's central 16
// points, the colour swatch's checkerboard, the missing file greyed, the icon's pixels (a size
// that is not a small number clamped first), and nothing for accessibility.
#include "PreviewTree.h"

#include "TavloDesign/TavloCheckerboard.h"
#include "TavloPreviews/ClipRowThumbnail.h"

#include "Platform/UI/Drawing/DisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavlo {
namespace {

using testing::sampleSummary;

// Builds thumbnails from sample summaries and checks them at two levels: the static rules
// (hasThumbnail, side, iconPixels) as plain values, and the picture through the display list of a
// PreviewTree. The helpers prepare a summary with a thumbnail key, an expected outline and a drawn
// thumbnail. Items in a display list are read by type and in drawing order, so an index such as
// fills[1] means the second fill painted. The icon test needs the tree settled before it reads
// what was asked and drawn.
ClipSummary withKey(ClipSummary summary)
{
    summary.thumbnailKey = "ab12";
    return summary;
}

// The outline starts at 0,0 because the thumbnail is drawn alone at the tree's origin; elsewhere
// the two paths would differ by an offset.
ui::Path rounded(double side, double radius)
{
    ui::Path path;
    path.addRoundedRect({{0, 0}, {side, side}}, radius);
    return path;
}

ui::DisplayList drawnThumbnail(ClipSummary summary, double size, std::optional<ClipDetail> detail = std::nullopt)
{
    // fixedSize lets the thumbnail keep its own edge instead of stretching to the tree, which the
    // expected rectangles of side by side rely on.
    return testing::PreviewTree(ui::View(ClipRowThumbnail{std::move(summary), std::move(detail), size}).fixedSize()).displayList();
}

TEST(ClipRowThumbnail, WhichClipsHaveOne)
{
    // Sensitivity outranks the kind: an image has a thumbnail, a sensitive image has none. For
    // links the key decides, and a path held as text gets none although a copied file does.
    const struct {
        std::string name;
        ClipSummary summary;
        bool has;
    } cases[] = {
        {"image", sampleSummary(ContentKind::image, ""), true},
        {"sensitive image", sampleSummary(ContentKind::image, "", std::nullopt, Sensitivity::sensitive), false},
        {"one-time code", sampleSummary(ContentKind::text, "123456", std::nullopt, Sensitivity::oneTimeCode), false},
        {"file", sampleSummary(ContentKind::file, "/home/ada/a.pdf"), true},
        {"pdf", sampleSummary(ContentKind::pdf, ""), true},
        {"colour", sampleSummary(ContentKind::color, "#ff0000"), true},
        {"link with a thumbnail", withKey(sampleSummary(ContentKind::link, "https://example.com")), true},
        {"link without", sampleSummary(ContentKind::link, "https://example.com"), false},
        {"file path", sampleSummary(ContentKind::filePath, "/home/ada"), false},
        {"emoji", sampleSummary(ContentKind::emoji, "🙂"), false},
        {"text", sampleSummary(ContentKind::text, "hello"), false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ClipRowThumbnail::hasThumbnail(test.summary), test.has) << test.name;
}

TEST(ClipRowThumbnail, CornersAndIconPixelsFollowTheEdge)
{
    // The radius changes just above an edge of 20: 20 gives 5 and 20.5 gives 7. Negative and NaN
    // sizes become 0, while infinity and 1e300 stop at 16384.
    const struct {
        double size;
        double side;
        double radius;
        // Twice the clamped side, so 20.5 gives 41 and infinity gives 32768. The clamp has to come
        // before the conversion, because turning NaN or an out-of-range double into an integer is
        // undefined in C++.
        std::int64_t pixels;
    } cases[] = {
        {20, 20, 5, 40},
        {20.5, 20.5, 7, 41},
        {28, 28, 7, 56},
        {-4, 0, 5, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 5, 0},
        {std::numeric_limits<double>::infinity(), 16384, 7, 32768},
        {1e300, 16384, 7, 32768},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.size);
        EXPECT_EQ(ClipRowThumbnail::side(test.size), test.side);
        EXPECT_EQ(ClipRowThumbnail::iconPixels(test.size), test.pixels);
        // Sides of 0 and 16384 are checked as numbers alone; 20, 20.5 and 28 go on to be drawn, so
        // the radius is compared for those three.
        if (test.side == 0 || test.side > 100)
            continue;
        const ui::DisplayList list = drawnThumbnail(sampleSummary(ContentKind::image, ""), test.size);
        ASSERT_EQ(list.all<ui::ClipItem>().size(), 1U);
        EXPECT_EQ(list.all<ui::ClipItem>().front()->path, rounded(test.side, test.radius));
        EXPECT_EQ(list.all<ui::StrokeItem>().size(), 1U) << "the card line";
    }
}

TEST(ClipRowThumbnail, LinksSitInTheCentralSixteenPointsAndColoursOnACheckerboardWhenTranslucent)
{
    // The margin is half of what 16 points leave free: (28 - 16) / 2 = 6 and (20 - 16) / 2 = 2.
    for (const auto& [size, margin] : {std::pair{28.0, 6.0}, std::pair{20.0, 2.0}}) {
        const ui::DisplayList link = drawnThumbnail(withKey(sampleSummary(ContentKind::link, "https://example.com/a")), size);
        const std::vector<const ui::FillItem*> fills = link.all<ui::FillItem>();
        ASSERT_EQ(fills.size(), 2U) << "the card surface, then the clear placeholder";
        EXPECT_EQ(fills[0]->path.bounds(), (ui::Rect{{0, 0}, {size, size}}));
        EXPECT_EQ(fills[1]->path.bounds(), (ui::Rect{{margin, margin}, {16, 16}}));
    }

    // #336699 is the same colour as rgb 51, 102, 153, so this clip and the translucent one differ
    // in alpha alone, and the two extra fills come from the 0.5.
    const ui::DisplayList opaque = drawnThumbnail(sampleSummary(ContentKind::color, "#336699"), 28);
    EXPECT_EQ(opaque.all<ui::FillItem>().size(), 1U) << "no checkerboard";
    const ui::DisplayList translucent = drawnThumbnail(sampleSummary(ContentKind::color, "rgba(51, 102, 153, 0.5)"), 28);
    const std::vector<const ui::FillItem*> layers = translucent.all<ui::FillItem>();
    ASSERT_EQ(layers.size(), 3U) << "light squares, dark squares, the colour";
    // The dark squares lie between the light ones and the colour; painted last, they would cover
    // it. At 28 points, squares of 7 make four to a side.
    EXPECT_EQ(layers[1]->path, *TavloCheckerboard{7}.darkSquares({28, 28})) << "squares of 7 at 28";
}

TEST(ClipRowThumbnail, AMissingFileIsGreyAtFiftyFivePerCentAndHiddenFromAccessibility)
{
    ClipSummary file = sampleSummary(ContentKind::file, "/home/ada/gone.pdf");
    ClipDetail detail = testing::detailOf(file);
    detail.fileReferences = {testing::fileReference("/home/ada/gone.pdf", 10, false)};
    const ui::DisplayList missing = drawnThumbnail(file, 28, detail);
    const std::vector<const ui::LayerItem*> layers = missing.all<ui::LayerItem>();
    // Two layers in order, the fade and then the loss of colour. Both indexes below need this
    // count.
    ASSERT_EQ(layers.size(), 2U);
    EXPECT_DOUBLE_EQ(layers[0]->opacity, 0.55);
    EXPECT_DOUBLE_EQ(layers[1]->saturation, 0);
    // The same clip without its detail draws no layer, so the greying depends on the file
    // reference's flag and not on the kind.
    EXPECT_TRUE(drawnThumbnail(file, 28).all<ui::LayerItem>().empty()) << "a file that is there";

    EXPECT_TRUE(testing::PreviewTree(ClipRowThumbnail{file, detail, 28}).accessibility().children.empty());
}

TEST(ClipRowThumbnail, AFilesIconIsAskedAtTwiceTheEdgeOncePerSize)
{
    ClipSummary files = sampleSummary(ContentKind::file, "");
    ClipDetail detail = testing::detailOf(files);
    // The expected keys carry an empty extension, so the first reference, whose name has no dot,
    // decides the icon, and b.txt adds no request.
    detail.fileReferences = {testing::fileReference("/home/ada/notes", 10), testing::fileReference("/home/ada/b.txt", 10)};
    for (const auto& [size, key] : {std::pair{20.0, "type:@40"}, std::pair{28.0, "type:@56"}}) {
        // A new tree for each size starts with an empty list of requests, so the 28-point pass
        // does not see the key of the 20-point one.
        testing::PreviewTree tree(ClipRowThumbnail{files, detail, size});
        // Lets the pending icon request finish; the checks below read both the request and the
        // image it brought.
        tree.settle();
        // Comparing the whole list also catches a second request for the same key. The number is
        // the edge doubled: 20 gives 40 and 28 gives 56.
        EXPECT_EQ(tree.iconsAsked(), (std::vector<std::string>{key})) << "a name without a dot asks the empty extension";
        EXPECT_EQ(tree.displayList().all<ui::ImageItem>().size(), 1U);
    }
}

} // namespace
} // namespace tavlo
