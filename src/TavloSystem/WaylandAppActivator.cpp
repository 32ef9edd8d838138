#include "TavloSystem/WaylandAppActivator.h"

#include "TavloSystem/AppActivator.h"
#include "TavloSystem/WaylandFrontmostAppTracker.h"

namespace tavlo {

WaylandAppActivator::WaylandAppActivator(std::shared_ptr<WaylandFrontmostAppTracker> tracker, ContinuousClock& clock)
    : tracker_(std::move(tracker)), clock_(clock)
{
}

// AppActivator's request-and-watch loop over one application's identity: in its environment the
// process identifier 0 stands for the target, the only application it is asked about.
Task<bool> WaylandAppActivator::activate(RunningAppHandle app, Duration timeout)
{
    const AppIdentity target = app.identity;
    AppActivator::Environment environment;
    environment.frontmostPID = [tracker = tracker_, target]() -> std::optional<std::int32_t> {
        if (tracker->frontmostNow() == target)
            return 0;
        return std::nullopt;
    };
    environment.isRunning = [tracker = tracker_, target](std::int32_t) { return tracker->hasWindow(target); };
    environment.requestActivation = [tracker = tracker_, target](std::int32_t) { return tracker->requestActivation(target); };
    environment.clock = &clock_;
    AppActivator activator(std::move(environment));
    // Named, not temporaries of the awaited call: the compiler destroys such temporaries twice.
    RunningAppHandle handle{0, target};
    Task<bool> activation = activator.activate(std::move(handle), timeout);
    const bool activated = co_await activation;
    co_return activated;
}

} // namespace tavlo
