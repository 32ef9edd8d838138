// A process told apart from any later one that happens to get its number: its process id with
// the time it started, both read from /proc.
//
// A process id alone is reused once its process is gone; with the start time (in clock ticks
// since boot) the pair names one process for the life of the machine. A process that has ended
// but is not yet reaped (a zombie) no longer runs.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace tavlo {

struct ProcessIdentity {
    pid_t pid = 0;
    std::uint64_t startTicks = 0;

    // The process with that id when it runs; none when there is none, it has ended, or /proc
    // cannot be read.
    static std::optional<ProcessIdentity> of(pid_t pid);
    static ProcessIdentity current();

    // Whether this very process still runs.
    bool isRunning() const;

    bool operator==(const ProcessIdentity&) const = default;
};

} // namespace tavlo
