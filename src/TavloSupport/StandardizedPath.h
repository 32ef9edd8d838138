// A path in one canonical spelling, so that two spellings of one place compare equal without
// asking the file system: absolute (a relative path is taken from the current folder), "." and
// ".." removed by the text alone, no link resolved, no trailing slash.
#pragma once

#include <filesystem>

namespace tavlo {

std::filesystem::path standardizedPath(const std::filesystem::path& path);

} // namespace tavlo
