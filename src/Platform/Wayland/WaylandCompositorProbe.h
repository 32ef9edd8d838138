// What a Wayland compositor offers a clipboard manager, read from its globals without binding
// anything: data control (with the primary selection from its second version), foreign toplevels
// and the virtual keyboard.
#pragma once

#include <string>
#include <vector>

namespace tavlo {

struct WaylandCompositorFeatures {
    bool reachable = false;
    bool dataControl = false;
    bool primarySelection = false;
    bool foreignToplevels = false;
    bool virtualKeyboard = false;

    // The protocols it lacks, by their interface names, in the order above.
    std::vector<std::string> missing() const;

    bool operator==(const WaylandCompositorFeatures&) const = default;
};

// Asks the compositor at `displayName` ($WAYLAND_DISPLAY when empty); never throws: an unreachable
// compositor reads as not reachable, offering nothing.
WaylandCompositorFeatures probeWaylandCompositor(const std::string& displayName = {});

} // namespace tavlo
