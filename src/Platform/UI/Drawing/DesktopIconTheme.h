// The icon theme Qt found for the desktop (its platform theme's choice, "Adwaita", "breeze") and
// the folders it looks for themes in. Read once, on the main thread, by whoever makes icons
// elsewhere: Qt's icon objects must not be touched off the main thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

struct DesktopIconTheme {
    std::string name;
    std::vector<std::filesystem::path> searchPaths; // folders on disk only, Qt's resources left out
};

// None without a running Qt application or off its thread.
std::optional<DesktopIconTheme> desktopIconTheme();

} // namespace tavlo::ui
