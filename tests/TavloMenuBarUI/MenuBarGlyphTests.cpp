// The glyphs: path data read by the SVG reader, raw values, pixels of drawn glyphs at 2x, and the
// gallery's page of the six glyphs with and without the update dot against its golden.
#include "TavloMenuBarUI/MenuBarGlyph.h"
#include "TavloMenuBarUI/MenuBarGlyphPainter.h"
#include "TavloMenuBarUI/SVGPath.h"
#include "TavloUIGallery/GalleryPage.h"
#include "TestSupport/SourceTree.h"
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include <gtest/gtest.h>

#include <QPainterPath>

namespace tavlo {
namespace {

using SVGPath::ParseError;
using SVGPath::Token;

// Each row pins one rule of how text is cut into tokens. Tokenizing reports no errors of its own
// here: odd input still gives a list of tokens, and the parse test below shows what becomes of two
// of these strings.
TEST(SVGPath, TokenizesCommandsAndNumbers)
{
    const auto c = [](const char* text) { return Token::commandToken(text); };
    const auto n = [](double value) { return Token::numberToken(value); };
    // A minus sign ends the number before it, so "5-5" reads as 5 and -5 without a separator.
    EXPECT_EQ(SVGPath::tokenize("M0,0 L5-5"), (std::vector<Token>{c("M"), n(0), n(0), c("L"), n(5), n(-5)}));
    // Exponents are not read: "1e2" falls apart into 1, a command token e and 2, not 100.
    EXPECT_EQ(SVGPath::tokenize("M1e2 0"), (std::vector<Token>{c("M"), n(1), c("e"), n(2), n(0)}));
    EXPECT_EQ(SVGPath::tokenize("M+3\n.5"), (std::vector<Token>{c("M"), n(3), n(0.5)}));
    // A run with two points is no number and leaves no token, so only the 1 remains after M.
    EXPECT_EQ(SVGPath::tokenize("M.5.5 1"), (std::vector<Token>{c("M"), n(1)}));
}

TEST(SVGPath, ParseErrorsAndEarlyEnds)
{
    struct Row {
        const char* data;
        std::optional<ParseError> error;
        // Compared only in rows without an error.
        int elements; // of the path when it parses
    };
    // A missing number carries no command text, so all rows that run out of numbers expect this
    // same value.
    const ParseError missing{ParseError::Kind::missingNumber, {}};
    // "M1e2 0" fails for want of a number, not for the unknown e, because M still needs its second
    // coordinate when e comes up. "M0 0 10 10" stops after the first pair without an error: the
    // second pair adds no line, so one element remains. Empty data gives an empty path.
    const std::vector<Row> rows{
        {"M1e2 0", missing, 0},
        {"m0 0", ParseError{ParseError::Kind::unsupportedCommand, "m"}, 0},
        {"C0 0 1 1 2 2", ParseError{ParseError::Kind::unsupportedCommand, "C"}, 0},
        {"M0 0L", missing, 0},
        {"M.5.5 1", missing, 0},
        {"M,0\t0", missing, 0},
        {"M0 0 10 10", std::nullopt, 1},
        {"", std::nullopt, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        const auto result = SVGPath::parse(row.data);
        if (row.error) {
            // The assertion leaves the test before std::get could throw on the wrong alternative,
            // so the rows after a failing one are not run.
            ASSERT_TRUE(std::holds_alternative<ParseError>(result));
            EXPECT_EQ(std::get<ParseError>(result), *row.error);
        } else {
            ASSERT_TRUE(std::holds_alternative<QPainterPath>(result));
            EXPECT_EQ(std::get<QPainterPath>(result).elementCount(), row.elements);
        }
    }
}

// For data that must parse: std::get throws std::bad_variant_access when the result is an error,
// which fails the calling test.
QPainterPath parsed(const char* data)
{
    return std::get<QPainterPath>(SVGPath::parse(data));
}

// QPainterPath keeps curves as cubic Béziers, so points on an arc come out close to the true
// circle and need a tolerance.
void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
}

TEST(SVGPath, ArcsAreHalfCirclesThroughTheExpectedPoints)
{
    // The arc's ends are 2.7 apart, twice the radius 1.35, which makes it a half circle about
    // (14.9, 2.9) with its top at 2.9 - 1.35 = 1.55. Both straight sides are 1 long, so half of
    // the path's length lies exactly at that top.
    const QPainterPath shackle = parsed("M13.55 3.9V2.9A1.35 1.35 0 0 1 16.25 2.9V3.9");
    expectNear(shackle.elementAt(0), {13.55, 3.9});
    expectNear(shackle.elementAt(1), {13.55, 2.9});
    expectNear(shackle.pointAtPercent(0.5), {14.9, 1.55});
    expectNear(shackle.currentPosition(), {16.25, 3.9});
    EXPECT_NEAR(shackle.boundingRect().top(), 1.55, 1e-6);

    // Radius 1 cannot span 4: the circle grows to radius 2 about (2, 0), bulging upward.
    const QPainterPath grown = parsed("M0 0A1 1 0 0 1 4 0");
    expectNear(grown.pointAtPercent(0.5), {2, -2});
    expectNear(grown.currentPosition(), {4, 0});

    // Z puts the current point back at the start of the subpath. The last element but one is
    // therefore (1, 2), where the line to (3, 4) begins.
    const QPainterPath closed = parsed("M1 2Z L3 4");
    expectNear(closed.elementAt(closed.elementCount() - 2), {1, 2});
    expectNear(closed.currentPosition(), {3, 4});
}

TEST(MenuBarGlyph, RawValuesMatchExactly)
{
    EXPECT_EQ(menuBarGlyph("tavlo-menubar-ignore"), MenuBarGlyph::ignoreNextCopy);
    // The lookup takes the exact string: a trailing space or a capital letter finds nothing.
    EXPECT_EQ(menuBarGlyph("tavlo-menubar-ignore "), std::nullopt);
    EXPECT_EQ(menuBarGlyph("Tavlo-menubar"), std::nullopt);
    // Each glyph must come back from its own raw value, which also fails if two glyphs share one.
    for (const MenuBarGlyph glyph : allMenuBarGlyphs)
        EXPECT_EQ(menuBarGlyph(rawValue(glyph)), glyph);
}

// Takes coordinates in the glyph's 18-point square and reads the 36-pixel image, hence the factor
// 2. The product is truncated: x 15.1 becomes 30.2 and reads column 30. Coordinates must stay
// below 18, or the pixel lies outside the image.
int alphaAt(const QImage& image, double x, double y)
{
    return qAlpha(image.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2)));
}

TEST(MenuBarGlyphPainter, KnockoutsClearTheSquaresAroundBadgesAt2x)
{
    testing::ensureQtApplication();
    const QColor ink(0, 0, 0);
    const auto draw = [&](MenuBarGlyph glyph, bool dot, std::optional<std::int64_t> count = std::nullopt) {
        return MenuBarGlyphPainter::image({glyph, dot, count, QColor(255, 0, 0), ink}, 36);
    };
    const QImage normal = draw(MenuBarGlyph::normal, false);
    EXPECT_EQ(normal.size(), QSize(36, 36));
    EXPECT_GT(alphaAt(normal, 15.1, 10), 200) << "the front square's right edge";
    EXPECT_EQ(qRed(normal.pixel(30, 20)), 255);
    EXPECT_EQ(alphaAt(normal, 9, 9), 0) << "inside both squares";

    // The slash cuts the squares: beside the slash, where the back square's edge ran, is cleared.
    const QImage paused = draw(MenuBarGlyph::paused, false);
    EXPECT_GT(alphaAt(paused, 9.3, 8.7), 200) << "on the slash";

    const QImage alert = draw(MenuBarGlyph::alert, false);
    EXPECT_GT(alphaAt(alert, 14.75, 3.25), 200) << "the dot";
    EXPECT_EQ(alphaAt(alert, 14, 6), 0) << "the front square's top edge is cleared around the dot";
    // The same spot is opaque without the badge, so the zero above comes from the clearing and not
    // from a place that was empty anyway.
    EXPECT_GT(alphaAt(normal, 14, 6), 200);

    const QImage dotted = draw(MenuBarGlyph::normal, true);
    EXPECT_GT(alphaAt(dotted, 3.25, 14.75), 200) << "the update dot";
    EXPECT_EQ(alphaAt(dotted, 4.25, 12.25), 0) << "the back square's corner is cleared around it";
    // Again the control for the line above, but here some cover is enough, not the near opaque 200
    // asked for elsewhere.
    EXPECT_GT(alphaAt(normal, 4.25, 12.25), 0);

    const QImage counted = draw(MenuBarGlyph::normal, false, 7);
    EXPECT_GT(alphaAt(counted, 17.3, 13.5), 200) << "the count's pill at the bottom right";
}

TEST(MenuBarGlyphPainter, TheGallerysGlyphPageAt2xMatchesItsGolden)
{
    testing::ensureQtApplication();
    const gallery::GalleryPage* page = gallery::galleryPage("menubar-glyphs");
    // The page is dereferenced next, so an unknown name has to end the test here.
    ASSERT_NE(page, nullptr);
    // The view is laid out at the page's own size and drawn at two pixels per point over white.
    // The golden was named for that scale, so a change of scale or background needs a new picture.
    const ui::RasterImage image =
        testing::renderView(page->build(testing::testRenderer()), page->size, {.scale = 2, .background = testing::white});
    testing::expectMatchesGolden(image, testing::sourceTree() / "tests/TavloMenuBarUI/goldens/menubar-glyphs@2x.png", 8, 200);
}

} // namespace
} // namespace tavlo
