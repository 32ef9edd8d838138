// The source badge and the section header: what they draw and how they read.
#include "DesignTesting.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloSectionHeader.h"
#include "TavloDesign/TavloSourceAppBadge.h"

#include "Platform/UI/Drawing/Image.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Source = TavloSourceAppBadge::Source;
using testing::PlacedView;
using testing::tokenPaint;

// An image of the size given; layout reads only the size in the PNG header.
ui::Image pngOfSize(std::uint8_t width, std::uint8_t height)
{
    // Each side has a single byte, the lowest of its four-byte field, so sizes stop at 255. No
    // pixel data follows the header, which makes the image fit for layout and display lists but
    // not for decoding.
    return ui::Image::fromEncoded(
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, width, 0, 0, 0, height});
}

// The image keeps its 2:1 shape: 64 by 32 scales to 16 by 8 in a 16-point square, which leaves 8
// points of height, 4 above and 4 below.
TEST(TavloSourceAppBadge, AppIconIsLetterboxedInItsSquare)
{
    const ui::Image wide = pngOfSize(64, 32);
    // The tag lets the test look up the badge's own frame, and fixedSize keeps the badge at its
    // ideal size instead of the size offered by its surroundings.
    const PlacedView badge(ui::View(TavloSourceAppBadge{Source::app(wide), 16, std::nullopt}).testTag("badge").fixedSize());
    EXPECT_EQ(badge.frame("badge").size, (ui::Size{16, 16}));
    const ui::DisplayList list = badge.list();
    const auto images = list.all<ui::ImageItem>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->frame.size, (ui::Size{16, 8}));
    EXPECT_EQ(images[0]->frame.minY() - badge.frame("badge").minY(), 4) << "centred";
    EXPECT_TRUE(list.all<ui::FillItem>().empty()) << "no disc behind an icon";
}

// A device brings its own symbol name, while the unknown and dropped sources have fixed ones. The
// unknown source is also set apart by the fainter tertiary colour.
TEST(TavloSourceAppBadge, SymbolsOnTheWellDisc)
{
    struct Case {
        Source source;
        const char* symbol;
        const TavloColorToken& color;
    };
    for (const Case& test : {Case{Source::device("iphone"), "iphone", TavloColor::glyphSecondary()},
                             Case{Source::unknown(), "questionmark.app.dashed", TavloColor::textTertiary()},
                             Case{Source::dropped(), "tray.and.arrow.down", TavloColor::glyphSecondary()}}) {
        SCOPED_TRACE(test.symbol);
        const ui::DisplayList list = PlacedView(ui::View(TavloSourceAppBadge{test.source, 16, std::nullopt}).fixedSize()).list();
        const auto fills = list.all<ui::FillItem>();
        ASSERT_EQ(fills.size(), 1u);
        // The disc fills the whole 16-point square, while the symbol uses a 12-point font, whose
        // height of 14.4 points stays inside it.
        EXPECT_EQ(fills[0]->path.bounds().size, (ui::Size{16, 16}));
        EXPECT_EQ(fills[0]->paint, tokenPaint(TavloColor::surfaceWell()));
        // The item is used by reference, so the display list is held in a local that outlives
        // these checks instead of being built inside the expression.
        const ui::SymbolItem& symbol = *list.all<ui::SymbolItem>().front();
        EXPECT_EQ(symbol.name, test.symbol);
        EXPECT_EQ(symbol.frame.height(), 12 * 1.2) << "the symbol of a 12-point font";
        EXPECT_EQ(symbol.paint, tokenPaint(test.color));
    }
}

// A named badge is one element with no children, so its symbol is not read in addition to the
// name. Without a name the badge leaves no element behind, not even an unlabelled one.
TEST(TavloSourceAppBadge, ReadAsItsNameOrNotAtAll)
{
    const ui::AccessibilityElement named =
        PlacedView(ui::View(TavloSourceAppBadge{Source::device("iphone"), 16, "From Ada's phone"})).accessibility();
    ASSERT_EQ(named.children.size(), 1u);
    EXPECT_EQ(named.children[0].label, "From Ada's phone");
    EXPECT_TRUE(named.children[0].children.empty());
    EXPECT_TRUE(PlacedView(ui::View(TavloSourceAppBadge{Source::unknown(), 16, std::nullopt})).accessibility().children.empty());
}

TEST(TavloSectionHeader, OneLineReadAsAHeading)
{
    // Two hundred letters cannot fit in 200 points, and the height of 100 would leave room for
    // more lines. Truncation on one line therefore comes from the header's own limit and not from
    // a lack of height.
    const PlacedView header(ui::View(TavloSectionHeader{std::string(200, 'e')}), {}, {200, 100});
    const std::string text = header.dump().text();
    EXPECT_NE(text.find("…\" truncated, 1 line"), std::string::npos) << text;
    const ui::AccessibilityElement root = header.accessibility();
    ASSERT_EQ(root.children.size(), 1u);
    // The trait is what lets assistive technologies treat the text as a heading, and it has to sit
    // on the single element the header produces.
    EXPECT_TRUE(root.children[0].traits.contains(ui::AccessibilityTraits::header));
    EXPECT_EQ(header.list().all<ui::TextItem>().front()->paint, tokenPaint(TavloColor::textSecondary()));
}

} // namespace
} // namespace tavlo
