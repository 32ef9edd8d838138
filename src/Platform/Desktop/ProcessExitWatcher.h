// Tells when watched processes end.
//
// Each watched process is held by a pidfd, so a process identifier reused by a later process is
// never mistaken for the one we watched. A thread of its own waits on all of them and calls the
// handler, on that thread, once per watched process that ends. At most `capacity` processes are
// watched; watching one more forgets the oldest.
#pragma once

#include "Platform/Files/WakeSignal.h"

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tavlo {

class ProcessExitWatcher {
public:
    using Handler = std::function<void(pid_t)>;

    explicit ProcessExitWatcher(Handler handler, std::size_t capacity = 64);
    ~ProcessExitWatcher();
    ProcessExitWatcher(const ProcessExitWatcher&) = delete;
    ProcessExitWatcher& operator=(const ProcessExitWatcher&) = delete;

    // Starts watching the process; false when it does not exist (any more). Watching a process
    // that is already watched changes nothing.
    bool watch(pid_t process);

    // Whether a process with that identifier runs now (and is no zombie).
    static bool isRunning(pid_t process);

private:
    struct Watched {
        pid_t process;
        int descriptor;
    };

    void run();

    Handler handler_;
    std::size_t capacity_;
    WakeSignal wakeSignal_;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::deque<Watched> watched_;
    std::thread thread_;
};

} // namespace tavlo
