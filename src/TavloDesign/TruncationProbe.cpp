// Findings under the lock, and the audit of hosted controls.
#include "TavloDesign/TruncationProbe.h"

#include <cmath>
#include <string>

namespace tavlo {
namespace {

// `llround` rounds halves away from zero, so 12.5 points reads as "13".
std::string wholePoints(double points)
{
    return std::to_string(std::llround(points));
}

} // namespace

std::string TruncationProbe::Finding::description() const
{
    return "truncated text " + wholePoints(size.width) + "×" + wholePoints(size.height) + " pt, " + std::to_string(lines) + " line(s)";
}

std::vector<TruncationProbe::Finding> TruncationProbe::findings() const
{
    // The copy is made while the lock is held, so later calls to `record` or `reset` do not affect
    // the caller's list.
    std::lock_guard lock(mutex_);
    return found_;
}

void TruncationProbe::reset()
{
    std::lock_guard lock(mutex_);
    found_.clear();
}

void TruncationProbe::record(Finding finding)
{
    std::lock_guard lock(mutex_);
    found_.push_back(finding);
}

std::vector<std::string> TruncationProbe::truncatedControls(const std::vector<ui::HostedWidgetRecord>& controls)
{
    std::vector<std::string> lines;
    for (const ui::HostedWidgetRecord& control : controls) {
        // The negated comparisons also skip widths that are not numbers. An overrun of up to half
        // a point is tolerated: in a frame of 100 points a control that needs 100.5 passes, while
        // one that needs 100.6 is reported as "needs 101 pt, has 100 pt".
        if (control.isHidden || !(control.frameWidth > 0) || !control.intrinsicWidth
            || !(*control.intrinsicWidth > control.frameWidth + 0.5))
            continue;
        lines.push_back(control.className + " \"" + control.text + "\" needs " + wholePoints(*control.intrinsicWidth) + " pt, has "
                        + wholePoints(control.frameWidth) + " pt");
    }
    return lines;
}

std::vector<std::string> TruncationProbe::truncatedControls(const QWidget& window)
{
    // Gathers the records from the live window and leaves the judging to the overload above, which
    // needs no widgets.
    return truncatedControls(ui::hostedWidgetRecords(window));
}

} // namespace tavlo
