#include "TestSupport/FolderWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>

namespace tavlo::testing {
namespace {

constexpr std::uint32_t changesInAFolder = IN_CREATE | IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_DELETE;

// Watches `folder`, or while it does not exist yet the nearest folder above it that does, so that
// making the next folder on the way wakes the wait too; true once `folder` itself is watched.
// Without this a wait on a folder that the program under test makes would see no change at all and
// last its whole limit, however early the condition held.
bool watchFolderOrAncestor(int watch, const std::filesystem::path& folder)
{
    for (std::filesystem::path candidate = folder; !candidate.empty(); candidate = candidate.parent_path()) {
        if (inotify_add_watch(watch, candidate.c_str(), changesInAFolder) >= 0)
            return candidate == folder;
        if (candidate == candidate.parent_path())
            break;
    }
    return false;
}

} // namespace

bool waitInFolder(const std::filesystem::path& folder, const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    bool watchesFolder = watchFolderOrAncestor(watch, folder);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool holds = condition();
    while (!holds && std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry{watch, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) > 0) {
            char events[4096];
            while (read(watch, events, sizeof events) > 0) { }
        }
        if (!watchesFolder)
            watchesFolder = watchFolderOrAncestor(watch, folder);
        holds = condition();
    }
    close(watch);
    return holds;
}

} // namespace tavlo::testing
