// The freedesktop data folders, most important first: $XDG_DATA_HOME (default ~/.local/share),
// then each folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share). Desktop files,
// thumbnailers and MIME data are looked up below them, and an earlier folder wins.
#pragma once

#include <filesystem>
#include <vector>

namespace tavlo {

// The folders as the environment names them now, each with `subfolder` appended.
std::vector<std::filesystem::path> xdgDataFolders(const std::filesystem::path& subfolder);

} // namespace tavlo
