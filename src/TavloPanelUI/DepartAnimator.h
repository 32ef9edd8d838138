// The flight of a pasted clip's picture from its cell toward where it was pasted, in global screen
// points with y growing upward (windowing's coordinates).
//
// `path` is the curve: from the middle of the source rectangle to the middle of the destination,
// a quadratic Bézier curve whose control point lies 40 points from the midpoint of the two toward
// the middle of the bounds (the midpoint itself when the bounds' middle is closer than 0.5 points),
// so the curve bends toward the middle of the screen. No destination, or an empty or non-finite
// source, gives no path.
//
// `animate` flies the picture in a window of its own above every application (ui::FlightWindow),
// moved on the motion clock along the "depart" motion's curve: along the path, shrinking to 0.45,
// fully opaque for the first 60 % of the flight and fading out after. One flight window at a time:
// a new flight removes the previous window at once, and only the current flight's end removes its
// own. Without a motion clock (tests of the controller) flights are only recorded. An X11
// compositor cannot be told to keep a window out of screen captures, so the hides-from-capture flag
// changes nothing on this desktop. Main executor only.
#pragma once

#include "Platform/UI/Windows/FlightWindow.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Drawing/Image.h"

#include <memory>
#include <optional>

namespace tavlo {

namespace ui {
class FrameClock;
}

struct DepartPath {
    ui::Rect source;
    ui::Point end;
    ui::Point control;

    // The curve at t, clamped to 0...1; t = 0 is the middle of the source.
    ui::Point point(double t) const;
    bool operator==(const DepartPath&) const = default;
};

class DepartAnimator {
public:
    struct Flight {
        ui::Image image;
        DepartPath path;
        bool hidesFromCapture = false;
    };

    static constexpr double bend = 40;
    static constexpr double endScale = 0.45;
    // The share of the flight before the picture starts to fade.
    static constexpr double opaqueShare = 0.6;

    // Flights run on `clock`; none: they are only recorded.
    explicit DepartAnimator(std::shared_ptr<ui::FrameClock> clock = nullptr);
    ~DepartAnimator();
    DepartAnimator(const DepartAnimator&) = delete;
    DepartAnimator& operator=(const DepartAnimator&) = delete;

    static std::optional<DepartPath> path(const ui::Rect& source, const std::optional<ui::Rect>& destination, const ui::Rect& bounds);
    // The flight window's frame: the union of the source, the end and the control point, grown on
    // each side by 2 points plus half the source's width (horizontally) or height (vertically),
    // rounded out to whole points.
    static ui::Rect windowFrame(const DepartPath& path);
    // The picture at `progress` (0...1) of the flight, after the timing curve.
    static ui::FlightWindow::Appearance appearance(const DepartPath& path, double progress);

    void animate(ui::Image image, DepartPath path, bool hidesFromCapture);
    // The last flight asked for.
    const std::optional<Flight>& flight() const { return flight_; }
    // The window of the flight in progress.
    ui::FlightWindow* window() const;

private:
    struct Running;
    void tick(const std::shared_ptr<Running>& running);

    std::shared_ptr<ui::FrameClock> clock_;
    std::optional<Flight> flight_;
    std::shared_ptr<Running> running_;
};

} // namespace tavlo
