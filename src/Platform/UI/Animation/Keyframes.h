// Values a view runs through itself (a shake), evenly spaced over a total duration and joined by
// straight lines: with values 0, −4, 4 over 0.3 s the value is 0 at the start, −4 at 0.15 s and 4
// from 0.3 s on. The view that owns them reads the value at its own time (a TimelineView or a
// state it animates).
#pragma once

#include <vector>

namespace tavlo::ui {

struct Keyframes {
    std::vector<double> values;
    double duration = 0;

    // The value `elapsed` seconds after the start; 0 without values.
    double value(double elapsed) const;

    bool operator==(const Keyframes&) const = default;
};

} // namespace tavlo::ui
