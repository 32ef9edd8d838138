// The dump of a display list: numbers in points with up to three decimals, colours as #RRGGBB
// with the alpha when it is not 1.
#include "Platform/UI/Drawing/DisplayList.h"

#include "Platform/UI/Overloaded.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace tavlo::ui {
namespace {

std::string number(double value)
{
    // Magnitudes that would round to zero are replaced by 0.0 first; otherwise -0.0001 would print
    // as "-0.000" and end up as "-0".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", std::abs(value) < 5e-4 ? 0.0 : value);
    std::string text = buffer;
    // Trimming relies on "%.3f" having written a decimal point, which stops it: 2.500 becomes
    // "2.5", while 100.000 becomes "100." and then "100". Without the point, the zeros of 100
    // itself would be eaten.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string point(Point point)
{
    return "(" + number(point.x) + ", " + number(point.y) + ")";
}

std::string rect(Rect rect)
{
    return "(" + number(rect.minX()) + ", " + number(rect.minY()) + ", " + number(rect.width()) + " × " + number(rect.height()) + ")";
}

std::string color(const Color& color)
{
    // Colours may carry channels outside 0...1, so they are clamped here to fit two hex digits:
    // 1.2 gives FF, and 0.5 gives 127.5, which rounds to 128 and prints as 80.
    auto channel = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", channel(color.red), channel(color.green), channel(color.blue));
    std::string text = buffer;
    if (color.alpha != 1)
        text += " at " + number(color.alpha);
    return text;
}

std::string stops(const std::vector<GradientStop>& stops)
{
    std::string text;
    // The text is still empty only before the first stop, so the separator goes between stops and
    // not in front of them.
    for (const GradientStop& stop : stops)
        text += (text.empty() ? "" : ", ") + color(stop.color) + " " + number(stop.location);
    return text;
}

std::string paint(const Paint& paint)
{
    if (const auto* plain = std::get_if<Color>(&paint))
        return color(*plain);
    if (const auto* linear = std::get_if<LinearPaint>(&paint))
        return "linear " + point(linear->start) + " to " + point(linear->end) + " [" + stops(linear->stops) + "]";
    // Reached once the two other kinds are ruled out. std::get throws on a mismatch, so a new kind
    // of paint needs its own branch above this line.
    const auto& angular = std::get<AngularPaint>(paint);
    return "angular at " + point(angular.center) + " from " + number(angular.startAngle) + " [" + stops(angular.stops) + "]";
}

std::string stroke(const StrokeStyle& style)
{
    // The names are looked up by the enumerators' numeric values, so both tables must keep the
    // order of their enums.
    static constexpr const char* caps[] = {"butt", "round", "square"};
    static constexpr const char* joins[] = {"miter", "round", "bevel"};
    std::string text = "width " + number(style.lineWidth) + ", " + caps[static_cast<int>(style.lineCap)] + " caps, "
        + joins[static_cast<int>(style.lineJoin)] + " joins";
    // A solid line leaves the dash out, its phase included. A dash of 4 and 2 at phase 0 adds ",
    // dash 4 2 from 0".
    if (!style.dash.empty()) {
        text += ", dash";
        for (double length : style.dash)
            text += " " + number(length);
        text += " from " + number(style.dashPhase);
    }
    return text;
}

// Rounded to a millionth of a point: one shape drawn at two places, its curves' control points
// computed from each place, comes out the same but for the last bits.
double snapped(double value)
{
    // The grid is a power of two, so scaling by it adds no rounding error of its own and a snapped
    // value stays the same when snapped again. For example, 0.1 becomes 104857.6, rounds to 104858
    // and comes back as about 0.10000038.
    constexpr double grid = 1 << 20;
    return std::round(value * grid) / grid;
}

Point moved(Point point, Point offset)
{
    // Snapping happens even at a zero offset, so a moved item can differ from its source in the
    // last bits. To compare two drawings, pass both through the move.
    return {snapped(point.x + offset.x), snapped(point.y + offset.y)};
}

Path moved(const Path& path, Point offset)
{
    Path result;
    const std::vector<Point>& points = path.points();
    // Points lie in one flat list without markers, so the index must advance by just what each
    // verb uses: one for a move or a line, three for a cubic, none for a close. A miscount would
    // shift the points of the verbs that follow.
    std::size_t index = 0;
    for (Path::Verb verb : path.verbs()) {
        switch (verb) {
        case Path::Verb::move:
            result.moveTo(moved(points[index++], offset));
            break;
        case Path::Verb::line:
            result.lineTo(moved(points[index++], offset));
            break;
        case Path::Verb::cubic:
            // The index is advanced afterwards, not inside the call, because C++ leaves the order
            // in which arguments are evaluated unspecified.
            result.cubicTo(moved(points[index], offset), moved(points[index + 1], offset), moved(points[index + 2], offset));
            index += 3;
            break;
        case Path::Verb::close:
            result.closeSubpath();
            break;
        }
    }
    return result;
}

Rect moved(Rect rect, Point offset)
{
    // Only the origin is snapped; the size is copied unchanged.
    return {moved(rect.origin, offset), rect.size};
}

Paint moved(const Paint& paint, Point offset)
{
    // Gradient positions are in the same coordinates as the shape, so they have to travel with it,
    // or the shape would slide across a gradient left behind. Stops and angles do not depend on
    // the place.
    return std::visit(Overloaded{
                          [](const Color& color) -> Paint { return color; },
                          [&](LinearPaint linear) -> Paint {
                              linear.start = moved(linear.start, offset);
                              linear.end = moved(linear.end, offset);
                              return linear;
                          },
                          [&](AngularPaint angular) -> Paint {
                              angular.center = moved(angular.center, offset);
                              return angular;
                          },
                      },
                      paint);
}

DisplayItem moved(const DisplayItem& item, Point offset)
{
    // Lambdas that take their item by value edit a copy and return it, leaving the source list
    // untouched. Layers, masks and ends reach the generic lambda and are copied as they are. A new
    // kind of item that has a position needs its own lambda, or it would silently stay in place.
    return std::visit(Overloaded{
                          [&](const FillItem& fill) -> DisplayItem {
                              return FillItem{moved(fill.path, offset), moved(fill.paint, offset)};
                          },
                          [&](const StrokeItem& stroke) -> DisplayItem {
                              return StrokeItem{moved(stroke.path, offset), moved(stroke.paint, offset), stroke.style};
                          },
                          [&](TextItem text) -> DisplayItem {
                              text.origin = moved(text.origin, offset);
                              text.paint = moved(text.paint, offset);
                              // Range paints can be gradients with positions of their own. The
                              // byte offsets refer to the text and stay valid.
                              for (PaintedRange& range : text.ranges)
                                  range.paint = moved(range.paint, offset);
                              return text;
                          },
                          [&](SymbolItem symbol) -> DisplayItem {
                              symbol.frame = moved(symbol.frame, offset);
                              symbol.paint = moved(symbol.paint, offset);
                              return symbol;
                          },
                          [&](ImageItem image) -> DisplayItem {
                              image.frame = moved(image.frame, offset);
                              return image;
                          },
                          [&](const ClipItem& clip) -> DisplayItem { return ClipItem{moved(clip.path, offset)}; },
                          [&](TransformItem transform) -> DisplayItem {
                              // The translation is applied after the matrix, so adding the offset
                              // here moves the result by just that much. With a scale of 2 and tx
                              // 10, x = 3 lands at 16; an offset of 5 makes it 21. Adding 5 to the
                              // content's x instead would move it by 10.
                              transform.transform.tx = snapped(transform.transform.tx + offset.x);
                              transform.transform.ty = snapped(transform.transform.ty + offset.y);
                              return transform;
                          },
                          [](const auto& other) -> DisplayItem { return other; },
                      },
                      item);
}

} // namespace

std::vector<DisplayItem> movedItems(const std::vector<DisplayItem>& items, std::size_t begin, std::size_t end, Point offset)
{
    std::vector<DisplayItem> result;
    // Needs `begin` <= `end` <= the number of items: the subtraction is unsigned and would wrap to
    // a huge size. An empty range gives an empty list.
    result.reserve(end - begin);
    // For each open group, whether it is a transform; inside one, items keep their coordinates.
    std::vector<bool> groups;
    int transformsOpen = 0;
    for (std::size_t index = begin; index < end; ++index) {
        const DisplayItem& item = items[index];
        // The count is read before this item changes it, so an outermost transform is itself moved
        // while its content is copied as is. In transform, fill, end, fill, the transform and the
        // last fill move and the first fill does not.
        result.push_back(transformsOpen == 0 ? moved(item, offset) : item);
        if (std::holds_alternative<ClipItem>(item) || std::holds_alternative<LayerItem>(item)
            || std::holds_alternative<TransformItem>(item)) {
            const bool transform = std::holds_alternative<TransformItem>(item);
            // An EndItem does not say what it closes, so the stack remembers it. The end of a clip
            // nested in a transform then leaves the count alone, and moving resumes only after the
            // outermost transform has closed.
            groups.push_back(transform);
            transformsOpen += transform ? 1 : 0;
        } else if (std::holds_alternative<EndItem>(item) && !groups.empty()) {
            // An end whose group opened before `begin` finds the stack empty; it is copied without
            // touching the count.
            transformsOpen -= groups.back() ? 1 : 0;
            groups.pop_back();
        }
    }
    return result;
}

std::string DisplayList::dump() const
{
    std::string text;
    int depth = 0;
    for (const DisplayItem& item : items) {
        // A mask closes the content's indentation here and opens its own after its line is
        // written. A top-level masked layer thus prints layer at depth 0, content at 1, mask at 0,
        // mask items at 1 and end at 0.
        if (std::holds_alternative<EndItem>(item) || std::holds_alternative<MaskItem>(item))
            --depth;
        // Unmatched ends can take the depth below zero. Without the clamp, the cast would turn
        // that into an enormous length and the string constructor would throw.
        text += std::string(static_cast<std::size_t>(2 * std::max(depth, 0)), ' ');
        text += std::visit(Overloaded{
                               [](const FillItem& fill) { return "fill " + rect(fill.path.bounds()) + " " + paint(fill.paint); },
                               [](const StrokeItem& line) {
                                   return "stroke " + rect(line.path.bounds()) + " " + paint(line.paint) + ", " + stroke(line.style);
                               },
                               [](const TextItem& line) {
                                   return "text \"" + line.text + "\" at " + point(line.origin) + " size " + number(line.font.size) + " "
                                       + paint(line.paint);
                               },
                               [](const SymbolItem& symbol) {
                                   return "symbol " + symbol.name + " " + rect(symbol.frame) + " " + paint(symbol.paint)
                                       + (symbol.mirrored ? " mirrored" : "");
                               },
                               [](const ImageItem& image) { return "image " + rect(image.frame); },
                               [](const ClipItem& clip) { return "clip " + rect(clip.path.bounds()); },
                               [](const TransformItem& transform) {
                                   const AffineTransform& t = transform.transform;
                                   return "transform [" + number(t.a) + " " + number(t.b) + " " + number(t.c) + " " + number(t.d) + " "
                                       + number(t.tx) + " " + number(t.ty) + "]";
                               },
                               [](const LayerItem& layer) {
                                   std::string text = "layer opacity " + number(layer.opacity);
                                   // Saturation, shadow and masking are printed only when they
                                   // depart from the defaults, so a plain layer's line shows just
                                   // its opacity.
                                   if (layer.saturation != 1)
                                       text += ", saturation " + number(layer.saturation);
                                   if (layer.shadow)
                                       text += ", shadow " + color(layer.shadow->color) + " radius " + number(layer.shadow->radius)
                                           + " offset " + point({layer.shadow->x, layer.shadow->y});
                                   return text + (layer.masked ? ", masked" : "");
                               },
                               [](const MaskItem&) { return std::string("mask"); },
                               [](const EndItem&) { return std::string("end"); },
                           },
                           item);
        text += '\n';
        if (std::holds_alternative<ClipItem>(item) || std::holds_alternative<TransformItem>(item) || std::holds_alternative<LayerItem>(item)
            || std::holds_alternative<MaskItem>(item))
            ++depth;
    }
    return text;
}

} // namespace tavlo::ui
