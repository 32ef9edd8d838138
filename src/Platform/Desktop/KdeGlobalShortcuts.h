// The global shortcuts KDE Plasma's kglobalaccel keeps in kglobalshortcutsrc, the key file in the
// user's configuration folder:
//
//     [kwin]
//     _k_friendly_name=KWin
//     Window Close=Alt+F4,Alt+F4,Close Window
//     Walk Through Windows=Alt+Tab\tMeta+Tab,Alt+Tab,Walk Through Windows
//     [services][org.kde.konsole.desktop]
//     _launch=Ctrl+Alt+T
//
// A group is a component; each entry is an action whose value is a list of three fields separated
// by commas (a comma inside a field is escaped "\,"): the shortcuts in force, the defaults, and the
// action's friendly name. The shortcuts in force are Qt key sequences separated by tabs (written
// "\t"), or "none". An entry of one field (Plasma 6's launchers) holds only the shortcuts. Entries
// whose name starts with "_k_" describe the component, not an action. The action's name is its
// friendly name, else the entry's own name unless that starts with "_" ("_launch"), else the
// component's friendly name; what none of them names is left unnamed.
#pragma once

#include "Platform/Desktop/DesktopKeyBinding.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

// Every shortcut in force, ordered by component and action name; a file that
// cannot be read, is not a regular file or is larger than 4 MiB gives none, and a shortcut that
// DesktopAccelerator cannot read is left out.
std::vector<WrittenKeyBinding> kdeGlobalShortcuts(const std::filesystem::path& file);

// The session's kglobalshortcutsrc when `currentDesktop` ($XDG_CURRENT_DESKTOP) names KDE.
std::optional<std::filesystem::path> sessionKdeGlobalShortcuts(std::string_view currentDesktop);

} // namespace tavlo
