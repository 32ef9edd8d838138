// The groups of a freedesktop key file (.desktop, .thumbnailer, an icon theme's index.theme): their
// "key=value" lines.
//
// Blank lines and "#" comments are skipped, spaces around the "=" are dropped and "\r\n" endings
// read as "\n". Values are kept as written: escapes and lists are for each reader to decode.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

using DesktopFileEntries = std::map<std::string, std::string>;

// Every group by name, each with its entries by key; a key given twice keeps its last value, and a
// group given twice adds up. None when the file is not a regular file, cannot be read or is larger
// than `maximumBytes`.
std::optional<std::map<std::string, DesktopFileEntries>> readDesktopFileGroups(const std::filesystem::path& file,
                                                                               std::uintmax_t maximumBytes);

// The entries of the group named `group` ("Desktop Entry"); an empty map when the file has no
// such group, none as above.
std::optional<DesktopFileEntries> readDesktopFileGroup(const std::filesystem::path& file, std::string_view group,
                                                       std::uintmax_t maximumBytes);

} // namespace tavlo
