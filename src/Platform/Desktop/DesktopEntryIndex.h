// Which installed application a window belongs to, from the freedesktop .desktop files.
//
// The application's identity on this desktop is its desktop-file id ("org.gnome.TextEditor",
// "firefox-esr"): the file's path below an XDG applications folder with "/" turned into "-"
// and without ".desktop". A window is matched by its WM_CLASS: first against the files'
// StartupWMClass, then against the ids themselves (letter case ignored), the way docks and task
// bars match them. The folders are read once, when the index is made.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {

struct DesktopEntry {
    std::string id; // the desktop-file id
    std::string name; // the untranslated Name=, or the id when the file has none
    std::string icon; // Icon=: a theme icon's name or a file's path; empty when the file has none
    std::filesystem::path file;
    bool listed = false; // menus list it (DesktopEntryFile::isListedApplication)
};

class DesktopEntryIndex {
public:
    // The XDG application folders: $XDG_DATA_HOME/applications first, then those of
    // $XDG_DATA_DIRS (earlier folders win for the same id).
    static std::vector<std::filesystem::path> standardFolders();

    explicit DesktopEntryIndex(const std::vector<std::filesystem::path>& folders = standardFolders());

    // The entry of a window with this WM_CLASS class and instance name, if any.
    std::optional<DesktopEntry> entryForWindowClass(const std::string& className, const std::string& instance) const;
    // The entry of this desktop-file id, exactly as spelt; a trailing ".desktop" is allowed, and
    // dropped only when the id as spelt names no entry.
    std::optional<DesktopEntry> entryForID(std::string_view id) const;
    // The applications menus list, the way a user knows what is installed; in no order.
    std::vector<DesktopEntry> listedApplications() const;

private:
    void add(const std::filesystem::path& file, const std::string& id);

    std::unordered_map<std::string, DesktopEntry> byID_;
    std::unordered_map<std::string, DesktopEntry> byLowercaseID_;
    std::unordered_map<std::string, DesktopEntry> byStartupClass_;
};

} // namespace tavlo
