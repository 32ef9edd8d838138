// The thumbnailers installed on this desktop, by the MIME types they draw.
//
// Entries are the ".thumbnailer" files of the "thumbnailers" folder of each XDG data folder; an
// entry in an earlier folder hides one of the same name in a later folder, and an entry whose
// TryExec program is missing does not count. The folders are read once, when the index is made.
#pragma once

#include "Platform/Desktop/DesktopThumbnailer.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

class DesktopThumbnailerIndex {
public:
    // The "thumbnailers" folders of the XDG data folders, most important first.
    static std::vector<std::filesystem::path> standardFolders();

    explicit DesktopThumbnailerIndex(const std::vector<std::filesystem::path>& folders = standardFolders());

    // The thumbnailer for a MIME type: the first entry that lists the type itself, else the first
    // that lists a type it is a kind of ("text/x-csrc" is a "text/plain"); none when no entry
    // draws it.
    std::optional<DesktopThumbnailer> thumbnailerFor(std::string_view mimeType) const;

private:
    std::vector<DesktopThumbnailer> thumbnailers_; // in folder order, then by file name
};

} // namespace tavlo
