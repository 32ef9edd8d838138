// The image, emoji, file, path and file-thumbnail cards: placeholders, the emoji's name line, the
// fan's turns and the icon sizes asked, a missing file greyed with its texts, and breadcrumbs.
#include "PreviewTree.h"

#include "TavloDesign/TavloColor.h"
#include "TavloPreviews/EmojiCard.h"
#include "TavloPreviews/FannedIcons.h"
#include "TavloPreviews/FileCard.h"
#include "TavloPreviews/FileThumbnailCard.h"
#include "TavloPreviews/ImageCard.h"
#include "TavloPreviews/PathCard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tavlo {
namespace {

using testing::sampleSummary;

// Files take turns by index, .pdf on even and .png on odd, so three files are pdf, png, pdf and
// share two icon types. The reachable flag goes to all of them alike.
ClipDescriptor filesClip(std::size_t count, bool reachable = true)
{
    ClipSummary summary = sampleSummary(ContentKind::file, "");
    ClipDetail detail = testing::detailOf(summary);
    for (std::size_t index = 0; index < count; ++index)
        detail.fileReferences.push_back(
            testing::fileReference("/home/ada/f" + std::to_string(index) + (index % 2 ? ".png" : ".pdf"), 10, reachable));
    return testing::plainDescriptor(summary, detail);
}

TEST(ImageCard, WaitsUnderTheImageSymbolWhateverTheKind)
{
    // The same placeholder is expected for a file clip as for an image clip, so the card cannot
    // choose its symbol by the clip's kind.
    for (ContentKind kind : {ContentKind::image, ContentKind::file}) {
        ClipSummary summary = sampleSummary(kind, "");
        // The tree is laid out but not settled, so tasks queued on its executor have not run and
        // the card is seen while it waits. The list is returned by value and outlives the
        // temporary tree; the item pointers below point into that list.
        const ui::DisplayList list = testing::PreviewTree(ImageCard{testing::plainDescriptor(summary), testing::regularCard}).displayList();
        const std::vector<const ui::SymbolItem*> symbols = list.all<ui::SymbolItem>();
        ASSERT_EQ(symbols.size(), 1U);
        EXPECT_EQ(symbols.front()->name, "photo");
        const std::vector<const ui::FillItem*> fills = list.all<ui::FillItem>();
        ASSERT_FALSE(fills.empty());
        // The first fill drawn is the well: the 208 wide regular card less 6 on each side gives
        // 196.
        EXPECT_EQ(fills.front()->path.bounds().size, (ui::Size{196, 128})) << "the well fills the media area";
    }
}

TEST(EmojiCard, NamesTheVisiblePartsOnRegularCardsOnly)
{
    // The emoji is one visible sign made of four scalars: woman, a skin tone, a zero-width joiner
    // and a computer. The name line keeps the first and the last and leaves out the tone and the
    // joiner.
    const ClipSummary family = sampleSummary(ContentKind::emoji, "👩🏽‍💻");
    const ui::DisplayList big = testing::PreviewTree(EmojiCard{testing::plainDescriptor(family), testing::regularCard}).displayList();
    EXPECT_EQ(testing::textsOf(big), (std::vector<std::string>{"👩🏽‍💻", "Woman, personal computer"}));
    // The emoji is drawn before its name, so the first text item carries the large font.
    EXPECT_EQ(big.all<ui::TextItem>().front()->font.size, 56);
    const ui::DisplayList small = testing::PreviewTree(EmojiCard{testing::plainDescriptor(family), testing::compactCard}).displayList();
    EXPECT_EQ(testing::textsOf(small), (std::vector<std::string>{"👩🏽‍💻"}));
    EXPECT_EQ(small.all<ui::TextItem>().front()->font.size, 32);
}

TEST(FileCard, OneIconOrAFanOfAtMostThree)
{
    // The turns lie 12 degrees apart and are centred on zero: two icons stand at half a step
    // either way, -6 and 6, and three at -12, 0 and 12.
    EXPECT_EQ(FannedIcons::angle(0, 1), 0);
    EXPECT_EQ((std::vector<double>{FannedIcons::angle(0, 2), FannedIcons::angle(1, 2)}), (std::vector<double>{-6, 6}));
    EXPECT_EQ((std::vector<double>{FannedIcons::angle(0, 3), FannedIcons::angle(1, 3), FannedIcons::angle(2, 3)}),
              (std::vector<double>{-12, 0, 12}));

    // The asked column holds cache keys, a file type and a size in pixels. Three files need only
    // two keys, since the third is a pdf again, yet three icons are drawn. With five files the
    // fourth and fifth are not shown. A turned count of 0 stands for a single upright icon.
    const struct {
        std::string name;
        ClipDescriptor descriptor;
        CardMetrics metrics;
        std::vector<std::string> asked;
        std::size_t turned;
    } cases[] = {
        {"no detail: the name's icon",
         testing::plainDescriptor(sampleSummary(ContentKind::file, "/home/ada/a.pdf")),
         testing::regularCard,
         {"type:pdf@128"},
         0},
        {"one file", filesClip(1), testing::regularCard, {"type:pdf@128"}, 0},
        {"one file, compact", filesClip(1), testing::compactCard, {"type:pdf@64"}, 0},
        {"two files", filesClip(2), testing::regularCard, {"type:pdf@112", "type:png@112"}, 2},
        {"three files, compact", filesClip(3), testing::compactCard, {"type:pdf@64", "type:png@64"}, 3},
        {"five files fan three", filesClip(5), testing::regularCard, {"type:pdf@112", "type:png@112"}, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        testing::PreviewTree tree(FileCard{test.descriptor, test.metrics});
        // Icons are made on the tree's manual executor, so before this call none has been asked
        // for and the list below would be empty.
        tree.settle();
        EXPECT_EQ(tree.iconsAsked(), test.asked);
        // The single upright icon has 0 in the table but is still one image, hence the exception
        // for zero.
        EXPECT_EQ(tree.displayList().all<ui::ImageItem>().size(), test.turned == 0 ? 1U : test.turned) << "icons drawn";
    }
}

TEST(FileCard, TheFanTurnsAboutTheBottomCentre)
{
    testing::PreviewTree tree(FannedIcons{filesClip(3).detail()->fileReferences, 56});
    tree.settle();
    const ui::DisplayList list = tree.displayList();
    std::vector<double> degrees;
    for (const ui::TransformItem* transform : list.all<ui::TransformItem>()) {
        const ui::AffineTransform& t = transform->transform;
        // In a rotation a is the cosine and b the sine, so atan2 gives the angle back. Rounding to
        // whole degrees removes the floating-point error and lets the list be compared exactly.
        degrees.push_back(std::round(std::atan2(t.b, t.a) * 180 / std::numbers::pi));
        // The bottom centre of a 56-point icon centred in the 89.6 × 56 frame stays where it is.
        const ui::Point pivot{44.8, 56};
        // Mapping the pivot through the matrix must give the pivot again. A turn about any other
        // point, such as the icon's centre, would have the right angle and still fail here.
        EXPECT_NEAR(t.a * pivot.x + t.c * pivot.y + t.tx, pivot.x, 1e-9);
        EXPECT_NEAR(t.b * pivot.x + t.d * pivot.y + t.ty, pivot.y, 1e-9);
    }
    EXPECT_EQ(degrees, (std::vector<double>{-12, 0, 12}));
}

TEST(FileCard, AMissingFileIsGreyWithItsTexts)
{
    const ClipDescriptor gone = filesClip(1, false);
    // The card is only worth testing if the descriptor itself reports the missing file, so the
    // test stops here if it does not.
    ASSERT_EQ(gone.symbol(), TavloSymbol::Kind::missingFile);
    const ui::DisplayList list = testing::PreviewTree(FileCard{gone, testing::regularCard}).displayList();
    const std::vector<const ui::LayerItem*> layers = list.all<ui::LayerItem>();
    // Both layers are read by index below. The fading layer comes first and the one that takes the
    // colour out second, so their order counts too.
    ASSERT_GE(layers.size(), 2U);
    EXPECT_DOUBLE_EQ(layers[0]->opacity, 0.55);
    EXPECT_DOUBLE_EQ(layers[1]->saturation, 0);
    EXPECT_EQ(testing::textsOf(list), (std::vector<std::string>{"f0.pdf", "File moved or deleted"}));
    // A compact card keeps the file name and drops the line that explains what happened.
    EXPECT_EQ(testing::textsOf(testing::PreviewTree(FileCard{gone, testing::compactCard}).displayList()),
              (std::vector<std::string>{"f0.pdf"}));
}

TEST(PathCard, Breadcrumbs)
{
    // Up to five components are shown whole; of seven, the first two and last two stay around an
    // ellipsis. Repeated and trailing slashes add no empty components. A path with nothing between
    // its slashes, and an empty text, give back the text itself, so the list has at least one
    // entry.
    const struct {
        std::string text;
        std::vector<std::string> components;
    } cases[] = {
        {"/Users/me/Documents/Projects/App/Sources/notes", {"Users", "me", "\u2026", "Sources", "notes"}},
        {"/a/b/c/d/e", {"a", "b", "c", "d", "e"}},
        {"/", {"/"}},
        {"~/notes.txt", {"~", "notes.txt"}},
        {"~", {"~"}},
        {"//srv//share///x/", {"srv", "share", "x"}},
        {"", {""}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(PathCard::pathComponents(test.text), test.components) << test.text;

    // The clip's text begins with a blank line, pads the path with spaces and has a second path
    // below. Only the first line with content is used, trimmed, so "other" must not appear.
    const ui::DisplayList list =
        testing::PreviewTree(
            PathCard{testing::plainDescriptor(sampleSummary(ContentKind::filePath, "\n  /home/ada/notes  \n/other")), testing::regularCard})
            .displayList();
    EXPECT_EQ(testing::textsOf(list), (std::vector<std::string>{"home", "ada", "notes"}));
    // Chevrons stand between components, so three components have two.
    EXPECT_EQ(list.all<ui::SymbolItem>().size(), 2U) << "no chevron before the first";
    EXPECT_EQ(list.all<ui::TextItem>().back()->font.size, 12) << "the last in the title style";
}

TEST(FileThumbnailCard, APDFSitsInsetOnTheWellAPictureFillsTheMedia)
{
    // One pdf clip serves all four cases, so a changed symbol or size can only come from the kind
    // and the metrics handed to the card.
    const ClipDescriptor pdf = testing::plainDescriptor(sampleSummary(ContentKind::pdf, "/home/ada/a.pdf"));
    // A pdf's placeholder is smaller than the media area: 196 by 128 less 8 on each side is 180 by
    // 112, and on a compact card 164 by 64 less 4 is 156 by 56. Pictures and videos take the full
    // 196 by 128.
    const struct {
        TavloSymbol::Kind kind;
        CardMetrics metrics;
        std::string symbol;
        ui::Size placeholder;
    } cases[] = {
        {TavloSymbol::Kind::pdf, testing::regularCard, "doc.richtext", {180, 112}},
        {TavloSymbol::Kind::pdf, testing::compactCard, "doc.richtext", {156, 56}},
        {TavloSymbol::Kind::image, testing::regularCard, "photo", {196, 128}},
        {TavloSymbol::Kind::video, testing::regularCard, "play.rectangle", {196, 128}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.symbol);
        const ui::DisplayList list = testing::PreviewTree(FileThumbnailCard{pdf, test.kind, test.metrics}).displayList();
        EXPECT_EQ(list.all<ui::SymbolItem>().front()->name, test.symbol);
        // The placeholder is looked up as the last fill, so a fill added after it in the card
        // would be measured in its place.
        EXPECT_EQ(list.all<ui::FillItem>().back()->path.bounds().size, test.placeholder) << "the placeholder's well";
    }
}

} // namespace
} // namespace tavlo
