// A private Wayland session for one test: headless sway (wlroots' headless backend and pixman
// renderer, no GPU, no input devices) with XWayland started at once (WaylandDesktop.h says who runs
// it and how the test's programs reach it).
#pragma once

#include "TestSupport/WaylandDesktop.h"

#include <string>
#include <vector>

namespace tavlo::testing {

class SwayServer final : public WaylandDesktop {
public:
    // Starts sway with `configuration` appended to the few lines every session needs, and waits
    // until both the compositor and XWayland answer; throws when either does not start.
    explicit SwayServer(const std::string& configuration = {});

    // swaymsg against this sway, with the arguments given ("-t", "get_tree").
    ProcessResult swaymsg(const std::vector<std::string>& arguments) const;
    // sway's IPC socket, which sway's session tells its programs in SWAYSOCK.
    std::string ipcSocket() const;
    // Adds lines to the configuration, as a user editing it does; sway reads them at its next
    // reload.
    void addToConfiguration(const std::string& lines) const;
};

} // namespace tavlo::testing
