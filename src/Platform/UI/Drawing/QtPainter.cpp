// Painting walks the items once, recursing into groups. A group's extent (what its items can
// cover) is found by a walk that only adds up bounds; layers and mask clips paint into images of
// that extent, cut to what is visible (grown by a shadow's reach, which may fall into view from
// outside it), aligned to device pixels so that compositing never resamples them, a large extent
// in tiles one after another.
#include "Platform/UI/Drawing/QtPainter.h"

#include "Platform/UI/Overloaded.h"
#include "Platform/UI/Drawing/PaintCaches.h"
#include "Platform/UI/Windows/QtConversions.h"
#include "Platform/UI/Text/QtShapedLine.h"
#include "Platform/UI/Text/QtTextMeasurer.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QRegion>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

namespace tavlo::ui {

QPainterPath qtPath(const Path& path)
{
    QPainterPath converted;
    converted.setFillRule(Qt::WindingFill);
    const std::vector<Point>& points = path.points();
    std::size_t index = 0;
    for (Path::Verb verb : path.verbs()) {
        switch (verb) {
        case Path::Verb::move:
            converted.moveTo(points[index].x, points[index].y);
            ++index;
            break;
        case Path::Verb::line:
            converted.lineTo(points[index].x, points[index].y);
            ++index;
            break;
        case Path::Verb::cubic:
            converted.cubicTo(points[index].x, points[index].y, points[index + 1].x, points[index + 1].y, points[index + 2].x,
                              points[index + 2].y);
            index += 3;
            break;
        case Path::Verb::close:
            converted.closeSubpath();
            break;
        }
    }
    return converted;
}

QRegion qtRegion(const Path& path)
{
    QRegion region;
    for (const QPolygonF& polygon : qtPath(path).toFillPolygons())
        region += QRegion(polygon.toPolygon(), Qt::WindingFill);
    return region;
}

namespace {

// A Gaussian's reach beyond which its weight no longer shows.
constexpr double shadowReachInRadii = 3;

QRectF qtRect(const Rect& rect)
{
    return {rect.minX(), rect.minY(), rect.width(), rect.height()};
}

QGradientStops qtStops(const std::vector<GradientStop>& stops, bool reversed)
{
    QGradientStops converted;
    for (const GradientStop& stop : stops)
        converted.push_back({std::clamp(reversed ? 1 - stop.location : stop.location, 0.0, 1.0), qtColor(stop.color)});
    std::stable_sort(converted.begin(), converted.end(), [](const auto& left, const auto& right) { return left.first < right.first; });
    return converted;
}

// Qt's conical gradient turns counter-clockwise on screen from its angle in degrees; ours turns
// clockwise, so the stops run backwards from the negated start angle.
QBrush qtBrush(const Paint& paint)
{
    return std::visit(Overloaded{
                          [](const Color& color) { return QBrush(qtColor(color)); },
                          [](const LinearPaint& linear) {
                              QLinearGradient gradient(linear.start.x, linear.start.y, linear.end.x, linear.end.y);
                              gradient.setStops(qtStops(linear.stops, false));
                              return QBrush(gradient);
                          },
                          [](const AngularPaint& angular) {
                              QConicalGradient gradient(angular.center.x, angular.center.y, -angular.startAngle * 180 / std::numbers::pi);
                              gradient.setStops(qtStops(angular.stops, true));
                              return QBrush(gradient);
                          },
                      },
                      paint);
}

QPen qtPen(const Paint& paint, const StrokeStyle& style)
{
    QPen pen(qtBrush(paint), style.lineWidth);
    static constexpr Qt::PenCapStyle caps[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
    static constexpr Qt::PenJoinStyle joins[] = {Qt::SvgMiterJoin, Qt::RoundJoin, Qt::BevelJoin};
    pen.setCapStyle(caps[static_cast<int>(style.lineCap)]);
    pen.setJoinStyle(joins[static_cast<int>(style.lineJoin)]);
    pen.setMiterLimit(style.miterLimit);
    if (!style.dash.empty()) {
        // Qt counts dashes in line widths and needs an even count; an odd pattern repeats twice.
        QList<qreal> pattern;
        for (int repeat = 0; repeat < (style.dash.size() % 2 == 1 ? 2 : 1); ++repeat) {
            for (double length : style.dash)
                pattern.push_back(std::max(length, 0.0) / style.lineWidth);
        }
        pen.setDashPattern(pattern);
        pen.setDashOffset(style.dashPhase / style.lineWidth);
    }
    return pen;
}

// The scale of a transform's lengths (the square root of its area scale).
double lengthScale(const QTransform& transform)
{
    return std::sqrt(std::abs(transform.determinant()));
}

bool isAxisAligned(const QTransform& transform)
{
    return transform.m12() == 0 && transform.m21() == 0;
}

// The rectangle a path outlines, when it is exactly an axis-aligned rectangle.
// The verbs of one rectangle's outline.
const std::vector<Path::Verb>& rectangleVerbs()
{
    using Verb = Path::Verb;
    static const std::vector<Verb> verbs{Verb::move, Verb::line, Verb::line, Verb::line, Verb::close};
    return verbs;
}

// The rectangle four corners outline, when its sides are axis-aligned.
std::optional<QRectF> axisAlignedRectangle(const Point* p)
{
    bool horizontalFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    bool verticalFirst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    if (!horizontalFirst && !verticalFirst)
        return std::nullopt;
    return QRectF(QPointF(p[0].x, p[0].y), QPointF(p[2].x, p[2].y)).normalized();
}

std::optional<QRectF> asRectangle(const Path& path)
{
    if (path.verbs() != rectangleVerbs())
        return std::nullopt;
    return axisAlignedRectangle(path.points().data());
}

// The rectangles of a path made of axis-aligned rectangles only, each on whole device pixels under
// `world` (in the device's logical pixels); none for any other path. Filled whole, such rectangles
// cover their pixels fully and nothing else, so an opaque fill may draw them one by one.
std::optional<std::vector<QRectF>> wholePixelRectangles(const Path& path, const QTransform& world, double ratio)
{
    const std::vector<Path::Verb>& verbs = path.verbs();
    const std::vector<Path::Verb>& rectangle = rectangleVerbs();
    if (verbs.size() % rectangle.size() != 0 || !isAxisAligned(world))
        return std::nullopt;
    const auto onPixel = [ratio](double value) { return std::abs(value * ratio - std::round(value * ratio)) < 1e-6; };
    std::vector<QRectF> rectangles;
    for (std::size_t start = 0; start < verbs.size(); start += rectangle.size()) {
        if (!std::equal(rectangle.begin(), rectangle.end(), verbs.begin() + static_cast<std::ptrdiff_t>(start)))
            return std::nullopt;
        const std::optional<QRectF> outlined = axisAlignedRectangle(&path.points()[start / rectangle.size() * 4]);
        if (!outlined)
            return std::nullopt;
        const QRectF device = world.mapRect(*outlined);
        if (!onPixel(device.left()) || !onPixel(device.top()) || !onPixel(device.right()) || !onPixel(device.bottom()))
            return std::nullopt;
        rectangles.push_back(device);
    }
    return rectangles;
}

QRectF itemBounds(const DisplayItem& item)
{
    return std::visit(Overloaded{
                          [](const FillItem& fill) { return qtRect(fill.path.bounds()); },
                          [](const StrokeItem& stroke) {
                              double reach = stroke.style.lineWidth / 2
                                  * (stroke.style.lineJoin == StrokeStyle::Join::miter ? std::max(stroke.style.miterLimit, 1.5) : 1.5);
                              return qtRect(stroke.path.bounds()).adjusted(-reach, -reach, reach, reach);
                          },
                          [](const TextItem& text) {
                              double overhang = text.font.size / 2;
                              return qtRect(text.bounds()).adjusted(-overhang, -overhang / 2, overhang, overhang / 2);
                          },
                          [](const SymbolItem& symbol) { return qtRect(symbol.frame); },
                          [](const ImageItem& image) { return qtRect(image.frame); },
                          [](const auto&) { return QRectF(); },
                      },
                      item);
}

// Whether the item draws in a colour of no opacity (a hover fill at rest), and so draws nothing.
bool isClear(const DisplayItem& item)
{
    return std::visit(
        Overloaded{
            [](const FillItem& fill) { return std::holds_alternative<Color>(fill.paint) && std::get<Color>(fill.paint).alpha <= 0; },
            [](const StrokeItem& stroke) {
                return std::holds_alternative<Color>(stroke.paint) && std::get<Color>(stroke.paint).alpha <= 0;
            },
            [](const auto&) { return false; },
        },
        item);
}

struct Extent {
    QRectF bounds;
    // The index of the item that closes the walk (the group's end or its mask), or the list's size;
    // for one entry (ExtentTable::entry), the index after it.
    std::size_t close;
};

QRectF shadowReach(const QRectF& bounds, const Shadow& shadow)
{
    double reach = shadowReachInRadii * shadow.radius;
    return bounds | bounds.translated(shadow.x, shadow.y).adjusted(-reach, -reach, reach, reach);
}

// What the entries of one display list can cover, each worked out once. A clip, layer or
// transform asks what its content covers, and each group inside it asks again for its own: walked
// afresh, a row nested some levels deep had its items walked (and its outlines' bounds made) once
// per level above it, in every frame. The table lives no longer than the paint or comparison of
// the list it was made for, which does not change meanwhile.
class ExtentTable {
public:
    explicit ExtentTable(const std::vector<DisplayItem>& items) : items_(items), entries_(items.size()), walks_(items.size() + 1) { }

    const std::vector<DisplayItem>& items() const { return items_; }

    // What the item at `index`, with all it holds if it opens a group, can cover in the
    // coordinates at `index`; `close` is the index after it.
    Extent entry(std::size_t index)
    {
        if (!entries_[index])
            entries_[index] = entryFresh(index);
        return *entries_[index];
    }

    // What the items from `index` up to the closing end or mask can cover, in the coordinates at
    // `index`.
    Extent walk(std::size_t index)
    {
        if (!walks_[index]) {
            QRectF total;
            std::size_t at = index;
            while (at < items_.size() && !std::holds_alternative<EndItem>(items_[at]) && !std::holds_alternative<MaskItem>(items_[at])) {
                const Extent next = entry(at);
                total |= next.bounds;
                at = next.close;
            }
            walks_[index] = Extent{total, at};
        }
        return *walks_[index];
    }

private:
    Extent entryFresh(std::size_t index)
    {
        const DisplayItem& item = items_[index];
        if (const auto* clip = std::get_if<ClipItem>(&item)) {
            const Extent inner = walk(index + 1);
            return {inner.bounds & qtRect(clip->path.bounds()), inner.close + 1};
        }
        if (const auto* transform = std::get_if<TransformItem>(&item)) {
            const Extent inner = walk(index + 1);
            const AffineTransform& t = transform->transform;
            return {QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty).mapRect(inner.bounds), inner.close + 1};
        }
        if (const auto* layer = std::get_if<LayerItem>(&item)) {
            const Extent content = walk(index + 1);
            QRectF bounds = content.bounds;
            std::size_t close = content.close;
            if (layer->masked && close < items_.size()) {
                const Extent mask = walk(close + 1);
                bounds &= mask.bounds;
                close = mask.close;
            }
            return {layer->shadow ? shadowReach(bounds, *layer->shadow) : bounds, close + 1};
        }
        return {itemBounds(item), index + 1};
    }

    const std::vector<DisplayItem>& items_;
    std::vector<std::optional<Extent>> entries_;
    std::vector<std::optional<Extent>> walks_;
};

QTransform qtTransform(const AffineTransform& t)
{
    return {t.a, t.b, t.c, t.d, t.tx, t.ty};
}

// An image covering `area` (the device's logical pixels, grown to whole device pixels) at the
// device's resolution, and a painter on it that draws in the outer painter's coordinates.
struct Offscreen {
    QImage image;
    QRectF area;
};

// `area` (the device's logical pixels) grown to whole device pixels.
QRectF alignedToPixels(QRectF area, double ratio)
{
    // An edge a rounding error off a pixel's edge is on it: a tile at a third of a pixel's scale
    // must not grow by a pixel.
    constexpr double onEdge = 1e-6;
    double left = std::floor(area.left() * ratio + onEdge) / ratio;
    double top = std::floor(area.top() * ratio + onEdge) / ratio;
    double right = std::ceil(area.right() * ratio - onEdge) / ratio;
    double bottom = std::ceil(area.bottom() * ratio - onEdge) / ratio;
    return {left, top, right - left, bottom - top};
}

std::optional<Offscreen> offscreenFor(QPainter& painter, QRectF area, PaintCaches& caches)
{
    double ratio = painter.device()->devicePixelRatioF();
    QRectF aligned = alignedToPixels(area, ratio);
    if (aligned.isEmpty())
        return std::nullopt;
    QImage image = caches.scratchImage(
        QSize(static_cast<int>(std::lround(aligned.width() * ratio)), static_cast<int>(std::lround(aligned.height() * ratio))));
    image.setDevicePixelRatio(ratio);
    return Offscreen{std::move(image), aligned};
}

void prepare(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// Qt's raster engine hands every blend of 96 spans or more to its global thread pool and waits
// for the pool. A small shape that reaches that many (a line's highlight: three spans a row where
// its edges fall between pixels; a hairline ring or a symbol: many more) then costs the threads'
// wake-ups, far more than its blending (156 such highlights took 8.6 ms instead of 0.7, more on a
// loaded machine). Small shapes are therefore blended on this thread in bands of whole device
// rows, each too short to reach the pool. The pixels are the same: each pixel's coverage still
// comes from the whole path, and a band only clips whole rows. Large shapes keep the pool, whose
// threads then earn their wake-up, unless `anySize` asks for bands (an image or a rectangle, whose
// bands cost no second rasterising). `bounds` (the painter's coordinates) holds every pixel `draw` touches;
// `rows` is the band's height, lower for shapes with many spans a row.
// Device pixels of the largest shape of any kind drawn in bands.
constexpr double bandedPixels = 256 * 256;

template <typename Draw> void drawInBands(QPainter& painter, const QRectF& bounds, int rows, Draw draw, bool anySize = false)
{
    const double ratio = painter.device()->devicePixelRatioF();
    const QTransform world = painter.worldTransform();
    const QRectF logical = world.mapRect(bounds);
    // A pixel's margin, so that no row the shape touches falls outside every band.
    const QRect device = QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (device.height() <= rows || (!anySize && static_cast<double>(device.width()) * device.height() > bandedPixels)) {
        draw();
        return;
    }
    for (int top = device.top(); top <= device.bottom(); top += rows) {
        const int bandRows = std::min(rows, device.bottom() + 1 - top);
        painter.save();
        painter.setWorldTransform(QTransform());
        painter.setClipRect(QRectF(device.left() / ratio, top / ratio, device.width() / ratio, bandRows / ratio), Qt::IntersectClip);
        painter.setWorldTransform(world);
        draw();
        painter.restore();
    }
}

// Rows of a band for a fill's few spans a row (two edges), and for a stroke's or a symbol's many.
constexpr int fillBandRows = 16;
constexpr int outlineBandRows = 8;
// A rectangle takes at most three spans a row (a partly covered pixel at either end), and one
// where its edges lie on whole device pixels. Each band rasterises all of its rows again, so a
// rectangle's bands are as tall as keeps them under the pool's 96 spans.
constexpr int rectangleBandRows = 31;
constexpr int wholePixelRectangleBandRows = 95;
// An image drawn span by span takes one span a row, and up to three within a clip with holes.
constexpr int imageBandRows = 64;
constexpr int holedImageBandRows = 31;

void fillInBands(QPainter& painter, const QPainterPath& path, const QBrush& brush, int rows = fillBandRows)
{
    drawInBands(painter, path.boundingRect(), rows, [&] { painter.fillPath(path, brush); });
}

// What a stroke covers in the painter's coordinates: its outline's bounds, as Qt's stroker makes
// it solid (a dash pattern only leaves parts of it out), grown by a device pixel for the finer
// curves the engine's own stroker follows at the painter's scale. None under a transform that
// flattens everything (a scale effect at zero), which leaves no pixel.
std::optional<QRectF> strokeCover(const QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    const double scale = lengthScale(painter.worldTransform());
    if (scale <= 0)
        return std::nullopt;
    QPainterPathStroker stroker;
    stroker.setWidth(pen.widthF());
    stroker.setCapStyle(pen.capStyle());
    stroker.setJoinStyle(pen.joinStyle());
    stroker.setMiterLimit(pen.miterLimit());
    const double devicePixel = 1 / (scale * painter.device()->devicePixelRatioF());
    return stroker.createStroke(path).boundingRect().adjusted(-devicePixel, -devicePixel, devicePixel, devicePixel);
}

// Device pixels of the widest line Qt may draw with its cosmetic stroker, with room for a scale
// that differs between the axes (Qt compares the larger with one pixel).
constexpr double cosmeticStrokeWidth = 1.5;

// The bands cover the stroke's outline, not the reach of a sharp join (the miter limit's
// half-widths, ten line widths by default) all round the path, which would be many times a small
// ring's size: every band rasterises the whole stroke again, which is why a shape drawn again and
// again is drawn from its kept picture (paintKeptShape). Filling the outline Qt's stroker gives
// once, in place of stroking in each band, differs from Qt's own stroking at the curves.
void strokeInBands(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    if (const std::optional<QRectF> covered = strokeCover(painter, path, pen))
        drawInBands(painter, *covered, outlineBandRows, [&] { painter.strokePath(path, pen); });
}

bool onWholePixels(QPointF point)
{
    constexpr double tolerance = 1e-6;
    return std::abs(point.x() - std::round(point.x())) < tolerance && std::abs(point.y() - std::round(point.y())) < tolerance;
}

// Draws `image` (of the device's resolution) with its top left at `at` (the device's logical
// pixels), in the painter's composition mode and opacity. Qt blends an image source-over straight
// from memory, row after row, only where it lies on whole pixels of a painter that neither scales
// nor smooths, within a rectangular clip: so it is drawn there at the device's own scale, its
// pixels shared with an image of scale one. Otherwise (another composition, a shadow moved by a
// fraction of a pixel, or a window's clip that its hosted widgets cut holes in) Qt fills it as a
// texture span by span, which is done in bands of rows. Either way the pixels are the ones a
// texture fill gives: where an image pixel meets a device pixel whole, filtering keeps it.
void drawImageAt(QPainter& painter, QPointF at, const QImage& image)
{
    const double ratio = painter.device()->devicePixelRatioF();
    const QPointF device = at * ratio;
    // A clip with holes divides each row into as many spans as it has pieces there.
    const bool holed = painter.paintEngine() != nullptr && painter.paintEngine()->systemClip().rectCount() > 1;
    const int rows = holed ? holedImageBandRows : imageBandRows;
    painter.save();
    if (onWholePixels(device)) {
        const QImage pixels = image.devicePixelRatio() == 1
            ? image
            : QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
        const QPoint origin(static_cast<int>(std::lround(device.x())), static_cast<int>(std::lround(device.y())));
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (painter.compositionMode() == QPainter::CompositionMode_SourceOver && !holed) {
            painter.drawImage(origin, pixels);
        } else {
            for (int top = 0; top < pixels.height(); top += rows)
                painter.drawImage(origin + QPoint(0, top), pixels, QRect(0, top, pixels.width(), std::min(rows, pixels.height() - top)));
        }
    } else {
        painter.setWorldTransform(QTransform());
        drawInBands(
            painter, QRectF(at, QSizeF(image.size()) / image.devicePixelRatio()), rows, [&] { painter.drawImage(at, image); }, true);
    }
    painter.restore();
}

// Multiplies the pixels of `layer` (painted by `painter`) within `parts` (the layer's logical
// pixels, on whole device pixels) by the alpha of what `drawMask(mask, area)` paints in the layer's
// coordinates (`area` is the part, in the mask's logical pixels). The mask is painted for each
// part, into an image of its own first: a composition mode only reaches the pixels a drawing
// covers, and what the mask leaves uncovered must go too. Parts are apart (a rounded clip's
// corners, a lane's two faded ends), so the mask is painted over them alone, not over all between.
// Its memory is the caches' scratch memory: a mask is painted for every rounded clip and masked
// layer of every frame.
template <typename DrawMask>
void multiplyByCoverage(QPainter& painter, const QImage& layer, const std::vector<QRectF>& parts, const QTransform& toLayer,
                        PaintCaches& caches, DrawMask drawMask)
{
    const double ratio = layer.devicePixelRatio();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    for (const QRectF& part : parts) {
        QImage mask = caches.scratchImage(
            QSize(static_cast<int>(std::lround(part.width() * ratio)), static_cast<int>(std::lround(part.height() * ratio))));
        mask.setDevicePixelRatio(ratio);
        QPainter maskPainter(&mask);
        prepare(maskPainter);
        maskPainter.setWorldTransform(toLayer * QTransform::fromTranslate(-part.left(), -part.top()));
        drawMask(maskPainter, QRectF(QPointF(0, 0), part.size()));
        maskPainter.end();
        drawImageAt(painter, part.topLeft(), mask);
    }
    painter.restore();
}

// Where a layer's mask is wholly opaque: the largest of the mask's own opaque, axis-aligned
// rectangle fills (groups inside the mask are not looked into), cut to the device pixels it covers
// whole, in the device's logical pixels. There the mask multiplies by one and need not be applied.
// None when the mask has no such fill or the painter rotates or shears.
std::optional<QRectF> opaqueMaskArea(const QPainter& painter, const std::vector<DisplayItem>& items, std::size_t maskStart,
                                     std::size_t maskClose)
{
    const QTransform& world = painter.worldTransform();
    if (!isAxisAligned(world))
        return std::nullopt;
    const double ratio = painter.device()->devicePixelRatioF();
    std::optional<QRectF> largest;
    int depth = 0;
    for (std::size_t index = maskStart; index < maskClose; ++index) {
        const DisplayItem& item = items[index];
        if (std::holds_alternative<ClipItem>(item) || std::holds_alternative<TransformItem>(item)
            || std::holds_alternative<LayerItem>(item))
            ++depth;
        else if (std::holds_alternative<EndItem>(item))
            --depth;
        const auto* fill = std::get_if<FillItem>(&item);
        if (depth != 0 || fill == nullptr || !std::holds_alternative<Color>(fill->paint) || std::get<Color>(fill->paint).alpha < 1)
            continue;
        const std::optional<QRectF> rectangle = asRectangle(fill->path);
        if (!rectangle)
            continue;
        const QRectF mapped = world.mapRect(*rectangle);
        const QRectF whole(QPointF(std::ceil(mapped.left() * ratio) / ratio, std::ceil(mapped.top() * ratio) / ratio),
                           QPointF(std::floor(mapped.right() * ratio) / ratio, std::floor(mapped.bottom() * ratio) / ratio));
        if (!whole.isEmpty() && (!largest || whole.width() * whole.height() > largest->width() * largest->height()))
            largest = whole;
    }
    return largest;
}

// A rectangle of logical pixels as the device pixels it covers (its edges on whole device pixels).
QRect devicePixels(QRectF rectangle, double ratio)
{
    return {QPoint(static_cast<int>(std::lround(rectangle.left() * ratio)), static_cast<int>(std::lround(rectangle.top() * ratio))),
            QPoint(static_cast<int>(std::lround(rectangle.right() * ratio)) - 1,
                   static_cast<int>(std::lround(rectangle.bottom() * ratio)) - 1)};
}

std::vector<QRectF> logicalPixels(const QRegion& region, double ratio)
{
    std::vector<QRectF> parts;
    for (const QRect& part : region)
        parts.emplace_back(part.left() / ratio, part.top() / ratio, part.width() / ratio, part.height() / ratio);
    return parts;
}

// The parts of `area` outside `inner`, both on whole device pixels, as rectangles of logical pixels.
std::vector<QRectF> remainderOf(QRectF area, QRectF inner, double ratio)
{
    return logicalPixels(QRegion(devicePixels(area, ratio)).subtracted(QRegion(devicePixels(inner, ratio))), ratio);
}

// A little inside each pixel edge, so that an outline running along a pixel edge covers it whole:
// a pixel's coverage comes in 256ths.
constexpr double onPixelEdge = 1e-3;

// Whether `device` (a path in the device's logical pixels) covers every device pixel of `pixels`
// (a rectangle of them, in logical pixels) whole.
bool coversWhole(const QPainterPath& device, const QRectF& pixels)
{
    return !pixels.isEmpty() && device.contains(pixels.adjusted(onPixelEdge, onPixelEdge, -onPixelEdge, -onPixelEdge));
}

// Where a clip's outline covers whole device pixels, in the device's logical pixels: the outline's
// bounds cut to whole pixels, narrowed from top and bottom, and from left and right, by as few
// pixels as keep each band inside the outline (the cross of a rounded rectangle, the body of a
// capsule). Empty when the painter rotates or shears, or no band fits.
QRegion wholePixelsInside(const QPainter& painter, const QPainterPath& outline)
{
    const QTransform& world = painter.worldTransform();
    if (!isAxisAligned(world))
        return {};
    const double ratio = painter.device()->devicePixelRatioF();
    const QPainterPath device = world.map(outline);
    const QRectF bounds = device.boundingRect();
    const QRect pixels(QPoint(static_cast<int>(std::ceil(bounds.left() * ratio - onPixelEdge)),
                              static_cast<int>(std::ceil(bounds.top() * ratio - onPixelEdge))),
                       QPoint(static_cast<int>(std::floor(bounds.right() * ratio + onPixelEdge)) - 1,
                              static_cast<int>(std::floor(bounds.bottom() * ratio + onPixelEdge)) - 1));
    if (pixels.isEmpty())
        return {};
    const auto inside = [&](const QRect& band) {
        return coversWhole(device, QRectF(band.left() / ratio, band.top() / ratio, band.width() / ratio, band.height() / ratio));
    };
    // The fewest pixels the band is narrowed by on each side; the band found is checked once more,
    // so that an outline no band narrows steadily into still never yields pixels outside it.
    const auto narrowest = [&](int half, auto band) -> QRegion {
        int low = 0;
        int high = half;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (inside(band(middle)))
                high = middle;
            else
                low = middle + 1;
        }
        return inside(band(low)) ? QRegion(band(low)) : QRegion();
    };
    return narrowest((pixels.height() - 1) / 2, [&](int inset) { return pixels.adjusted(0, inset, 0, -inset); })
        | narrowest((pixels.width() - 1) / 2, [&](int inset) { return pixels.adjusted(inset, 0, -inset, 0); });
}

// wholePixelsInside for the clip `path` (whose outline is `outline`), kept in `caches` for the
// place it lies at.
QRegion wholePixelsInside(const QPainter& painter, const Path& path, const QPainterPath& outline, PaintCaches& caches)
{
    const QTransform& world = painter.worldTransform();
    PlacedOutline placed{
        path, {world.m11(), world.m12(), world.m21(), world.m22(), world.dx(), world.dy()}, painter.device()->devicePixelRatioF()};
    if (const QRegion* kept = caches.wholePixelsInside(placed))
        return *kept;
    QRegion inside = wholePixelsInside(painter, outline);
    caches.keepWholePixelsInside(std::move(placed), inside);
    return inside;
}

// Pixels of the largest image a group is painted into at once: a megabyte. A larger group (a lane
// of cards, a window's rounded corners) is painted in tiles across its longer side, one after
// another, each into the memory the one before used, so that what is kept from frame to frame is a
// tile's memory, not the window's (a window's clip in tiles of four times this kept four megabytes
// between frames). Every pixel of a tiled layer comes out as painted whole. A curve moved by whole
// pixels into a tile may rasterise a level apart where it crosses the tile's edge; a card crossing
// one is drawn from its run's picture, painted whole.
constexpr double tilePixels = 512 * 512;

// `area` (the device's logical pixels, on whole device pixels) in tiles of about `tilePixels`.
std::vector<QRectF> tilesOf(QRectF area, double ratio)
{
    const QRect pixels = devicePixels(area, ratio);
    const auto count = static_cast<int>(std::ceil(static_cast<double>(pixels.width()) * pixels.height() / tilePixels));
    if (count <= 1)
        return {area};
    const bool across = pixels.width() >= pixels.height();
    const int length = across ? pixels.width() : pixels.height();
    const int step = (length + count - 1) / count;
    std::vector<QRectF> tiles;
    for (int start = 0; start < length; start += step) {
        const int extent = std::min(step, length - start);
        const QRect tile = across ? QRect(pixels.left() + start, pixels.top(), extent, pixels.height())
                                  : QRect(pixels.left(), pixels.top() + start, pixels.width(), extent);
        tiles.emplace_back(tile.left() / ratio, tile.top() / ratio, tile.width() / ratio, tile.height() / ratio);
    }
    return tiles;
}

// Mixes every pixel towards its Rec. 709 luminance; premultiplied channels mix alike, since the
// luminance of premultiplied colour is the premultiplied luminance.
void saturate(QImage& image, double saturation)
{
    for (int row = 0; row < image.height(); ++row) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column, ++pixel) {
            const int alpha = qAlpha(*pixel);
            if (alpha == 0)
                continue;
            const double luminance = 0.2126 * qRed(*pixel) + 0.7152 * qGreen(*pixel) + 0.0722 * qBlue(*pixel);
            const auto mixed = [&](int channel) {
                return static_cast<int>(
                    std::clamp(std::lround(luminance + saturation * (channel - luminance)), 0L, static_cast<long>(alpha)));
            };
            *pixel = qRgba(mixed(qRed(*pixel)), mixed(qGreen(*pixel)), mixed(qBlue(*pixel)), alpha);
        }
    }
}

void composite(QPainter& painter, const Offscreen& offscreen, QPointF offset = {})
{
    drawImageAt(painter, offscreen.area.topLeft() + offset, offscreen.image);
}

// A layer's picture over `area` (the device's logical pixels): its shadow, then its content, at
// the layer's opacity.
void compositeLayer(QPainter& painter, const LayerItem& layer, const LayerPicture& picture, QRectF area)
{
    const QTransform& world = painter.worldTransform();
    painter.save();
    painter.setOpacity(painter.opacity() * std::min(layer.opacity, 1.0));
    if (!picture.shadow.isNull()) {
        const QPointF offset = world.map(QPointF(layer.shadow->x, layer.shadow->y)) - world.map(QPointF(0, 0));
        composite(painter, Offscreen{picture.shadow, area}, offset);
    }
    composite(painter, Offscreen{picture.content, area});
    painter.restore();
}

// Pixels of the largest clipped group or masked layer kept as painted: a keycap, whose like comes
// back in many rows, or a card's rounded media or faded text at 2x up to the largest text scale,
// which comes back in every frame of its page: painted again, its picture is resampled on Qt's
// thread pool and masked each time. A larger one (a pane) seldom comes back the same, and would
// push a page of cards out of the pictures kept.
constexpr double keptClipPixels = 480 * 480;
// Where the layer opened by `layer` (its mask, if any, from `maskStart` up to `close`) is painted
// straight onto the painter within `shown` (its part to paint, on whole device pixels; `whole` is
// all of it), rather than into an image composited after: none where it needs its image. A layer
// that does nothing to its content as a whole (full opacity, no shadow, no grey) composites its
// image there as its content draws, so clearing, painting and compositing the image is spared
// wherever its mask, if any, is wholly opaque (all of a lane but its faded ends). Its content is
// painted as into its own image, runs from their pictures where the layer has drawn nothing yet;
// each item then blends over what lies beneath rather than the layer as one, the same but for each
// blend's rounding (a level or two where translucent edges meet) and Qt's gamma for text over
// opaque pixels. A masked layer is divided by a rectangular clip, so, as for a clip's inside, only
// at a whole-number scale and when too large ever to be kept: a pixel is painted the same way
// whatever area a frame repaints.
std::optional<QRectF> paintedStraight(const QPainter& painter, const LayerItem& layer, const std::vector<DisplayItem>& items,
                                      std::optional<std::size_t> maskStart, std::size_t close, QRectF shown, QRectF whole)
{
    if (layer.shadow || layer.saturation != 1 || layer.opacity < 1 || painter.opacity() < 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    if (!maskStart)
        return shown;
    const double ratio = painter.device()->devicePixelRatioF();
    if (ratio != std::round(ratio) || whole.width() * whole.height() * ratio * ratio <= keptClipPixels)
        return std::nullopt;
    const std::optional<QRectF> opaque = opaqueMaskArea(painter, items, *maskStart, close);
    if (!opaque || (*opaque & shown).isEmpty())
        return std::nullopt;
    return *opaque & shown;
}

// Pixels of the largest shadowed layer kept as painted: a card's plate at 2x, the same for every
// card of a lane, or an overlay's plate at 2x, the same for every keystroke in its filter.
constexpr double keptLayerPixels = 800 * 800;
// Pixels of the largest run of items kept as painted: a card at 2x, plate, content and border.
constexpr double keptRunPixels = 640 * 640;
// Pixels of the largest shape kept as painted: a tab's capsule, a keycap's ring, a symbol, and a
// card's plate and border at 2x. Drawing a large one again costs little: the uniform middle of
// its picture (the inside of a ring, the body of a plate) is filled or left alone, and only the
// rest is composited.
constexpr double keptShapePixels = 640 * 640;
// The smallest share of a kept picture its uniform rectangle must cover to be drawn apart.
constexpr double uniformShare = 0.25;

// The largest rectangle through the picture's centre whose pixels all equal the centre's (the
// inside of a ring, the body of a plate), found by growing a band of rows from the centre row
// outwards while their runs of that pixel still overlap; empty below `uniformShare` of the picture.
std::pair<QRect, QRgb> uniformRectangle(const QImage& pixels)
{
    const int width = pixels.width();
    const int height = pixels.height();
    if (width < 3 || height < 3)
        return {};
    const auto row = [&](int y) { return reinterpret_cast<const QRgb*>(pixels.constScanLine(y)); };
    const int centreX = width / 2;
    const int centreY = height / 2;
    const QRgb value = row(centreY)[centreX];
    // The run of `value` through the centre column of row y, as [left, right).
    const auto runOf = [&](int y) -> std::pair<int, int> {
        const QRgb* line = row(y);
        if (line[centreX] != value)
            return {centreX, centreX};
        int left = centreX;
        while (left > 0 && line[left - 1] == value)
            --left;
        int right = centreX + 1;
        while (right < width && line[right] == value)
            ++right;
        return {left, right};
    };
    auto [left, right] = runOf(centreY);
    int top = centreY;
    int bottom = centreY + 1;
    QRect best(left, top, right - left, 1);
    while (top > 0 || bottom < height) {
        if (top > 0) {
            const auto [l, r] = runOf(top - 1);
            left = std::max(left, l);
            right = std::min(right, r);
            --top;
        }
        if (bottom < height) {
            const auto [l, r] = runOf(bottom);
            left = std::max(left, l);
            right = std::min(right, r);
            ++bottom;
        }
        if (right <= left)
            break;
        if (static_cast<long>(right - left) * (bottom - top) > static_cast<long>(best.width()) * best.height())
            best = QRect(left, top, right - left, bottom - top);
    }
    if (static_cast<double>(best.width()) * best.height() < uniformShare * width * height)
        return {};
    return {best, value};
}

// The picture kept as the parts around its uniform rectangle, each in memory of its own.
ShapePicture withUniformRectangle(const QImage& image)
{
    ShapePicture picture;
    std::tie(picture.uniform, picture.uniformPixel) = uniformRectangle(image);
    if (picture.uniform.isEmpty()) {
        picture.parts.push_back({QPoint(0, 0), image});
        return picture;
    }
    for (const QRect& part : QRegion(image.rect()).subtracted(QRegion(picture.uniform))) {
        QImage copied = image.copy(part);
        copied.setDevicePixelRatio(image.devicePixelRatio());
        picture.parts.push_back({part.topLeft(), std::move(copied)});
    }
    return picture;
}

// A kept shape drawn with its picture's top left at `at` (the device's logical pixels, on a whole
// device pixel): its parts composited, and its uniform rectangle filled with its pixel unless clear.
void compositeShape(QPainter& painter, const ShapePicture& picture, QPointF at, double ratio)
{
    for (const ShapePicture::Part& part : picture.parts)
        drawImageAt(painter, at + QPointF(part.at) / ratio, part.image);
    if (picture.uniform.isEmpty() || qAlpha(picture.uniformPixel) == 0)
        return;
    const QRectF filled(at + QPointF(picture.uniform.topLeft()) / ratio, QSizeF(picture.uniform.size()) / ratio);
    const QColor colour = QColor::fromRgba(qUnpremultiply(picture.uniformPixel));
    painter.save();
    painter.setWorldTransform(QTransform());
    drawInBands(
        painter, filled, wholePixelRectangleBandRows, [&] { painter.fillRect(filled, colour); }, true);
    painter.restore();
}

// Whether the item opens a group whose drawing costs more than compositing its picture: a layer
// that casts a shadow, is masked or is greyed, or a clip other than a rectangle.
bool opensCostlyGroup(const DisplayItem& item, const QTransform& world)
{
    if (const auto* layer = std::get_if<LayerItem>(&item))
        return layer->opacity > 0 && (layer->shadow || layer->masked || layer->saturation != 1);
    if (const auto* clip = std::get_if<ClipItem>(&item))
        return !asRectangle(clip->path) || !isAxisAligned(world);
    return false;
}

// The map from a symbol's unit em square to its frame, mirrored when it is.
QTransform toSymbolFrame(const SymbolItem& symbol)
{
    const QRectF frame = qtRect(symbol.frame);
    const QTransform toFrame = QTransform::fromScale(frame.width(), frame.height()) * QTransform::fromTranslate(frame.left(), frame.top());
    return symbol.mirrored ? QTransform(-1, 0, 0, 1, 1, 0) * toFrame : toFrame;
}

// The key of the group from `begin` (its opening item) up to `end` (past its end), whose bounds
// start at `origin`, painted through `toOffscreen` into an image covering `area`; none when the
// image would be larger than `keptPixels` or the painter does more than move and scale (a rotated
// picture would not fit another place).
std::optional<GroupPictureKey> groupPictureKey(const std::vector<DisplayItem>& items, std::size_t begin, std::size_t end, Point origin,
                                               const QTransform& toOffscreen, QRectF area, double ratio, double keptPixels)
{
    const QSize pixels(static_cast<int>(std::lround(area.width() * ratio)), static_cast<int>(std::lround(area.height() * ratio)));
    if (toOffscreen.type() > QTransform::TxScale || static_cast<double>(pixels.width()) * pixels.height() > keptPixels)
        return std::nullopt;
    GroupPictureKey key;
    key.items = movedItems(items, begin, end, {-origin.x, -origin.y});
    const QTransform placement = QTransform::fromTranslate(origin.x, origin.y) * toOffscreen;
    key.placement = {placement.m11(), placement.m12(), placement.m21(), placement.m22(), placement.dx(), placement.dy()};
    key.pixels = pixels;
    key.ratio = ratio;
    std::size_t hash = std::hash<int>()(pixels.width()) ^ (std::hash<int>()(pixels.height()) << 1) ^ (key.items.size() << 2);
    for (const DisplayItem& item : key.items) {
        if (const auto* text = std::get_if<TextItem>(&item))
            hash = hash * 31 + std::hash<std::string>()(text->text);
    }
    key.hash = hash;
    return key;
}

// What the group opened at `opener` can cover, shadow included, in root coordinates.
QRectF groupReach(ExtentTable& extents, std::size_t opener, const QTransform& outside)
{
    const std::vector<DisplayItem>& items = extents.items();
    // A masked layer covers no more than its content.
    QRectF bounds = extents.walk(opener + 1).bounds;
    const DisplayItem& group = items[opener];
    if (const auto* transform = std::get_if<TransformItem>(&group))
        bounds = qtTransform(transform->transform).mapRect(bounds);
    else if (const auto* clip = std::get_if<ClipItem>(&group))
        bounds &= qtRect(clip->path.bounds());
    else if (const auto* layer = std::get_if<LayerItem>(&group); layer != nullptr && layer->shadow)
        bounds = shadowReach(bounds, *layer->shadow);
    return outside.mapRect(bounds);
}

bool opensGroup(const DisplayItem& item)
{
    return std::holds_alternative<ClipItem>(item) || std::holds_alternative<TransformItem>(item) || std::holds_alternative<LayerItem>(item);
}

// Where each piece of a list ends: a group (from its opener to past its end) or a single item.
std::vector<std::size_t> pieceEnds(const std::vector<DisplayItem>& items)
{
    std::vector<std::size_t> ends(items.size());
    std::vector<std::size_t> open;
    for (std::size_t index = 0; index < items.size(); ++index) {
        ends[index] = index + 1;
        if (opensGroup(items[index])) {
            open.push_back(index);
        } else if (std::holds_alternative<EndItem>(items[index])) {
            assert(!open.empty());
            ends[open.back()] = index + 1;
            open.pop_back();
        }
    }
    assert(open.empty());
    return ends;
}

// Compares two drawings level by level: pieces that are the same item, or groups opened alike,
// are matched in order (a few pieces may have come or gone between them, as a highlight added to a
// line), and matched groups are compared inside in their own coordinates and clips. What matches
// nowhere reaches its area, and all else is painted as it was: the matched pieces keep their order
// and the place they are drawn at. A shadowed layer spreads any change inside it over its whole
// shadow, so such a layer is matched only when it is the same.
class DrawingComparison {
public:
    DrawingComparison(const std::vector<DisplayItem>& old, const std::vector<DisplayItem>& now)
        : old_{old, pieceEnds(old), ExtentTable(old)}, now_{now, pieceEnds(now), ExtentTable(now)}
    {
    }

    std::vector<QRectF> changedAreas()
    {
        compare({}, 0, 0);
        return std::move(areas_);
    }

private:
    struct Drawing {
        const std::vector<DisplayItem>& items;
        std::vector<std::size_t> ends;
        ExtentTable extents;
    };
    // How a level's pieces reach the root: their map to root coordinates and what the clips around
    // them let show (none when no clip bounds them).
    struct Placement {
        QTransform world;
        std::optional<QRectF> clip;
    };

    // How far ahead a match is looked for among pieces that came or went.
    static constexpr std::size_t lookahead = 8;

    // The pieces of a level from `begin` up to the mask or end that closes it (or the list's end),
    // and where that is.
    static std::pair<std::vector<std::size_t>, std::size_t> piecesFrom(const Drawing& drawing, std::size_t begin)
    {
        std::vector<std::size_t> pieces;
        std::size_t index = begin;
        while (index < drawing.items.size() && !std::holds_alternative<EndItem>(drawing.items[index])
               && !std::holds_alternative<MaskItem>(drawing.items[index])) {
            pieces.push_back(index);
            index = drawing.ends[index];
        }
        return {std::move(pieces), index};
    }

    bool matches(std::size_t old, std::size_t now) const
    {
        const DisplayItem& item = old_.items[old];
        if (item != now_.items[now])
            return false;
        const auto* layer = std::get_if<LayerItem>(&item);
        if (layer == nullptr || !layer->shadow)
            return true;
        return std::equal(
            old_.items.begin() + static_cast<std::ptrdiff_t>(old), old_.items.begin() + static_cast<std::ptrdiff_t>(old_.ends[old]),
            now_.items.begin() + static_cast<std::ptrdiff_t>(now), now_.items.begin() + static_cast<std::ptrdiff_t>(now_.ends[now]));
    }

    void reach(const Placement& at, Drawing& drawing, std::size_t piece)
    {
        const DisplayItem& item = drawing.items[piece];
        QRectF covered;
        if (opensGroup(item))
            covered = groupReach(drawing.extents, piece, at.world);
        else if (!isClear(item))
            covered = at.world.mapRect(itemBounds(item));
        if (at.clip)
            covered &= *at.clip;
        if (!covered.isEmpty())
            areas_.push_back(covered);
    }

    // Compares the levels from `old` and `now`, answering where they close.
    std::pair<std::size_t, std::size_t> compare(const Placement& at, std::size_t old, std::size_t now)
    {
        const auto [oldPieces, oldClose] = piecesFrom(old_, old);
        const auto [nowPieces, nowClose] = piecesFrom(now_, now);
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < oldPieces.size() && j < nowPieces.size()) {
            if (matches(oldPieces[i], nowPieces[j])) {
                compareInside(at, oldPieces[i++], nowPieces[j++]);
                continue;
            }
            std::size_t came = 1;
            while (came <= lookahead && j + came < nowPieces.size() && !matches(oldPieces[i], nowPieces[j + came]))
                ++came;
            std::size_t went = 1;
            while (went <= lookahead && i + went < oldPieces.size() && !matches(oldPieces[i + went], nowPieces[j]))
                ++went;
            const bool cameFound = came <= lookahead && j + came < nowPieces.size();
            const bool wentFound = went <= lookahead && i + went < oldPieces.size();
            if (cameFound && (!wentFound || came <= went)) {
                for (; came > 0; --came)
                    reach(at, now_, nowPieces[j++]);
            } else if (wentFound) {
                for (; went > 0; --went)
                    reach(at, old_, oldPieces[i++]);
            } else {
                reach(at, old_, oldPieces[i++]);
                reach(at, now_, nowPieces[j++]);
            }
        }
        for (; i < oldPieces.size(); ++i)
            reach(at, old_, oldPieces[i]);
        for (; j < nowPieces.size(); ++j)
            reach(at, now_, nowPieces[j]);
        return {oldClose, nowClose};
    }

    // Compares what two matched pieces hold: nothing for single items, the content (and the
    // mask) of groups opened alike.
    void compareInside(const Placement& at, std::size_t old, std::size_t now)
    {
        const DisplayItem& opener = old_.items[old];
        if (!opensGroup(opener))
            return;
        Placement inside = at;
        if (const auto* transform = std::get_if<TransformItem>(&opener)) {
            inside.world = qtTransform(transform->transform) * at.world;
        } else if (const auto* clip = std::get_if<ClipItem>(&opener)) {
            const QRectF shown = at.world.mapRect(qtRect(clip->path.bounds()));
            inside.clip = at.clip ? shown & *at.clip : shown;
        }
        const auto [oldClose, nowClose] = compare(inside, old + 1, now + 1);
        const bool oldMasked = oldClose < old_.items.size() && std::holds_alternative<MaskItem>(old_.items[oldClose]);
        const bool nowMasked = nowClose < now_.items.size() && std::holds_alternative<MaskItem>(now_.items[nowClose]);
        if (oldMasked && nowMasked)
            compare(inside, oldClose + 1, nowClose + 1);
    }

    Drawing old_;
    Drawing now_;
    std::vector<QRectF> areas_;
};

} // namespace

// Where an offscreen image has been drawn on since it was cleared, in the device's logical pixels:
// the reach of each item and group drawn there, grown to whole device pixels and by one more for
// antialiasing. Everywhere else the image is still transparent, and drawing a picture there is
// copying it: a run of items drawn from its picture gives the pixels the items would give.
class DrawnArea {
public:
    void add(const QRectF& reach, double ratio)
    {
        if (!reach.isEmpty())
            areas_.push_back(alignedToPixels(reach, ratio).adjusted(-1 / ratio, -1 / ratio, 1 / ratio, 1 / ratio));
    }
    bool meets(const QRectF& area) const
    {
        return std::ranges::any_of(areas_, [&](const QRectF& drawn) { return drawn.intersects(area); });
    }

private:
    std::vector<QRectF> areas_;
};

std::vector<QRectF> changedAreas(const DisplayList& before, const DisplayList& after)
{
    return DrawingComparison(before.items, after.items).changedAreas();
}

struct QtPainter::Extents : ExtentTable {
    using ExtentTable::ExtentTable;
};

void QtPainter::paint(QPainter& painter, const DisplayList& list, QRectF visibleArea)
{
    prepare(painter);
    Extents extents(list.items);
    Extents* const outer = std::exchange(extents_, &extents);
    paintItems(painter, list.items, 0, visibleArea, nullptr);
    extents_ = outer;
}

std::size_t QtPainter::paintItems(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF visibleArea,
                                  DrawnArea* drawn)
{
    while (index < items.size() && !std::holds_alternative<EndItem>(items[index]) && !std::holds_alternative<MaskItem>(items[index])) {
        if (drawn != nullptr) {
            if (const std::optional<std::size_t> after = paintRun(painter, items, index, visibleArea, *drawn)) {
                index = *after;
                continue;
            }
        }
        index = paintEntry(painter, items, index, visibleArea, drawn);
    }
    return index;
}

std::size_t QtPainter::paintEntry(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF visibleArea,
                                  DrawnArea* drawn)
{
    const DisplayItem& item = items[index];
    if (std::holds_alternative<ClipItem>(item))
        return paintClip(painter, items, index, visibleArea, drawn) + 1;
    if (std::holds_alternative<LayerItem>(item))
        return paintLayer(painter, items, index, visibleArea, drawn) + 1;
    if (const auto* transform = std::get_if<TransformItem>(&item)) {
        painter.save();
        painter.setWorldTransform(qtTransform(transform->transform), true);
        const std::size_t close = paintItems(painter, items, index + 1, visibleArea, drawn);
        painter.restore();
        return close + 1;
    }
    if (isClear(item))
        return index + 1;
    const QRectF reach = painter.worldTransform().mapRect(extents_->entry(index).bounds);
    if (!reach.intersects(visibleArea))
        return index + 1;
    if (drawn != nullptr)
        drawn->add(reach, painter.device()->devicePixelRatioF());
    if (!keepsShapes_ || !paintKeptShape(painter, items, index))
        paintShape(painter, item, visibleArea);
    return index + 1;
}

void QtPainter::paintShape(QPainter& painter, const DisplayItem& item, QRectF visibleArea)
{
    std::visit(Overloaded{
                   [&](const FillItem& fill) { paintFill(painter, fill, visibleArea); },
                   [&](const StrokeItem& stroke) {
                       if (stroke.style.lineWidth > 0)
                           strokeInBands(painter, qtPath(stroke.path), qtPen(stroke.paint, stroke.style));
                   },
                   [&](const TextItem& text) { paintText(painter, text); },
                   [&](const SymbolItem& symbol) { paintSymbol(painter, symbol); },
                   [&](const ImageItem& image) { paintImage(painter, image); },
                   [](const auto&) {},
               },
               item);
}

std::optional<QtPainter::KeptShape> QtPainter::keptShape(const QPainter& painter, const DisplayItem& item)
{
    const auto solid = [](const Paint& paint) { return std::holds_alternative<Color>(paint); };
    return std::visit(
        Overloaded{
            [&](const FillItem& fill) -> std::optional<KeptShape> {
                if (!solid(fill.paint) || asRectangle(fill.path))
                    return std::nullopt;
                return KeptShape{qtRect(fill.path.bounds()), fillBandRows};
            },
            [&](const StrokeItem& stroke) -> std::optional<KeptShape> {
                // Qt draws a line no wider than a device pixel with its cosmetic
                // stroker, whose antialiased pixels may blend twice where segments
                // meet: twice on transparent and then composited is not the same.
                // Dashes Qt makes only within the device, so a picture's edges
                // would cut what a window's do not.
                const double deviceWidth =
                    stroke.style.lineWidth * lengthScale(painter.worldTransform()) * painter.device()->devicePixelRatioF();
                if (!solid(stroke.paint) || deviceWidth <= cosmeticStrokeWidth || !stroke.style.dash.empty())
                    return std::nullopt;
                // What the stroke covers takes Qt's stroker to find: it is found when
                // the picture is painted, and the path's own bounds place the picture.
                return KeptShape{qtRect(stroke.path.bounds()), outlineBandRows, true};
            },
            [&](const SymbolItem& symbol) -> std::optional<KeptShape> {
                if (!solid(symbol.paint) || symbol.glyph.isProductGlyph())
                    return std::nullopt;
                return KeptShape{toSymbolFrame(symbol).mapRect(caches_.symbolOutline(symbol.glyph).boundingRect()), outlineBandRows};
            },
            [](const auto&) -> std::optional<KeptShape> { return std::nullopt; },
        },
        item);
}

bool QtPainter::paintKeptShape(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index)
{
    const QTransform& world = painter.worldTransform();
    if (world.type() > QTransform::TxScale || painter.opacity() < 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const std::optional<KeptShape> shape = keptShape(painter, items[index]);
    if (!shape)
        return false;
    // A widget rendered into an image of another resolution (QWidget::render) paints through an
    // engine whose device is not the painter's: a picture at the painter's ratio would be resampled.
    const double ratio = painter.device()->devicePixelRatioF();
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->paintDevice() == nullptr || engine->paintDevice()->devicePixelRatioF() != ratio)
        return false;
    // Where the shape is placed on the pixel grid: its picture's area, or for a stroke the area of
    // its path, from which its picture lies a whole number of pixels away.
    const QRectF placed = alignedToPixels(world.mapRect(shape->bounds), ratio);
    // Drawn in one band, the shape is rasterised once: its picture would save nothing.
    const auto oneBand = [&](const QRectF& area) { return area.isEmpty() || area.height() * ratio <= shape->bandRows; };
    if (!shape->coverFoundWhenPainted && oneBand(placed))
        return false;
    std::optional<GroupPictureKey> key =
        groupPictureKey(items, index, index + 1, {shape->bounds.left(), shape->bounds.top()},
                        world * QTransform::fromTranslate(-placed.left(), -placed.top()), placed, ratio, keptShapePixels);
    if (!key)
        return false;
    if (const ShapePicture* picture = caches_.shapePicture(*key)) {
        compositeShape(painter, *picture, placed.topLeft() + QPointF(picture->offset) / ratio, ratio);
        return true;
    }
    QRectF area = placed;
    if (shape->coverFoundWhenPainted) {
        const auto& stroke = std::get<StrokeItem>(items[index]);
        const std::optional<QRectF> covered = strokeCover(painter, qtPath(stroke.path), qtPen(stroke.paint, stroke.style));
        if (!covered)
            return false;
        area = alignedToPixels(world.mapRect(*covered), ratio);
        if (oneBand(area) || area.width() * area.height() * ratio * ratio > keptShapePixels)
            return false;
    }
    QImage image(QSize(static_cast<int>(std::lround(area.width() * ratio)), static_cast<int>(std::lround(area.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    QPainter inner(&image);
    prepare(inner);
    inner.setWorldTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
    paintShape(inner, items[index], QRectF(QPointF(0, 0), area.size()));
    inner.end();
    composite(painter, Offscreen{image, area});
    ShapePicture picture = withUniformRectangle(image);
    picture.offset = ((area.topLeft() - placed.topLeft()) * ratio).toPoint();
    caches_.keepShapePicture(std::move(*key), std::move(picture));
    return true;
}

std::optional<std::size_t> QtPainter::paintRun(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index,
                                               QRectF visibleArea, DrawnArea& drawn)
{
    const QTransform& world = painter.worldTransform();
    if (!opensCostlyGroup(items[index], world) || world.type() > QTransform::TxScale || painter.opacity() < 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    // The entries after the group that lie within its reach (a card's border after its plate and
    // content) join the run; clear ones draw nothing, wherever they lie.
    const Extent opener = extents_->entry(index);
    const QRectF reach = opener.bounds;
    std::size_t end = opener.close;
    while (end < items.size() && !std::holds_alternative<EndItem>(items[end]) && !std::holds_alternative<MaskItem>(items[end])) {
        const Extent entry = extents_->entry(end);
        if (!reach.contains(entry.bounds) && !isClear(items[end]))
            break;
        end = entry.close;
    }
    const double ratio = painter.device()->devicePixelRatioF();
    const QRectF area = alignedToPixels(world.mapRect(reach), ratio);
    if (area.isEmpty() || !area.intersects(visibleArea))
        return end;
    if (drawn.meets(area))
        return std::nullopt;
    std::optional<GroupPictureKey> key =
        groupPictureKey(items, index, end, {reach.left(), reach.top()}, world * QTransform::fromTranslate(-area.left(), -area.top()), area,
                        ratio, keptRunPixels);
    if (!key)
        return std::nullopt;
    if (const QImage* picture = caches_.picture(*key)) {
        composite(painter, Offscreen{*picture, area});
        drawn.add(area, ratio);
        return end;
    }
    // Painted whole, even where out of view, so that the picture serves wherever the run comes to
    // lie; into an image of its own, which is the picture kept.
    QImage picture(key->pixels, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return std::nullopt;
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(ratio);
    QPainter inner(&picture);
    prepare(inner);
    inner.setWorldTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
    DrawnArea fresh;
    const bool keptShapes = std::exchange(keepsShapes_, false);
    for (std::size_t entry = index; entry < end;)
        entry = paintEntry(inner, items, entry, QRectF(QPointF(0, 0), area.size()), &fresh);
    keepsShapes_ = keptShapes;
    inner.end();
    composite(painter, Offscreen{picture, area});
    drawn.add(area, ratio);
    caches_.keepPicture(std::move(*key), std::move(picture));
    return end;
}

void QtPainter::paintItemsWithin(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF part,
                                 QRectF visibleArea, DrawnArea* drawn)
{
    const QTransform world = painter.worldTransform();
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setClipRect(part, Qt::IntersectClip);
    painter.setWorldTransform(world);
    paintItems(painter, items, index, visibleArea & part, drawn);
    painter.restore();
}

std::size_t QtPainter::paintClip(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF visibleArea,
                                 DrawnArea* drawn)
{
    const Path& path = std::get<ClipItem>(items[index]).path;
    if (std::optional<QRectF> rectangle = asRectangle(path); rectangle && isAxisAligned(painter.worldTransform())) {
        painter.save();
        painter.setClipRect(*rectangle, Qt::IntersectClip);
        std::size_t close = paintItems(painter, items, index + 1, visibleArea & painter.worldTransform().mapRect(*rectangle), drawn);
        painter.restore();
        return close;
    }
    Extent content = extents_->walk(index + 1);
    // Most clips of a long lane lie out of view: they are passed over before their outline is made.
    if (!painter.worldTransform().mapRect(content.bounds).intersects(visibleArea))
        return content.close;
    QPainterPath outline = qtPath(path);
    const QRectF whole = painter.worldTransform().mapRect(content.bounds & outline.boundingRect());
    const double ratio = painter.device()->devicePixelRatioF();
    const QRectF aligned = alignedToPixels(whole & visibleArea, ratio);
    if (aligned.isEmpty())
        return content.close;
    const QTransform toOffscreen = painter.worldTransform() * QTransform::fromTranslate(-aligned.left(), -aligned.top());
    std::optional<GroupPictureKey> key;
    if (visibleArea.contains(whole))
        key = groupPictureKey(items, index, std::min(content.close + 1, items.size()), path.bounds().origin, toOffscreen, aligned, ratio,
                              keptClipPixels);
    if (key) {
        if (const QImage* picture = caches_.picture(*key)) {
            composite(painter, Offscreen{*picture, aligned});
            if (drawn != nullptr)
                drawn->add(aligned, ratio);
            return content.close;
        }
    }
    // Where the outline covers whole pixels its coverage multiplies by one: only the pixels along
    // its curves need the mask.
    const QRegion inside = wholePixelsInside(painter, path, outline, caches_);
    // Pixels the outline covers whole (a window's all but its rounded corners) are painted straight
    // onto the painter under rectangular clips, which spares clearing and compositing an image of
    // the window every frame: only the corners go through an image and a mask. Each item then
    // blends over what lies beneath rather than the group as one, the same but for each blend's
    // rounding and Qt's gamma for text over opaque pixels, so only where the group is composited
    // at full opacity and source-over, and only for a group too large ever to be kept: a pixel is
    // painted the same way whatever area a frame repaints. At a fractional scale pixels along a
    // clip's edge come out of Qt's rasteriser a level apart from the same pixels painted within a
    // larger clip, so there the group keeps its images.
    const QRectF wholePixels = alignedToPixels(whole, ratio);
    const bool neverKept = wholePixels.width() * wholePixels.height() * ratio * ratio > keptClipPixels;
    std::vector<QRectF> maskedAreas{aligned};
    if (neverKept && ratio == std::round(ratio) && painter.opacity() == 1
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        const QRegion repainted(devicePixels(aligned, ratio));
        for (const QRectF& part : logicalPixels(repainted & inside, ratio))
            paintItemsWithin(painter, items, index + 1, part, visibleArea, drawn);
        maskedAreas = logicalPixels(repainted.subtracted(inside), ratio);
    }
    std::vector<QRectF> tiles;
    for (const QRectF& area : maskedAreas) {
        for (const QRectF& tile : key ? std::vector<QRectF>{area} : tilesOf(area, ratio))
            tiles.push_back(tile);
    }
    const bool keptShapes = std::exchange(keepsShapes_, keepsShapes_ && !key);
    for (const QRectF& tile : tiles) {
        std::optional<Offscreen> offscreen = offscreenFor(painter, tile, caches_);
        if (!offscreen)
            continue;
        const QTransform toTile = painter.worldTransform() * QTransform::fromTranslate(-offscreen->area.left(), -offscreen->area.top());
        QPainter inner(&offscreen->image);
        prepare(inner);
        inner.setWorldTransform(toTile);
        DrawnArea fresh;
        paintItems(inner, items, index + 1, QRectF(QPointF(0, 0), offscreen->area.size()), &fresh);
        std::vector<QRectF> parts;
        for (const QRectF& part : logicalPixels(QRegion(devicePixels(offscreen->area, ratio)).subtracted(inside), ratio))
            parts.push_back(part.translated(-offscreen->area.topLeft()));
        multiplyByCoverage(inner, offscreen->image, parts, toTile, caches_,
                           [&](QPainter& mask, QRectF) { mask.fillPath(outline, Qt::black); });
        inner.end();
        composite(painter, *offscreen);
        if (key)
            caches_.keepPicture(std::move(*key), offscreen->image.copy());
    }
    keepsShapes_ = keptShapes;
    if (drawn != nullptr)
        drawn->add(aligned, ratio);
    return content.close;
}

std::size_t QtPainter::paintLayer(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index, QRectF visibleArea,
                                  DrawnArea* drawn)
{
    const LayerItem& layer = std::get<LayerItem>(items[index]);
    Extent content = extents_->walk(index + 1);
    QRectF bounds = content.bounds;
    std::size_t close = content.close;
    std::optional<std::size_t> maskStart;
    if (layer.masked && close < items.size() && std::holds_alternative<MaskItem>(items[close])) {
        maskStart = close + 1;
        Extent mask = extents_->walk(close + 1);
        bounds &= mask.bounds;
        close = mask.close;
    }
    if (layer.opacity <= 0)
        return close;
    const QTransform& world = painter.worldTransform();
    const double scale = lengthScale(world);
    const double ratio = painter.device()->devicePixelRatioF();
    const double reach =
        layer.shadow ? (shadowReachInRadii * layer.shadow->radius + std::hypot(layer.shadow->x, layer.shadow->y)) * scale : 0;
    const QRectF whole = world.mapRect(bounds).adjusted(-reach, -reach, reach, reach);
    QRectF area = whole & visibleArea.adjusted(-reach, -reach, reach, reach);
    if (alignedToPixels(area, ratio).isEmpty())
        return close;
    // A shadowed layer the same as one painted before on the same pixel grid (the plate of every
    // card in a lane) is drawn from its pictures. Such a layer is painted whole, even where out of
    // view, so that its pictures serve wherever it comes to lie. So is a masked layer wholly in
    // view and no larger than a card's media (a text's faded edge in a card), which comes back in
    // every frame of its page; its content is its one picture, kept among the groups'.
    std::optional<GroupPictureKey> key;
    const QRectF aligned = alignedToPixels(whole, ratio);
    const QTransform toPicture = world * QTransform::fromTranslate(-aligned.left(), -aligned.top());
    if (layer.shadow) {
        key = groupPictureKey(items, index, std::min(close + 1, items.size()), {bounds.left(), bounds.top()}, toPicture, aligned, ratio,
                              keptLayerPixels);
        if (key)
            area = whole;
    } else if (maskStart && visibleArea.contains(whole)) {
        key = groupPictureKey(items, index, std::min(close + 1, items.size()), {bounds.left(), bounds.top()}, toPicture, aligned, ratio,
                              keptClipPixels);
    }
    if (drawn != nullptr)
        drawn->add(alignedToPixels(area, ratio), ratio);
    if (const LayerPicture* kept = key && layer.shadow ? caches_.layerPicture(*key) : nullptr) {
        compositeLayer(painter, layer, *kept, alignedToPixels(area, ratio));
        return close;
    }
    if (const QImage* content = key && !layer.shadow ? caches_.picture(*key) : nullptr) {
        compositeLayer(painter, layer, {*content, {}}, alignedToPixels(area, ratio));
        return close;
    }
    std::vector<QRectF> imaged{alignedToPixels(area, ratio)};
    if (const std::optional<QRectF> straight = paintedStraight(painter, layer, items, maskStart, close, imaged.front(), aligned)) {
        DrawnArea fresh;
        if (maskStart)
            paintItemsWithin(painter, items, index + 1, *straight, visibleArea, &fresh);
        else
            paintItems(painter, items, index + 1, visibleArea, &fresh);
        imaged = remainderOf(imaged.front(), *straight, ratio);
    }
    // A shadow is blurred from the whole layer around it, so a shadowed layer is never tiled.
    std::vector<QRectF> tiles;
    if (layer.shadow)
        tiles.push_back(area);
    else {
        for (const QRectF& part : imaged) {
            for (const QRectF& tile : tilesOf(part, ratio))
                tiles.push_back(tile);
        }
    }
    const bool keptShapes = std::exchange(keepsShapes_, keepsShapes_ && !key);
    for (const QRectF& tile : tiles) {
        std::optional<LayerPicture> painted = paintLayerPicture(painter, items, index, maskStart, close, tile);
        if (!painted)
            continue;
        compositeLayer(painter, layer, *painted, alignedToPixels(tile, ratio));
        if (key && layer.shadow)
            caches_.keepLayerPicture(std::move(*key), {painted->content.copy(), painted->shadow});
        else if (key)
            caches_.keepPicture(std::move(*key), painted->content.copy());
    }
    keepsShapes_ = keptShapes;
    return close;
}

std::optional<LayerPicture> QtPainter::paintLayerPicture(QPainter& painter, const std::vector<DisplayItem>& items, std::size_t index,
                                                         std::optional<std::size_t> maskStart, std::size_t close, QRectF area)
{
    const LayerItem& layer = std::get<LayerItem>(items[index]);
    std::optional<Offscreen> offscreen = offscreenFor(painter, area, caches_);
    if (!offscreen)
        return std::nullopt;
    const QTransform& world = painter.worldTransform();
    const double ratio = painter.device()->devicePixelRatioF();
    const QTransform toOffscreen = world * QTransform::fromTranslate(-offscreen->area.left(), -offscreen->area.top());
    QPainter inner(&offscreen->image);
    prepare(inner);
    inner.setWorldTransform(toOffscreen);
    DrawnArea fresh;
    paintItems(inner, items, index + 1, QRectF(QPointF(0, 0), offscreen->area.size()), &fresh);
    if (maskStart) {
        // Where the mask is wholly opaque (most of a faded edge's layer) it multiplies by one: only
        // the rest needs a mask image and a composition.
        const std::optional<QRectF> opaque = opaqueMaskArea(painter, items, *maskStart, close);
        const std::vector<QRectF> parts =
            opaque ? remainderOf(offscreen->area, *opaque & offscreen->area, ratio) : std::vector<QRectF>{offscreen->area};
        std::vector<QRectF> inLayer;
        for (const QRectF& part : parts)
            inLayer.push_back(part.translated(-offscreen->area.topLeft()));
        multiplyByCoverage(inner, offscreen->image, inLayer, toOffscreen, caches_,
                           [&](QPainter& mask, QRectF shown) { paintItems(mask, items, *maskStart, shown, nullptr); });
    }
    inner.end();
    if (layer.saturation != 1)
        saturate(offscreen->image, layer.saturation);
    LayerPicture picture{std::move(offscreen->image), {}};
    if (layer.shadow)
        picture.shadow = caches_.shadow(picture.content, layer.shadow->radius * lengthScale(world) * ratio, qtColor(layer.shadow->color));
    return picture;
}

void QtPainter::paintFill(QPainter& painter, const FillItem& fill, QRectF visibleArea)
{
    // A pattern of many rectangles (a checkerboard) rasterised as one path costs far more than
    // its rectangles filled one by one, which an opaque colour on whole pixels allows.
    const Color* color = std::get_if<Color>(&fill.paint);
    if (color != nullptr && color->alpha >= 1 && painter.opacity() >= 1 && fill.path.verbs().size() > 5) {
        if (const auto rectangles = wholePixelRectangles(fill.path, painter.worldTransform(), painter.device()->devicePixelRatioF())) {
            painter.save();
            painter.setWorldTransform(QTransform());
            const QColor qt = qtColor(*color);
            for (const QRectF& rectangle : *rectangles) {
                if (rectangle.intersects(visibleArea))
                    painter.fillRect(rectangle, qt);
            }
            painter.restore();
            return;
        }
    }
    const QPainterPath path = qtPath(fill.path);
    // A large shape of one colour of which only whole pixels show (a window's background, its
    // rounded corners out of view while a lane scrolls under the bars, or behind the few points a
    // typed letter changes) is filled there as a rectangle, in bands: each pixel is covered whole
    // either way. Drawn as itself it would be blended on the pool, or rasterised whole again for
    // each band, however little of it shows: a window's background cost a changed highlight of
    // a few points far more than the highlight did.
    const QTransform& world = painter.worldTransform();
    const double ratio = painter.device()->devicePixelRatioF();
    const QRectF reach = world.mapRect(path.controlPointRect());
    const QRectF shown = alignedToPixels(visibleArea & reach, ratio);
    if (color != nullptr && isAxisAligned(world) && reach.width() * reach.height() * ratio * ratio > bandedPixels
        && coversWhole(world.map(path), shown)) {
        painter.save();
        painter.setWorldTransform(QTransform());
        const QColor qt = qtColor(*color);
        drawInBands(
            painter, shown, wholePixelRectangleBandRows, [&] { painter.fillRect(shown, qt); }, true);
        painter.restore();
        return;
    }
    // A rectangle (a window's or a row's background, a faded edge's gradient) is banded however
    // large: its rasterising costs a span a row, as its blending does.
    const QBrush brush = qtBrush(fill.paint);
    const bool rectangle = asRectangle(fill.path).has_value();
    const int rows = !rectangle                                                                            ? fillBandRows
        : wholePixelRectangles(fill.path, painter.worldTransform(), painter.device()->devicePixelRatioF()) ? wholePixelRectangleBandRows
                                                                                                           : rectangleBandRows;
    drawInBands(
        painter, path.boundingRect(), rows, [&] { painter.fillPath(path, brush); }, rectangle);
}

void QtPainter::paintText(QPainter& painter, const TextItem& text)
{
    std::shared_ptr<const QtShapedLine> shaped = measurer_.shape(text.text, text.font, text.tracking);
    QPointF origin(text.origin.x, text.origin.y);
    auto drawRuns = [&](const Paint& paint) {
        painter.setPen(QPen(qtBrush(paint), 1));
        for (const QGlyphRun& run : shaped->runs)
            painter.drawGlyphRun(origin, run);
    };
    if (text.ranges.empty()) {
        drawRuns(text.paint);
        return;
    }
    // Painted ranges are drawn by clipping the whole line to each range's stretch of the line.
    QRectF band = qtRect(text.bounds()).adjusted(-text.font.size, -text.font.size, text.font.size, text.font.size);
    auto stretch = [&](const PaintedRange& range) {
        std::string_view line = text.text;
        double from = text.origin.x + measurer_.advance(line.substr(0, range.begin), text.font, text.tracking);
        double to = text.origin.x + measurer_.advance(line.substr(0, range.end), text.font, text.tracking);
        return QRectF(from, band.top(), to - from, band.height());
    };
    QPainterPath rest;
    rest.addRect(band);
    for (const PaintedRange& range : text.ranges) {
        QPainterPath covered;
        covered.addRect(stretch(range));
        rest = rest.subtracted(covered);
    }
    painter.save();
    painter.setClipPath(rest, Qt::IntersectClip);
    drawRuns(text.paint);
    painter.restore();
    for (const PaintedRange& range : text.ranges) {
        painter.save();
        painter.setClipRect(stretch(range), Qt::IntersectClip);
        drawRuns(range.paint);
        painter.restore();
    }
}

void QtPainter::paintSymbol(QPainter& painter, const SymbolItem& symbol)
{
    QRectF frame = qtRect(symbol.frame);
    if (symbol.glyph.isProductGlyph()) {
        const QTransform& world = painter.worldTransform();
        std::optional<Offscreen> coloured = offscreenFor(painter, world.mapRect(frame), caches_);
        if (!coloured)
            return;
        double ratio = painter.device()->devicePixelRatioF();
        QSize pixels(coloured->image.width(), coloured->image.height());
        QPainter inner(&coloured->image);
        prepare(inner);
        inner.setWorldTransform(world * QTransform::fromTranslate(-coloured->area.left(), -coloured->area.top()));
        inner.fillRect(frame, qtBrush(symbol.paint));
        inner.setWorldTransform(QTransform());
        inner.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        inner.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels) / ratio), caches_.productGlyph(pixels));
        inner.end();
        composite(painter, *coloured);
        return;
    }
    fillInBands(painter, toSymbolFrame(symbol).map(caches_.symbolOutline(symbol.glyph)), qtBrush(symbol.paint), outlineBandRows);
}

void QtPainter::paintImage(QPainter& painter, const ImageItem& image)
{
    QRectF frame = qtRect(image.frame);
    QRectF device = painter.worldTransform().mapRect(frame);
    double ratio = painter.device()->devicePixelRatioF();
    QSize pixels(std::max(1, static_cast<int>(std::lround(device.width() * ratio))),
                 std::max(1, static_cast<int>(std::lround(device.height() * ratio))));
    QImage scaled = caches_.image(image.image, pixels);
    if (!scaled.isNull())
        painter.drawImage(frame, scaled);
}

} // namespace tavlo::ui
