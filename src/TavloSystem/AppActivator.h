// Brings a running application to the front and tells whether it really got there in time.
//
// The request goes to the window manager; then the active window is checked every poll interval
// until it belongs to the target, the target quits, or the time-out runs out. The waiting sleeps
// on the continuous clock in the caller's task, so nothing blocks meanwhile, and a cancelled wait
// answers false at once.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/AppActivating.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class DesktopApplications;

class AppActivator final : public AppActivating {
public:
    struct Environment {
        std::function<std::optional<std::int32_t>()> frontmostPID;
        std::function<bool(std::int32_t)> isRunning;
        std::function<bool(std::int32_t)> requestActivation;
        Duration pollInterval = Duration::milliseconds(5);
        ContinuousClock* clock = nullptr; // now and sleeping
    };

    // The live desktop: the window manager of $DISPLAY and the system's continuous clock.
    AppActivator();
    explicit AppActivator(std::shared_ptr<DesktopApplications> applications);
    explicit AppActivator(Environment environment);

    Task<bool> activate(RunningAppHandle app, Duration timeout) override;

    static Environment liveEnvironment(std::shared_ptr<DesktopApplications> applications);

private:
    Environment environment_;
    Logger logger_;
};

} // namespace tavlo
