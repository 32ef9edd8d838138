/*
 * Paints the tray glyph in canvas units that are scaled to the requested pixel size. The two
 * squares go onto a layer, the badge's surroundings are cleared from it, and the badge is drawn
 * into the gap, so the separation is transparent and suits any background. The update dot repeats
 * this around the finished glyph, and the queue count is cut straight into the canvas last.
 */
#include "TavloMenuBarUI/MenuBarGlyphPainter.h"

#include "TavloMenuBarUI/SVGPath.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>
#include <string>

namespace tavlo::MenuBarGlyphPainter {

namespace {

constexpr double cornerRadius = 2.88;
constexpr std::array<QRectF, 2> baseSquares{QRectF(2.88, 2.88, 9.12, 9.12), QRectF(6, 6, 9.12, 9.12)};
constexpr QLineF pausedSlash(2.2, 1.6, 16.4, 15.8);
// Shares its centre (3.25, 14.75) with the dot below; radii of 3 and 1.75 leave a clear ring of
// 1.25.
constexpr QRectF updateDotKnockout(0.25, 11.75, 6, 6);
constexpr QRectF updateDot(1.5, 13, 3.5, 3.5);
constexpr std::string_view shackleData = "M13.55 3.9V2.9A1.35 1.35 0 0 1 16.25 2.9V3.9";

QColor withAlphaScaled(QColor color, double factor)
{
    // Multiplies the alpha instead of setting it, so a translucent colour stays proportionally
    // translucent.
    color.setAlphaF(static_cast<float>(color.alphaF() * factor));
    return color;
}

void drawBase(QPainter& painter, const QColor& primary, const QColor& secondary)
{
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < baseSquares.size(); ++i) {
        // The last square is painted over the first, so it is the front one and takes the primary
        // colour.
        const bool isFront = i + 1 == baseSquares.size();
        const QColor colour = isFront ? primary : withAlphaScaled(secondary, 0.6);
        painter.setPen(QPen(colour, 1.5));
        painter.drawRoundedRect(baseSquares[i], cornerRadius, cornerRadius);
    }
}

// Draws `content` on a layer of its own, clears `knockout` from it, and lays it over the painter.
void withLayer(QPainter& painter, const std::function<void(QPainter&)>& content, const std::function<void(QPainter&)>& knockout)
{
    // The layer covers the painter's whole device area. Clearing on the painter itself would also
    // erase whatever was drawn there before.
    const QRect device = painter.viewport();
    QImage layer(device.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn as an image.
        QPainter layerPainter(&layer);
        layerPainter.setRenderHints(painter.renderHints());
        layerPainter.setTransform(painter.transform());
        content(layerPainter);
        // In this mode only the coverage of a shape matters, not its colour, which is why the
        // knockouts simply use black.
        layerPainter.setCompositionMode(QPainter::CompositionMode_Clear);
        knockout(layerPainter);
    }
    painter.save();
    // The layer is already in device pixels; with the transform left on, it would be applied
    // twice.
    painter.resetTransform();
    painter.drawImage(device.topLeft(), layer);
    painter.restore();
}

void fillEllipse(QPainter& painter, const QRectF& rect, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(rect);
}

// What sets a glyph apart from the plain squares: the area to clear from them and the mark to draw
// there. Both functions are empty for the normal glyph and must not be called then.
struct Badge {
    std::function<void(QPainter&)> knockout;
    std::function<void(QPainter&, const QColor&)> draw;
};

Badge badgeOf(MenuBarGlyph glyph)
{
    const auto clearEllipse = [](QRectF rect) { return [rect](QPainter& painter) { fillEllipse(painter, rect, Qt::black); }; };
    switch (glyph) {
    case MenuBarGlyph::alert:
        return {clearEllipse({11, -0.5, 7.5, 7.5}), [](QPainter& p, const QColor& c) { fillEllipse(p, {12.25, 0.75, 5, 5}, c); }};
    case MenuBarGlyph::ignoreNextCopy:
        return {clearEllipse({0.25, 0.25, 6, 6}), [](QPainter& p, const QColor& c) { fillEllipse(p, {1.5, 1.5, 3.5, 3.5}, c); }};
    case MenuBarGlyph::copyOnly:
        return {clearEllipse({11.15, -0.35, 7.2, 7.2}), [](QPainter& p, const QColor& c) {
                    p.setPen(QPen(c, 1.1));
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(QRectF(12.75, 1.25, 4, 4));
                }};
    case MenuBarGlyph::locked:
        return {[](QPainter& p) { p.fillRect(QRectF(11.4, 0, 6.6, 8.2), Qt::black); },
                [](QPainter& p, const QColor& c) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(c);
                    p.drawRoundedRect(QRectF(12.4, 3.9, 5, 3.6), 0.8, 0.8);
                    const auto parsed = SVGPath::parse(shackleData);
                    const QPainterPath* shackle = std::get_if<QPainterPath>(&parsed);
                    p.setPen(QPen(c, 1.1));
                    p.setBrush(Qt::NoBrush);
                    // If the path data does not parse, the lock is drawn without its shackle.
                    p.drawPath(shackle ? *shackle : QPainterPath());
                }};
    case MenuBarGlyph::paused:
        return {[](QPainter& p) {
                    // The same line is cleared 3.6 wide and drawn 1.4 wide, leaving a gap of 1.1
                    // on either side.
                    p.setPen(QPen(Qt::black, 3.6, Qt::SolidLine, Qt::RoundCap));
                    p.drawLine(pausedSlash);
                },
                [](QPainter& p, const QColor& c) {
                    p.setPen(QPen(c, 1.4, Qt::SolidLine, Qt::RoundCap));
                    p.drawLine(pausedSlash);
                }};
    case MenuBarGlyph::normal:
        break;
    }
    return {};
}

// The count as a pill of tabular digits at the bottom right: the pill in the ink, the digits cut
// through it, so it reads on any tray background.
void drawQueueCount(QPainter& painter, std::int64_t count, const QColor& ink)
{
    QFont font;
    font.setPixelSize(8);
    font.setBold(true);
    font.setStyleHint(QFont::Monospace);
    const QString digits = QString::number(count);
    const QFontMetricsF metrics(font);
    // Digits 4 wide get the minimum of 8; digits 10 wide get 13.
    const double width = std::max(8.0, metrics.horizontalAdvance(digits) + 3);
    const QRectF pill(canvasSize - width, canvasSize - 8.5, width, 8.5);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Clears a margin of one unit on the left and top only, as the other two sides lie on the
    // canvas edge.
    painter.drawRoundedRect(pill.adjusted(-1, -1, 0, 0), 4.5, 4.5);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(ink);
    painter.drawRoundedRect(pill, 4.25, 4.25);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(pill, Qt::AlignCenter, digits);
    // Put back so that later drawing on this painter does not erase.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace

void draw(QPainter& painter, MenuBarGlyph glyph, const QColor& primary, const QColor& secondary)
{
    painter.save();
    // The normal glyph has no badge, and calling its empty functions would throw, so it is drawn
    // directly without a layer.
    if (glyph == MenuBarGlyph::normal) {
        drawBase(painter, primary, secondary);
    } else {
        const Badge badge = badgeOf(glyph);
        withLayer(
            painter, [&](QPainter& layer) { drawBase(layer, primary, secondary); }, badge.knockout);
        badge.draw(painter, secondary);
    }
    painter.restore();
}

QImage image(const Look& look, int pixels)
{
    QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / canvasSize, pixels / canvasSize);
    painter.save();
    // Painter transforms act on points in reverse order: the glyph is shifted by the offset,
    // turned about the bottom centre of the canvas and moved back. A negative offset lifts it,
    // since y grows downwards.
    painter.translate(canvasSize / 2, canvasSize);
    painter.rotate(look.rotation);
    painter.translate(-canvasSize / 2, look.offsetY - canvasSize);
    if (look.showsUpdateDot) {
        // The whole glyph, badge included, goes on one layer, so the dot's knockout cuts through
        // both.
        withLayer(
            painter, [&](QPainter& layer) { draw(layer, look.glyph, look.primary, look.secondary); },
            [](QPainter& layer) { fillEllipse(layer, updateDotKnockout, Qt::black); });
        fillEllipse(painter, updateDot, look.secondary);
    } else {
        draw(painter, look.glyph, look.primary, look.secondary);
    }
    // Drops the lift and tilt first, so the count stays still and upright while the glyph pulses.
    painter.restore();
    if (look.queueCount)
        drawQueueCount(painter, *look.queueCount, look.secondary);
    return canvas;
}

} // namespace tavlo::MenuBarGlyphPainter
