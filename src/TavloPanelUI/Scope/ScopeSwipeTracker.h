// The state of one swipe over the scope bar and its steps: a gesture is recognised as horizontal
// once its horizontal travel exceeds 4 points and 1.5 times its vertical travel (both summed from
// the gesture's start), and changes the scope once, when that travel first reaches 40 points.
// `dx` is the horizontal delta with the finger's direction (the device's delta, negated unless
// the device inverts it); `dy` the vertical delta's magnitude.
#pragma once

#include <optional>

namespace tavlo {

struct ScopeSwipeTracker {
    static constexpr double recognitionDistance = 4;
    static constexpr double dominance = 1.5;
    static constexpr double firingDistance = 40;

    double travel = 0;
    double vertical = 0;
    bool fired = false;
    bool isHorizontal = false;

    // What a step asks of the scope bar: whether the event is consumed, and the direction of a
    // scope change when the step fires one (true: forward).
    struct Step {
        bool consumed = false;
        std::optional<bool> forward;
    };

    Step begin(double dx, double dy, bool rightToLeft);
    Step change(double dx, double dy, bool rightToLeft);
    // The answer for the ended event; resets the tracker.
    bool end();
    bool momentum() const { return fired || isHorizontal; }

private:
    Step recognise(bool rightToLeft);
    Step fire(bool rightToLeft);
};

} // namespace tavlo
