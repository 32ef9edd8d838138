// A development aid that finds text the layout cuts short.
//
// - In the view tree: `probingTruncation(view, probe)` draws every text below through a
//   TruncationProbeRenderer, which records each truncated text (the size of the union of its
//   lines' typographic bounds, and its line count) and, when the probe `highlights`, paints a red
//   mark under it. Text marked `truncatesByDesign` (long names in lists, sample clips) is drawn
//   through a pass-through renderer while a probe runs and never recorded, so a probe reports only
//   unexpected truncation.
// - In hosted Qt widgets: `truncatedControls` lists every control whose content is wider than its
//   frame, as "QPushButton \"Title\" needs 120 pt, has 80 pt".
//
// Findings accumulate across drawing passes until `reset`; every access takes the probe's lock, so
// text may be drawn and findings read on different threads. Nothing in the product runs a probe.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Windows/HostedWidgetRecord.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QWidget;

namespace tavlo {

class TruncationProbe {
public:
    struct Finding {
        ui::Size size;
        std::size_t lines = 0;

        // "truncated text 212×34 pt, 2 line(s)", the size in whole points.
        std::string description() const;
        bool operator==(const Finding&) const = default;
    };

    explicit TruncationProbe(bool highlights) : highlights_(highlights) { }

    bool highlights() const { return highlights_; }
    std::vector<Finding> findings() const;
    void reset();
    void record(Finding finding);

    // One line per control that is shown, has a frame, has a content width and needs more than
    // half a point beyond its frame; hidden containers are searched too.
    static std::vector<std::string> truncatedControls(const std::vector<ui::HostedWidgetRecord>& controls);
    // The same for the hosted widgets of a window (main thread only).
    static std::vector<std::string> truncatedControls(const QWidget& window);

private:
    mutable std::mutex mutex_;
    std::vector<Finding> found_;
    const bool highlights_;
};

} // namespace tavlo
