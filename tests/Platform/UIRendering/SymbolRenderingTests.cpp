// Symbols drawn from the icon font: every catalogue name has its glyph in the font and inks it,
// decorations keep names that share a glyph apart, directional glyphs flip in right-to-left
// layouts, and the product's own glyph takes the foreground colour.
#include "UITestSupport/Rendering.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FontLibrary.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Drawing/SymbolCatalog.h"

#include <QRawFont>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::renderView;

// Black on white in a 24 by 24 view, so the default scale of 2 gives 48 by 48 pixels; tests that
// compare two drawings rely on both having the same size.
RasterImage drawnSymbol(const std::string& name, double scale = 2, EnvironmentValues environment = {})
{
    return renderView(Symbol(name, 20).foregroundColor(Color{0, 0, 0, 1}), {24, 24}, {.scale = scale, .background = testing::white},
                      std::move(environment));
}

// Each pixel of the right image serves as the background its counterpart is tested against, so a
// pixel counts where the two differ enough to pass for ink. The loops run over the left image's
// size, which the right one must share.
int differingPixels(const RasterImage& left, const RasterImage& right)
{
    int count = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x)
            count += testing::isInked(left.pixel(x, y), right.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

TEST(SymbolRendering, EveryCatalogueNameIsAGlyphOfTheFontAndInksPixels)
{
    // Called for its setup alone: QRawFont needs the Qt application to exist before it is
    // constructed.
    testing::testMeasurer();
    QRawFont font(QString::fromStdString(FontLibrary::symbolFontPath()), 20);
    ASSERT_TRUE(font.isValid());
    std::vector<std::string_view> names = SymbolCatalog::names();
    // An exact count, so adding or removing a catalogue name means changing this number too.
    EXPECT_EQ(names.size(), 144U);
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        std::optional<SymbolGlyph> glyph = SymbolCatalog::glyph(name);
        ASSERT_TRUE(glyph);
        // The product glyph is not looked up in the icon font, but it must still leave ink below.
        if (!glyph->isProductGlyph()) {
            EXPECT_TRUE(font.supportsCharacter(glyph->codepoint));
        }
        // At scale 1 a pixel is one point, so the least width below is 6 of the view's 24 points.
        std::optional<testing::InkBounds> ink = testing::inkBounds(drawnSymbol(std::string(name), 1));
        ASSERT_TRUE(ink);
        EXPECT_GE(ink->width(), 6);
    }
}

TEST(SymbolRendering, DecorationsKeepNamesThatShareAGlyphApart)
{
    std::map<std::string, RasterImage> drawn;
    for (const char* name : {"pin", "pin.fill", "pin.circle", "pin.circle.fill", "lock.fill", "lock.circle.fill"})
        drawn.emplace(name, drawnSymbol(name));
    for (const auto& [name, image] : drawn) {
        for (const auto& [otherName, other] : drawn) {
            // Takes each pair once and no name with itself: six names make 15 comparisons.
            if (name < otherName) {
                EXPECT_GT(differingPixels(image, other), 40) << name << " and " << otherName;
            }
        }
    }
}

TEST(SymbolRendering, DirectionalGlyphsFlipInRightToLeftLayoutsAndOthersDoNot)
{
    EnvironmentValues rightToLeft = EnvironmentValues().with(env::layoutDirection, LayoutDirection::rightToLeft);
    RasterImage forward = drawnSymbol("text.alignleft");
    RasterImage flipped = drawnSymbol("text.alignleft", 2, rightToLeft);
    for (int y = 0; y < forward.height(); ++y) {
        // Column x is held against its mirror, so at 48 pixels wide column 0 meets column 47.
        for (int x = 0; x < forward.width(); ++x)
            ASSERT_THAT(flipped.pixel(forward.width() - 1 - x, y), testing::PixelNear(forward.pixel(x, y), 2)) << x << ", " << y;
    }
    EXPECT_EQ(differingPixels(drawnSymbol("doc.on.doc"), drawnSymbol("doc.on.doc", 2, rightToLeft)), 0);
}

TEST(SymbolRendering, TheProductGlyphTakesTheForegroundColour)
{
    RasterImage image =
        renderView(Symbol("tavlo.glyph", 20).foregroundColor(Color{1, 0, 0, 1}), {24, 24}, {.scale = 2, .background = testing::white});
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            PixelColor pixel = image.pixel(x, y);
            // The white background is also 255 in red, so the green and blue limits are what
            // exclude it, along with edge pixels blended towards white, such as 255, 128, 128.
            red += pixel.red == 255 && pixel.green < 10 && pixel.blue < 10 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
}

} // namespace
} // namespace tavlo::ui
