/*
 * Joins folders to fixed file names. The choice of where to bind is left to TavloPaths, while the
 * client's list is put in order here by the length limit taken from the same class.
 */
#include "TavloIPC/IPCSocketPath.h"

#include <algorithm>

namespace tavlo {

std::filesystem::path IPCSocketPath::primary(const std::filesystem::path& supportFolder)
{
    return supportFolder / fileName;
}

std::filesystem::path IPCSocketPath::fallback(const std::filesystem::path& fallbackFolder)
{
    return fallbackFolder / fallbackFileName;
}

std::filesystem::path IPCSocketPath::resolve(const std::filesystem::path& supportFolder, const std::filesystem::path& fallbackFolder)
{
    return TavloPaths::socketPath({supportFolder, fallbackFolder});
}

std::vector<std::filesystem::path> IPCSocketPath::candidates(const std::filesystem::path& supportFolder,
                                                             const std::filesystem::path& fallbackFolder)
{
    std::filesystem::path preferred = primary(supportFolder);
    std::filesystem::path other = fallback(fallbackFolder);
    // A support path of 101 bytes (limit 100) makes the two change places: the fallback is tried
    // first, and the support path stays second because it still fits 103. At 104 bytes the loop
    // below drops it.
    if (preferred.native().size() > preferredMaximumBytes)
        std::swap(preferred, other);
    std::vector<std::filesystem::path> paths;
    for (const std::filesystem::path& path : {preferred, other}) {
        const bool fits = path.native().size() <= maximumBytes;
        const bool repeated =
            std::any_of(paths.begin(), paths.end(), [&path](const std::filesystem::path& kept) { return kept.native() == path.native(); });
        if (fits && !repeated)
            paths.push_back(path);
    }
    return paths;
}

} // namespace tavlo
