// Waiting for something to appear in a folder without sleeping: the condition is checked again
// each time a file in the folder is created, written, moved in or removed (inotify), until it holds
// or the limit passes.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

namespace tavlo::testing {

// True once `condition` holds; false when it still does not after `limit`. The folder need not
// exist yet: until it does, the nearest folder above it that does is watched.
bool waitInFolder(const std::filesystem::path& folder, const std::function<bool()>& condition,
                  std::chrono::milliseconds limit = std::chrono::seconds(60));

} // namespace tavlo::testing
