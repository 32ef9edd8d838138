#include "TestSupport/FolderWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace tavlo::testing {

bool waitInFolder(const std::filesystem::path& folder, const std::function<bool()>& condition,
                  std::chrono::milliseconds limit)
{
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_DELETE);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool holds = condition();
    while (!holds && std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry{watch, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) > 0) {
            char events[4096];
            while (read(watch, events, sizeof events) > 0) {
            }
        }
        holds = condition();
    }
    close(watch);
    return holds;
}

} // namespace tavlo::testing
