// Two marker files beside the library that tell a launch how the previous run went.
//
// ".running" exists from the start of a run until it quits cleanly: a launch that finds it follows
// a run that crashed, was killed or lost power. ".boot" holds the machine's boot time (decimal
// seconds since 1970, no line end) as of the latest launch: a launch that finds another value
// follows a restart of the machine. A launch reads both at once but leaves flushing them to the
// device to `makeDurable`, off the launch's path: the marker is in place from the start, so a
// crash of the process is told from then on, and only a crash of the machine in the moments before
// the flush can lose it. Every file error is swallowed: an unwritable folder only means the next
// launch learns less.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tavlo {

struct LaunchSentinel {
    std::filesystem::path file;

    explicit LaunchSentinel(std::filesystem::path runMarker) : file(std::move(runMarker)) { }
    // The sentinel of ".running" in the folder (the support folder).
    static LaunchSentinel inDirectory(const std::filesystem::path& folder) { return LaunchSentinel(folder / ".running"); }

    // Whether the run marker was there before; leaves it in place, or puts an empty one there.
    bool begin() const;
    // Removes the run marker.
    void end() const;
    // Whether a boot time other than this one was recorded before.
    bool machineRestartedSince(std::int64_t bootTime) const;
    // Records the boot time, unless the record already holds it, and flushes the folder, so that
    // the run marker and the record survive a crash of the machine. Blocks on the device.
    void makeDurable(std::int64_t bootTime) const;
};

} // namespace tavlo
