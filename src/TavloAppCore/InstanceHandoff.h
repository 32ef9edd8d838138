// Which of two copies of the application keeps the user's library when a copy starts while
// another runs.
//
// The older build gives way: a copy older than the running one tells the user and quits;
// otherwise (equal, newer, or either version unknown) it asks the running one to quit and takes
// over, so a copy of the same version replaces a running one that may be stuck. Versions compare
// numerically (compareVersions).
#pragma once

#include <optional>
#include <string>

namespace tavlo {

struct InstanceHandoff {
    enum class Decision {
        askRunningToQuit,
        quitThisInstance,
    };

    static Decision decide(const std::optional<std::string>& thisVersion, const std::optional<std::string>& runningVersion);
};

} // namespace tavlo
