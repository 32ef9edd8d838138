// The flight of a pasted clip's picture from its cell toward where it was pasted, in global screen
// points with y growing upward (windowing's coordinates).
//
// `path` is the curve: from the middle of the source rectangle to the middle of the destination,
// a quadratic Bézier curve whose control point lies 40 points from the midpoint of the two toward
// the middle of the bounds (the midpoint itself when the bounds' middle is closer than 0.5 points),
// so the curve bends toward the middle of the screen. No destination, or an empty or non-finite
// source, gives no path.
//
// `animate` records the flight it is asked for. The window that flies the picture comes with the
// panel's motion views; an X11 compositor cannot be told to keep a window out of screen captures,
// so the hides-from-capture flag will change nothing on this desktop. Main executor only.
#pragma once

#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"

#include <optional>

namespace tavlo {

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

    static std::optional<DepartPath> path(const ui::Rect& source, const std::optional<ui::Rect>& destination,
                                          const ui::Rect& bounds);
    void animate(ui::Image image, DepartPath path, bool hidesFromCapture);
    // The last flight asked for.
    const std::optional<Flight>& flight() const { return flight_; }

private:
    std::optional<Flight> flight_;
};

} // namespace tavlo
