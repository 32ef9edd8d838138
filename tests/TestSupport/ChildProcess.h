// Starting the servers a test runs beside it (a bus, an X server) so that none outlives the test,
// however it ends: a crashed or killed test left its servers running, and enough of them took
// every X display number the next compositor's XWayland looks for.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tavlo::testing {

// The path of the program `name` on PATH, or `name` itself when it holds a slash; throws naming the
// missing program.
std::string resolveProgram(const std::string& name);

// Fork and exec with the given descriptors as standard input, output and error (-1 keeps the
// parent's) and `extraDescriptor` as descriptor 3. Only async-signal-safe calls run in the child;
// the child dies with the thread that started it. Each child leads a process group of its own, so
// stopping the group also stops what it started (the accessibility bus launcher's own bus daemon
// outlived the launcher otherwise).
pid_t spawnChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int input, int output, int error,
                 int extraDescriptor = -1);

} // namespace tavlo::testing
