// The name of the screen that shows most of a rectangle.
//
// Screens are the RandR monitors of the X server, read afresh at each question (one round trip),
// so a screen plugged in or renamed is known at once. A monitor without a name is never named.
#pragma once

#include "Platform/Desktop/X11Desktop.h"
#include "TavloSystem/ScreenRect.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class DisplayNames {
public:
    using MonitorSource = std::function<std::vector<DesktopMonitor>()>;

    explicit DisplayNames(MonitorSource monitors);

    std::optional<std::string> nameOf(const ScreenRect& rect) const;

    // The monitor with the largest share of the rectangle; on equal shares the one listed first.
    // None for an empty rectangle or one that no monitor shows.
    static std::optional<DesktopMonitor> monitorOf(const std::vector<DesktopMonitor>& monitors, const ScreenRect& rect);

private:
    MonitorSource monitors_;
};

} // namespace tavlo
