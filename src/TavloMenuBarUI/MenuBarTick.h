// When the tray icon pulses. The tick detector compares successive readings of the application: a
// clip newer than any before, while the panel is not shown and the user chose the tray tick as
// capture feedback, ticks; so does a pause that ended by itself, whatever the feedback. A resume
// the user asked for from the tray item never ticks. The gate lets one pulse start per 0.4 s and
// drops the others. A pulse is its keyframes and the span that shows the signal colour.
#pragma once

#include <optional>
#include <vector>

namespace tavlo {

struct MenuBarTickSnapshot {
    std::optional<double> newestClipCreatedAt; // seconds since 1970
    bool isPaused = false;
    bool isPanelVisible = false;
    bool ticksOnCapture = false;

    bool operator==(const MenuBarTickSnapshot&) const = default;
};

struct MenuBarTickDetector {
    std::optional<MenuBarTickSnapshot> last;
    bool resumeRequestedByUser = false;

    // True when the icon should tick. The first snapshot never does.
    bool observe(const MenuBarTickSnapshot& snapshot);
};

struct MenuBarPulseGate {
    static constexpr double minimumInterval = 0.4;
    std::optional<double> lastStart; // seconds

    // Records the start and answers true, unless the last start was less than 0.4 s before.
    bool shouldStart(double time);
};

struct MenuBarPulse {
    struct Keyframe {
        double time; // seconds from the start
        double offsetY; // points; negative lifts the glyph
        double rotation; // degrees; negative turns counter-clockwise
        bool operator==(const Keyframe&) const = default;
    };
    static constexpr double duration = 0.2;

    std::vector<Keyframe> keyframes;
    double signalFrom = 0; // seconds from the start during which the glyph wears the signal colour
    double signalTo = 0;

    bool operator==(const MenuBarPulse&) const = default;

    static const MenuBarPulse& standard();
    static const MenuBarPulse& reducedMotion();

    // The two sleeps of the colour swap: until it starts, then how long it lasts, each truncated
    // to whole milliseconds (50 and 99 for the standard pulse, 0 and 200 under reduced motion).
    long long swapDelayMilliseconds() const;
    long long swapLengthMilliseconds() const;
    // The glyph's lift and tilt at a moment of the pulse, eased between the keyframes.
    Keyframe transformAt(double time) const;
};

} // namespace tavlo
