// Running another program: the one way this program starts a child process.
//
// A program is started from an argument vector, looked up in PATH, never through a shell, so no
// argument (a file name with spaces, quotes or ";") can change what runs. It inherits no
// descriptor of ours besides standard input, output and error, which are the null device (a
// serving child's standard input is the channel it serves over). It runs in a process group of
// its own: at its time limit the whole group is killed, and whatever it left running when it
// ended is killed too, so a helper can never outlive its run. Waiting blocks the calling thread:
// run it on a pool thread, never on a serialised service.
#pragma once

#include "Platform/Files/FileDescriptor.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo {

class ChildProcessError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ChildProcess {
public:
    struct Options {
        std::chrono::milliseconds limit = std::chrono::seconds(30);
        // Where it runs; this process's current folder when empty.
        std::filesystem::path workingFolder;
    };

    struct Outcome {
        enum class Ending {
            exited, // it ended by itself; exitCode holds its status
            signalled, // a signal ended it before its limit; exitCode holds the signal
            timedOut, // it was killed at its limit
        };
        Ending ending = Ending::exited;
        int exitCode = 0;

        bool succeeded() const { return ending == Ending::exited && exitCode == 0; }
    };

    // Starts the program and waits for its end or its limit. Throws ChildProcessError naming the
    // program when it cannot be started (not found, not executable, no processes left).
    static Outcome run(const std::vector<std::string>& arguments, const Options& options);

    // Starts the program in a session of its own and returns its process id without waiting: it
    // is meant to outlive this process (a relaunch waiting for us to end). Its end is not watched;
    // once we are gone, the system reaps it. Throws ChildProcessError like run.
    static pid_t startDetached(const std::vector<std::string>& arguments);

    // A child that serves this process over a channel until it ends by itself or is killed.
    class Serving {
    public:
        Serving(pid_t pid, FileDescriptor process) : pid_(pid), process_(std::move(process)) { }
        Serving(Serving&&) noexcept = default;
        Serving& operator=(Serving&&) noexcept = default;

        pid_t pid() const { return pid_; }
        // Kills it (through its process descriptor, so never another process that took its id);
        // safe from any thread, before or after it ended.
        void kill() const;
        // Waits for its end, at most `limit`, after which it is killed and waited for; reaps it.
        Outcome waitForEnd(std::chrono::milliseconds limit);

    private:
        pid_t pid_;
        FileDescriptor process_;
    };

    // Starts the program with `channel` (a socket or pipe end of ours) as its standard input;
    // its standard output and error are the null device. Throws ChildProcessError like run.
    static Serving startServing(const std::vector<std::string>& arguments, int channel);

    // Whether `program` would start: an executable file at that path when it holds a "/", else one
    // in a folder of PATH (the usual folders when PATH is unset).
    static bool isInstalled(const std::string& program);
};

} // namespace tavlo
