// Brings a running application to the front on a Wayland session and tells whether it got there
// in time: the compositor is asked through the foreign toplevels to activate the application's
// window, then the activated window is watched as AppActivator watches the X11 active window. A
// Wayland window tells no process, so the application is known by its identity.
#pragma once

#include "TavloSystem/AppActivating.h"

#include <memory>

namespace tavlo {

class ContinuousClock;
class WaylandFrontmostAppTracker;

class WaylandAppActivator final : public AppActivating {
public:
    WaylandAppActivator(std::shared_ptr<WaylandFrontmostAppTracker> tracker, ContinuousClock& clock);

    Task<bool> activate(RunningAppHandle app, Duration timeout) override;

private:
    std::shared_ptr<WaylandFrontmostAppTracker> tracker_;
    ContinuousClock& clock_;
};

} // namespace tavlo
