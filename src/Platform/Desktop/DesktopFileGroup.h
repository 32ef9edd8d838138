// One group of a freedesktop key file (.desktop, .thumbnailer): its "key=value" lines.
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

// The entries of the group named `group` ("Desktop Entry") by key; a key given twice keeps its
// last value, and a group given twice adds up. None when the file cannot be read or is larger
// than `maximumBytes`; an empty map when it has no such group.
std::optional<std::map<std::string, std::string>> readDesktopFileGroup(const std::filesystem::path& file,
                                                                      std::string_view group,
                                                                      std::uintmax_t maximumBytes);

} // namespace tavlo
