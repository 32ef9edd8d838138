// The lock that makes one process the only one to use a library, whichever session, display or
// bus it runs in: an exclusive flock(2) on "Tavlo.lock" in the support folder, taken before the
// library is opened or any marker beside it touched, and held until the process ends (the kernel
// lets go of it however the process ends, so a crash leaves no stale lock).
//
// The holder writes who it is into the file (process id, display, host name), so that a process
// that finds the lock taken can name the one that runs. A folder where the lock file cannot be
// made (a data folder mounted read-only, before the first run made the file) is no reason to
// refuse: nothing can be written there, and the launch says why.
//
// On NFS, Linux carries out flock as a POSIX byte-range lock over the whole file, taken at the
// server (since 2.6.12): processes on two machines that share a home folder exclude each other
// too, unless the share is mounted "nolock" or "local_lock=flock" (or "all"): then the lock is
// only seen on its own machine. It is a lock of its own file, so it never meets SQLite's
// byte-range locks on the library. A lock whose machine went away is let go when the server's
// lease for it runs out (NFSv4) or its lock manager learns of the restart (NFSv3). An exclusive
// byte-range lock needs a descriptor open for writing, so on NFS a read-only lock file takes no
// lock, and the run goes on without one.
#pragma once

#include "Platform/Files/FileDescriptor.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace tavlo {

class LibraryLock {
public:
    static constexpr std::string_view fileName = "Tavlo.lock";

    // Who holds a lock, as the holder wrote it; what it did not write stays empty.
    struct Holder {
        std::optional<pid_t> pid;
        std::string display;
        std::string host;

        // This process: its id, $DISPLAY (else $WAYLAND_DISPLAY) and the machine's host name.
        static Holder current();
        bool operator==(const Holder&) const = default;
    };

    // Takes the lock in `supportFolder` (made, private, when missing) and writes `self` into it,
    // or answers who holds it. Never waits.
    static std::variant<LibraryLock, Holder> take(const std::filesystem::path& supportFolder, const Holder& self);

    // Whether the lock is held; not where the folder could not take the lock file.
    bool isHeld() const { return file_.isOpen(); }
    // Keeps the lock until the process ends, whatever is destroyed before: the library may still
    // be closing on another thread as the application's objects go.
    void holdUntilExit() { (void)file_.release(); }

private:
    explicit LibraryLock(FileDescriptor file) : file_(std::move(file)) { }

    FileDescriptor file_;
};

} // namespace tavlo
