/*
 * Picks the monitor that shares the most area with a rectangle and gives its name, or nothing when
 * no monitor overlaps it or the chosen one has an empty name.
 */
#include "TavloSystem/DisplayNames.h"

#include <algorithm>

namespace tavlo {
namespace {

// The displays one question considers at most.
constexpr std::size_t maximumDisplays = 16;

double sharedArea(const DesktopRect& bounds, const ScreenRect& rect)
{
    // The overlap runs from the larger left edge to the smaller right edge: spans 0 to 1920 and
    // 1900 to 2000 share 20. Disjoint spans come out negative, and both signs are tested because
    // two negatives would multiply to a positive area.
    const double width = std::min(bounds.x + bounds.width, rect.x + rect.width) - std::max(bounds.x, rect.x);
    const double height = std::min(bounds.y + bounds.height, rect.y + rect.height) - std::max(bounds.y, rect.y);
    return width > 0 && height > 0 ? width * height : 0;
}

} // namespace

DisplayNames::DisplayNames(MonitorSource monitors) : monitors_(std::move(monitors))
{
}

std::optional<DesktopMonitor> DisplayNames::monitorOf(const std::vector<DesktopMonitor>& monitors, const ScreenRect& rect)
{
    if (rect.width <= 0 || rect.height <= 0)
        return std::nullopt;
    std::optional<DesktopMonitor> chosen;
    double chosenArea = 0;
    std::size_t considered = 0;
    for (const DesktopMonitor& monitor : monitors) {
        const double area = sharedArea(monitor.bounds, rect);
        if (area <= 0)
            continue;
        // Only overlapping monitors count towards the limit; the seventeenth ends the search.
        if (++considered > maximumDisplays)
            break;
        if (!chosen || area > chosenArea) {
            chosen = monitor;
            chosenArea = area;
        }
    }
    return chosen;
}

std::optional<std::string> DisplayNames::nameOf(const ScreenRect& rect) const
{
    const auto monitor = monitorOf(monitors_(), rect);
    if (!monitor || monitor->name.empty())
        return std::nullopt;
    return monitor->name;
}

} // namespace tavlo
