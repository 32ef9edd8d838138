// An application known only by its identifier (a desktop-file id), looked up afresh each time it
// is shown: where its desktop file is, the name it shows and its icon. Nothing is cached.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tavlo::settingsui {

struct InstalledApp {
    std::string bundleID;
    // The application's desktop file; none when no applications folder has it.
    std::optional<std::filesystem::path> url;

    // Looks in the XDG applications folders.
    static InstalledApp lookUp(std::string bundleID);

    bool isInstalled() const { return url.has_value(); }
    // The file's name in the user's messages locale, else its Name=, with every ".app" taken out;
    // without a file (or a name in it), the name derived from the identifier.
    std::string displayName() const;
    // The file's Icon= (a theme icon's name or a file's path); empty without one.
    std::string iconName() const;
};

} // namespace tavlo::settingsui
