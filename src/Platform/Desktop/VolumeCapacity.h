// How many bytes an ordinary user may still write on the volume that holds a path.
//
// The path need not exist yet: a data folder that is still to be made is measured on the volume
// of its nearest existing ancestor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tavlo {

// The bytes available to unprivileged writers (statvfs f_bavail blocks of f_frsize bytes) on the
// volume of `path`, or of its nearest existing ancestor; none when nothing along the path exists
// or the volume cannot be asked. Touches the disk: keep it off the main and serial executors.
std::optional<std::int64_t> availableCapacity(const std::filesystem::path& path);

} // namespace tavlo
