// The tray glyphs page: a row per glyph with its icon name, then four tiles: light tray, light tray
// with the update dot, dark tray, dark tray with the update dot.
#include "TavloUIGallery/MenuBarGlyphsPage.h"

#include "TavloMenuBarUI/MenuBarGlyph.h"
#include "TavloMenuBarUI/MenuBarGlyphPainter.h"

#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/ImageView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo::gallery {
namespace {

using namespace ui;

// Layout size of the square glyph in points; glyphImage multiplies it by the pixels per point to
// get the drawn size.
constexpr double glyphPoints = 2 * MenuBarGlyphPainter::canvasSize;
// Pixels per point of the sharpest screen the gallery draws for: the glyph is never scaled up.
constexpr int glyphPixelsPerPoint = 2;
constexpr double nameWidth = 170;
constexpr double tileWidth = 72;
constexpr double tileHeight = 48;
constexpr Color lightTray{0.93, 0.93, 0.94, 1};
constexpr Color darkTray{0.17, 0.17, 0.19, 1};
constexpr Color labelInk{0.11, 0.11, 0.12, 1};

// Draws the glyph with Qt and copies it into the bitmap type the views draw. Primary and secondary
// parts get the same ink.
Image glyphImage(MenuBarGlyph glyph, bool updateDot, const QColor& ink)
{
    const MenuBarGlyphPainter::Look look{.glyph = glyph, .showsUpdateDot = updateDot, .primary = ink, .secondary = ink};
    // The conversion fixes the byte order to red, green, blue, alpha, four bytes a pixel, which
    // the copy below relies on whatever format the painter returns.
    const QImage drawn = MenuBarGlyphPainter::image(look, static_cast<int>(glyphPoints) * glyphPixelsPerPoint)
                             .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // Rows are packed without padding: a drawing 80 pixels wide would have 320 bytes per row.
    auto bitmap = std::make_shared<RGBABitmap>(RGBABitmap{drawn.width(), drawn.height(), static_cast<std::size_t>(drawn.width()) * 4, {}});
    for (int row = 0; row < drawn.height(); ++row) {
        const auto* line = drawn.constScanLine(row);
        // Copied by row, since QImage decides its own row stride; taking just bytesPerRow bytes
        // from each line keeps the rows packed.
        bitmap->pixels.insert(bitmap->pixels.end(), line, line + bitmap->bytesPerRow);
    }
    return Image::fromBitmap(std::move(bitmap));
}

View tile(MenuBarGlyph glyph, bool updateDot, bool dark)
{
    const QColor ink = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
    // The inner frame fixes the glyph's size and the outer one the tile's. The background comes
    // after both, so the tray colour fills the whole tile and not just the glyph's square.
    return ImageView(glyphImage(glyph, updateDot, ink), ImageSizing::fit)
        .frame(FrameLimits{.minWidth = glyphPoints, .maxWidth = glyphPoints, .minHeight = glyphPoints, .maxHeight = glyphPoints})
        .frame(FrameLimits{.minWidth = tileWidth, .maxWidth = tileWidth, .minHeight = tileHeight, .maxHeight = tileHeight})
        .background(RoundedRectangle(6).fill(dark ? darkTray : lightTray));
}

// Equal minimum and maximum make the width fixed, so a long name is held to one line and cannot
// widen its column.
View label(std::string text, double width)
{
    return Text(std::move(text))
        .font(Font::system(10, Font::Weight::regular, Font::Design::monospaced))
        .lineLimit(1)
        .frame(FrameLimits{.minWidth = width, .maxWidth = width, .alignment = Alignment::leading});
}

View menuBarGlyphsView(OffscreenRenderer&)
{
    std::vector<View> rows;
    // The empty first label stands over the column of names, and the other four are as wide as the
    // tiles below them.
    rows.push_back(GridRow({label("", nameWidth), label("light", tileWidth), label("light, dot", tileWidth), label("dark", tileWidth),
                            label("dark, dot", tileWidth)}));
    // The order of the four tiles must follow the header row: light, light with dot, dark, dark
    // with dot.
    for (const MenuBarGlyph glyph : allMenuBarGlyphs)
        rows.push_back(GridRow({label(std::string(rawValue(glyph)), nameWidth), tile(glyph, false, false), tile(glyph, true, false),
                                tile(glyph, false, true), tile(glyph, true, true)}));
    return Grid({.alignment = Alignment::leading, .horizontalSpacing = 8, .verticalSpacing = 8}, std::move(rows))
        .padding(12)
        .foregroundColor(labelInk)
        .background(Rectangle().fill(Color{1, 1, 1, 1}));
}

} // namespace

GalleryPage menuBarGlyphsPage()
{
    // The width is the name, four tiles, four gaps and the padding: 170 + 4 × 72 + 4 × 8 + 2 × 12
    // = 514. Six rows of tiles take 6 × 48 + 6 × 8 + 24 = 360 of the height, leaving 12 for the
    // header row. Another glyph needs 56 more.
    return {"menubar-glyphs", {514, 372}, menuBarGlyphsView};
}

} // namespace tavlo::gallery
