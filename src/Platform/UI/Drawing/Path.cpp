// Building paths, their bounds and transforms, and trimming by length. Curves are measured by
// chords through a fixed number of points, which is exact to a small fraction of a point for the
// curves of views (arcs, corners) and cheap enough to trim every frame.
#include "Platform/UI/Drawing/Path.h"

#include "Platform/UI/Drawing/ContinuousCorners.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavlo::ui {
namespace {

// Handle length of a cubic quarter ellipse, per unit radius.
constexpr double ellipseKappa = 0.5522847498307936;
// Measuring and `contains` step through a cubic by this same count, so hit tests follow the chords
// that lengths are taken from; a higher count slows both.
constexpr int chordsPerCubic = 24;

Point lerp(Point from, Point to, double t)
{
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

double distance(Point from, Point to)
{
    return std::hypot(to.x - from.x, to.y - from.y);
}

// One drawn stretch of a path: a line (only `points[0]` and `points[3]` used) or a cubic.
struct Segment {
    bool isCubic = false;
    std::array<Point, 4> points{};
    // Set on the first segment after a move or a close; `trimmed` lifts its pen there, so pieces
    // of two subpaths are never joined by a line.
    bool startsSubpath = false;
    // Cumulative chord lengths at parameters k / chordsPerCubic, for cubics.
    std::array<double, chordsPerCubic + 1> lengths{};
    double length = 0;

    Point at(double t) const
    {
        if (!isCubic)
            return lerp(points[0], points[3], t);
        // De Casteljau's construction: three rounds of interpolation between neighbouring control
        // points end in the curve's point at t.
        Point a = lerp(points[0], points[1], t), b = lerp(points[1], points[2], t), c = lerp(points[2], points[3], t);
        Point d = lerp(a, b, t), e = lerp(b, c, t);
        return lerp(d, e, t);
    }

    // Has to run before `length` or `parameterAt` means anything. `segmentsOf` does it for each
    // segment it returns; `contains` only evaluates its curves and leaves them unmeasured.
    void measure()
    {
        if (!isCubic) {
            length = distance(points[0], points[3]);
            return;
        }
        Point previous = points[0];
        for (int step = 1; step <= chordsPerCubic; ++step) {
            Point next = at(static_cast<double>(step) / chordsPerCubic);
            // `lengths[0]` stays 0 and each entry adds a distance, so the table never decreases,
            // which the binary search in `parameterAt` relies on.
            lengths[step] = lengths[step - 1] + distance(previous, next);
            previous = next;
        }
        length = lengths[chordsPerCubic];
    }

    // The parameter at which `along` of the segment's length is behind.
    double parameterAt(double along) const
    {
        // A line drawn to its own start has no length to divide by.
        if (length <= 0)
            return 0;
        if (!isCubic)
            return std::clamp(along / length, 0.0, 1.0);
        auto upper = std::lower_bound(lengths.begin(), lengths.end(), along);
        if (upper == lengths.begin())
            return 0;
        // Rounding in the caller's subtraction can put `along` just past the last entry; that
        // means the end of the curve.
        if (upper == lengths.end())
            return 1;
        auto index = static_cast<double>(upper - lengths.begin());
        double below = *(upper - 1);
        double span = *upper - below;
        double fraction = span > 0 ? (along - below) / span : 0;
        // Linear between two table entries: a length halfway between entries 6 and 7 has index 7
        // and fraction 0.5, which gives 6.5 / 24, about 0.27.
        return (index - 1 + fraction) / chordsPerCubic;
    }

    // The cubic's control points between parameters t0 and t1 (de Casteljau twice).
    std::array<Point, 4> cubicBetween(double t0, double t1) const
    {
        auto splitBefore = [](const std::array<Point, 4>& p, double t) {
            Point a = lerp(p[0], p[1], t), b = lerp(p[1], p[2], t), c = lerp(p[2], p[3], t);
            Point d = lerp(a, b, t), e = lerp(b, c, t);
            return std::array<Point, 4>{p[0], a, d, lerp(d, e, t)};
        };
        auto splitAfter = [](const std::array<Point, 4>& p, double t) {
            Point a = lerp(p[0], p[1], t), b = lerp(p[1], p[2], t), c = lerp(p[2], p[3], t);
            Point d = lerp(a, b, t), e = lerp(b, c, t);
            return std::array<Point, 4>{lerp(d, e, t), e, c, p[3]};
        };
        std::array<Point, 4> head = splitBefore(points, t1);
        // The first cut leaves the curve from 0 to t1, in which the old t0 lies at t0 / t1: for
        // 0.25 to 0.5 the second cut is made at 0.5. With t1 at 0 that quotient has no value, so
        // the head is returned as it is.
        return t1 > 0 ? splitAfter(head, t0 / t1) : head;
    }
};

// Replays the verbs with a pen to give the drawn stretches in order, each measured. A move yields
// no segment, so the lengths add up to what is drawn and gaps between subpaths count nothing.
std::vector<Segment> segmentsOf(const std::vector<Path::Verb>& verbs, const std::vector<Point>& points)
{
    std::vector<Segment> segments;
    std::size_t index = 0;
    Point subpathStart;
    Point current;
    bool subpathOpen = false;
    bool nextStartsSubpath = true;
    for (Path::Verb verb : verbs) {
        switch (verb) {
        case Path::Verb::move:
            subpathStart = current = points[index++];
            subpathOpen = true;
            nextStartsSubpath = true;
            break;
        case Path::Verb::line: {
            Segment segment{.points = {current, current, points[index], points[index]}, .startsSubpath = nextStartsSubpath};
            segments.push_back(segment);
            current = points[index++];
            nextStartsSubpath = false;
            break;
        }
        case Path::Verb::cubic: {
            Segment segment{.isCubic = true,
                            .points = {current, points[index], points[index + 1], points[index + 2]},
                            .startsSubpath = nextStartsSubpath};
            segments.push_back(segment);
            current = points[index + 2];
            index += 3;
            nextStartsSubpath = false;
            break;
        }
        case Path::Verb::close:
            // The closing line is a segment only where the pen is away from the start: it is a
            // rectangle's fourth side, while an ellipse already ends where it began.
            if (subpathOpen && current != subpathStart) {
                segments.push_back(Segment{.points = {current, current, subpathStart, subpathStart}, .startsSubpath = nextStartsSubpath});
            }
            current = subpathStart;
            // The pen is back at the start, and a line that follows without a move begins a new
            // subpath there.
            nextStartsSubpath = true;
            break;
        }
    }
    for (Segment& segment : segments)
        segment.measure();
    return segments;
}

// How the edge from `from` to `to` winds around `point`: +1 crossing the ray to the right of the
// point upwards, -1 downwards, 0 not at all.
int windingOfEdge(Point from, Point to, Point point)
{
    // Twice the signed area of the triangle the three points make; its sign tells the point's side
    // of the edge. For the point (1, 1), the edge from (2, 0) to (2, 2) gives 2 and counts +1;
    // reversed, it gives -2 and counts -1.
    double side = (to.x - from.x) * (point.y - from.y) - (point.x - from.x) * (to.y - from.y);
    // One end is compared with <= and the other strictly, so a corner level with the point is not
    // counted for both edges that meet there, and a horizontal edge counts nothing.
    if (from.y <= point.y)
        return (to.y > point.y && side > 0) ? 1 : 0;
    return (to.y <= point.y && side < 0) ? -1 : 0;
}

} // namespace

void Path::moveTo(Point point)
{
    verbs_.push_back(Verb::move);
    points_.push_back(point);
}

void Path::lineTo(Point point)
{
    // Keeps the rule that a path's first verb is a move; here the line itself then has no length.
    if (verbs_.empty())
        moveTo(point);
    verbs_.push_back(Verb::line);
    points_.push_back(point);
}

void Path::cubicTo(Point control1, Point control2, Point end)
{
    // With no pen position yet, the curve starts at its own first control point.
    if (verbs_.empty())
        moveTo(control1);
    verbs_.push_back(Verb::cubic);
    points_.insert(points_.end(), {control1, control2, end});
}

void Path::closeSubpath()
{
    // Nothing to close on an empty path, and a second close in a row would add a verb that draws
    // nothing yet makes equal outlines compare unequal.
    if (!verbs_.empty() && verbs_.back() != Verb::close)
        verbs_.push_back(Verb::close);
}

// The painter's `asRectangle` knows a rectangle by exactly this sequence of a move, three lines
// and a close; another sequence would send rectangular clips and fills down its slower general
// way.
void Path::addRect(Rect rect)
{
    moveTo({rect.minX(), rect.minY()});
    lineTo({rect.maxX(), rect.minY()});
    lineTo({rect.maxX(), rect.maxY()});
    lineTo({rect.minX(), rect.maxY()});
    closeSubpath();
}

void Path::addEllipse(Rect rect)
{
    double rx = rect.width() / 2;
    double ry = rect.height() / 2;
    double cx = rect.minX() + rx;
    double cy = rect.minY() + ry;
    double kx = rx * ellipseKappa;
    double ky = ry * ellipseKappa;
    moveTo({cx + rx, cy});
    cubicTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    cubicTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    cubicTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    cubicTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    closeSubpath();
}

void Path::addRoundedRect(Rect rect, double radius)
{
    appendContinuousRoundedRect(*this, rect, radius);
}

Rect Path::bounds() const
{
    if (points_.empty())
        return {};
    // Starting from infinities lets the first point set all four sides.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (Point point : points_) {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

bool Path::contains(Point point) const
{
    int winding = 0;
    std::size_t index = 0;
    Point subpathStart;
    Point current;
    auto edge = [&](Point to) {
        winding += windingOfEdge(current, to, point);
        current = to;
    };
    for (Verb verb : verbs_) {
        switch (verb) {
        case Verb::move:
            // A fill closes each subpath, so one left open gets its closing edge before the pen
            // jumps.
            edge(subpathStart);
            subpathStart = current = points_[index++];
            break;
        case Verb::line:
            edge(points_[index++]);
            break;
        case Verb::cubic: {
            // The curve copies `current` here, before `edge` begins to move it along the chords.
            Segment curve{.isCubic = true, .points = {current, points_[index], points_[index + 1], points_[index + 2]}};
            for (int step = 1; step <= chordsPerCubic; ++step)
                edge(curve.at(static_cast<double>(step) / chordsPerCubic));
            index += 3;
            break;
        }
        case Verb::close:
            edge(subpathStart);
            break;
        }
    }
    // Closes a last subpath left open; after a close the pen is already there and the edge adds
    // nothing.
    edge(subpathStart);
    return winding != 0;
}

// An affine map of a cubic's control points gives the mapped cubic, so the verbs stay as they are.
Path Path::transformed(const AffineTransform& transform) const
{
    Path path = *this;
    for (Point& point : path.points_)
        point = transform.apply(point);
    return path;
}

Path Path::trimmed(double from, double to) const
{
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    // The whole outline is returned with its closes; a trimmed one has none, so its ends take caps
    // when stroked.
    if (from <= 0 && to >= 1)
        return *this;
    Path trimmed;
    // Written as a negation so that a fraction that is not a number also gives an empty path.
    if (!(to > from))
        return trimmed;
    std::vector<Segment> segments = segmentsOf(verbs_, points_);
    double total = 0;
    for (const Segment& segment : segments)
        total += segment.length;
    // A rectangle 30 by 10 at the origin has length 80, so 0.25 to 0.5 keeps 20 to 40: a move to
    // (20, 0), a line to (30, 0) and one to (30, 10).
    double start = from * total;
    double end = to * total;

    double before = 0;
    bool drawing = false;
    for (const Segment& segment : segments) {
        double segmentStart = before;
        double segmentEnd = before + segment.length;
        before = segmentEnd;
        if (segment.startsSubpath)
            drawing = false;
        double keptStart = std::max(start, segmentStart);
        double keptEnd = std::min(end, segmentEnd);
        // Passes over segments outside the range and those of no length.
        if (keptEnd <= keptStart)
            continue;
        double t0 = segment.parameterAt(keptStart - segmentStart);
        double t1 = segment.parameterAt(keptEnd - segmentStart);
        if (!drawing) {
            trimmed.moveTo(segment.at(t0));
            drawing = true;
        }
        if (segment.isCubic) {
            // `kept[0]` is where the pen already stands, so only the other three points are
            // appended.
            std::array<Point, 4> kept = segment.cubicBetween(t0, t1);
            trimmed.cubicTo(kept[1], kept[2], kept[3]);
        } else {
            trimmed.lineTo(segment.at(t1));
        }
    }
    return trimmed;
}

} // namespace tavlo::ui
