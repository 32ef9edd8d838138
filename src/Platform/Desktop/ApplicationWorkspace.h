// The applications of the desktop that open a file, the default one first in the desktop's own
// choice, and opening files with one of them: what the other platform's shared workspace answers,
// on Linux the desktop entries and mimeapps.list files of the XDG folders.
//
// An application is named by its desktop file (the file URL of its ".desktop" file is its URL
// upstairs) and shown by its display name. `open` starts the application detached and returns; a
// failure to start throws ChildProcessError.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct DesktopApplication {
    std::string displayName;
    std::filesystem::path desktopFile;

    bool operator==(const DesktopApplication&) const = default;
};

class ApplicationWorkspace {
public:
    virtual ~ApplicationWorkspace() = default;

    // Every application that opens the file's content type, in the desktop's order; empty when the
    // file cannot be read.
    virtual std::vector<DesktopApplication> applications(const std::filesystem::path& file) = 0;
    virtual std::optional<DesktopApplication> defaultApplication(const std::filesystem::path& file) = 0;
    virtual void open(const std::vector<std::filesystem::path>& files, const std::filesystem::path& desktopFile) = 0;
};

} // namespace tavlo
