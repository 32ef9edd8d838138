// Where the command-line channel's socket file lives: the rule the server binds by and the list of
// places a client tries.
//
// The rule itself is TavloPaths's (the one place that says where the socket lives): "tavlo.sock" in
// the preferred folder while that path has at most 100 bytes, else "com.pemtar.Tavlo.sock" in the
// fallback folder. A socket address holds at most 103 bytes of path, so a client skips longer ones.
#pragma once

#include "TavloSupport/TavloPaths.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tavlo {

struct IPCSocketPath {
    static constexpr std::string_view fileName = TavloPaths::socketFileName;
    static constexpr std::string_view fallbackFileName = TavloPaths::fallbackSocketFileName;
    static constexpr std::size_t preferredMaximumBytes = TavloPaths::maximumSocketPathLength;
    // The path field of a socket address less its terminating zero.
    static constexpr std::size_t maximumBytes = 103;

    static std::filesystem::path primary(const std::filesystem::path& supportFolder);
    static std::filesystem::path fallback(const std::filesystem::path& fallbackFolder);
    // Where a server binds.
    static std::filesystem::path resolve(const std::filesystem::path& supportFolder, const std::filesystem::path& fallbackFolder);
    // The paths a client tries, in order: the one a server would bind first, then the other; each
    // only when it fits a socket address and differs from the one before. Zero, one or two paths.
    static std::vector<std::filesystem::path> candidates(const std::filesystem::path& supportFolder,
                                                         const std::filesystem::path& fallbackFolder);
};

} // namespace tavlo
