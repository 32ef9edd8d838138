#include "TavloSupport/StandardizedPath.h"

namespace tavlo {

std::filesystem::path standardizedPath(const std::filesystem::path& path)
{
    std::filesystem::path normal = std::filesystem::absolute(path).lexically_normal();
    // "D/x/.." and "D/" normalise to "D/", whose last element is empty.
    if (normal.has_relative_path() && normal.filename().empty())
        normal = normal.parent_path();
    return normal;
}

} // namespace tavlo
