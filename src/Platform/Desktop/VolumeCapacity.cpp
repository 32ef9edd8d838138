#include "Platform/Desktop/VolumeCapacity.h"

#include <sys/statvfs.h>

#include <limits>
#include <system_error>

namespace tavlo {

std::optional<std::int64_t> availableCapacity(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path current = std::filesystem::absolute(path, error).lexically_normal();
    if (error)
        return std::nullopt;
    while (!std::filesystem::exists(current, error)) {
        std::filesystem::path parent =
            current.has_relative_path() && current.filename().empty() ? current.parent_path().parent_path() : current.parent_path();
        if (parent == current)
            return std::nullopt;
        current = std::move(parent);
    }
    struct statvfs volume { };
    if (statvfs(current.c_str(), &volume) != 0)
        return std::nullopt;
    const unsigned __int128 bytes = static_cast<unsigned __int128>(volume.f_bavail) * volume.f_frsize;
    if (bytes > static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(bytes);
}

} // namespace tavlo
