// A view made anew from the time on the tree's frame clock (seconds) on a schedule: every frame
// (a countdown drawn continuously) or at each multiple of a period (a label that changes each
// second). It keeps the frame clock ticking while it is shown; without a clock it shows time 0.
#pragma once

#include "Platform/UI/View.h"

#include <functional>

namespace tavlo::ui {

struct TimelineSchedule {
    // Seconds between evaluations; 0 evaluates at every frame.
    double period = 0;

    static TimelineSchedule everyFrame() { return {}; }
    static TimelineSchedule periodic(double seconds) { return {seconds}; }
};

View TimelineView(TimelineSchedule schedule, std::function<View(double now)> content);

} // namespace tavlo::ui
