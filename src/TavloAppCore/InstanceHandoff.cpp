/*
 * Picks which of two copies stays from their optional version texts alone.
 */
#include "TavloAppCore/InstanceHandoff.h"

#include "TavloAppCore/VersionOrder.h"

namespace tavlo {

InstanceHandoff::Decision InstanceHandoff::decide(const std::optional<std::string>& thisVersion,
                                                  const std::optional<std::string>& runningVersion)
{
    if (!thisVersion || !runningVersion)
        return Decision::askRunningToQuit;
    // With 1.4.2 starting while 1.5.0 runs the result is negative; equal versions give zero and
    // fall through.
    if (compareVersions(*thisVersion, *runningVersion) < 0)
        return Decision::quitThisInstance;
    return Decision::askRunningToQuit;
}

} // namespace tavlo
