// Which desktop the session runs, and where the user's settings files are, for the readers of a
// desktop's own settings (KDE Plasma's colour scheme and global shortcuts).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tavlo {

// Whether `currentDesktop` (the value of $XDG_CURRENT_DESKTOP, a colon-separated list such as
// "ubuntu:GNOME") names `desktop`.
bool currentDesktopIs(std::string_view currentDesktop, std::string_view desktop);

// A file of the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config); none when neither
// variable holds an absolute path.
std::optional<std::filesystem::path> userConfigFile(std::string_view name);

} // namespace tavlo
