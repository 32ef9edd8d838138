/*
 * Keeps a queue of process descriptors, oldest first, that one thread polls together with a
 * wake-up descriptor. watch() appends to the queue and wakes the thread, so that its next poll
 * includes the newcomer. The thread polls a copy without holding the mutex, then looks each result
 * up in the queue again. Handlers run with the mutex released, so they may call watch().
 */
#include "Platform/Desktop/ProcessExitWatcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo {

ProcessExitWatcher::ProcessExitWatcher(Handler handler, std::size_t capacity) : handler_(std::move(handler)), capacity_(capacity)
{
    if (!wakeSignal_.isOpen())
        throw std::runtime_error("Cannot create the wake-up descriptor of the process watcher");
    // Started last, since run() uses the other members at once.
    thread_ = std::thread([this] { run(); });
}

ProcessExitWatcher::~ProcessExitWatcher()
{
    // Set before the wake: poll has no timeout, and the thread rereads the flag only after it
    // returns. The join also waits for a handler still running.
    stopping_ = true;
    wakeSignal_.wake();
    thread_.join();
    for (const Watched& entry : watched_)
        ::close(entry.descriptor);
}

bool ProcessExitWatcher::watch(pid_t process)
{
    {
        std::lock_guard lock(mutex_);
        if (std::any_of(watched_.begin(), watched_.end(), [&](const Watched& entry) { return entry.process == process; }))
            return true;
    }
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
    if (descriptor < 0)
        return false;
    {
        std::lock_guard lock(mutex_);
        watched_.push_back({process, descriptor});
        while (watched_.size() > capacity_) {
            ::close(watched_.front().descriptor);
            watched_.pop_front();
        }
    }
    wakeSignal_.wake();
    return true;
}

bool ProcessExitWatcher::isRunning(pid_t process)
{
    // Zero and negative numbers address process groups in kill. Any error but ESRCH, such as EPERM
    // for another user's process, means that the process exists.
    if (process <= 0 || (kill(process, 0) != 0 && errno == ESRCH))
        return false;
    // A zombie has ended; only its parent has not collected it yet.
    std::ifstream status("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(status, line))
        return false;
    // The command name may itself contain ')', so the last one counts: in "12 (a) b) Z 1" the
    // state is two characters after the second.
    const std::size_t closing = line.rfind(')');
    return closing == std::string::npos || closing + 2 >= line.size() || line[closing + 2] != 'Z';
}

void ProcessExitWatcher::run()
{
    while (!stopping_.load()) {
        std::vector<pollfd> descriptors = {{wakeSignal_.descriptor(), POLLIN, 0}};
        std::vector<pid_t> processes;
        {
            std::lock_guard lock(mutex_);
            for (const Watched& entry : watched_) {
                descriptors.push_back({entry.descriptor, POLLIN, 0});
                processes.push_back(entry.process);
            }
        }
        if (::poll(descriptors.data(), descriptors.size(), -1) < 0 && errno != EINTR)
            return;
        if (descriptors[0].revents & POLLIN)
            wakeSignal_.drain();
        std::vector<pid_t> ended;
        {
            std::lock_guard lock(mutex_);
            for (std::size_t index = 1; index < descriptors.size(); ++index) {
                if ((descriptors[index].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                    continue;
                // Descriptor numbers are reused once closed, so the process must match too. Index
                // 0 is the wake-up descriptor, hence the shift by one.
                auto entry = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& candidate) {
                    return candidate.descriptor == descriptors[index].fd && candidate.process == processes[index - 1];
                });
                if (entry == watched_.end())
                    continue; // forgotten meanwhile
                ::close(entry->descriptor);
                watched_.erase(entry);
                ended.push_back(processes[index - 1]);
            }
        }
        for (const pid_t process : ended)
            handler_(process);
    }
}

} // namespace tavlo
