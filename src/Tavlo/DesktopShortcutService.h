// Where Tavlo's global shortcuts are taken: on a Wayland session of KDE Plasma by the desktop's
// global shortcut service (which sees keys in every window), elsewhere by key grabs on the X
// server (XWayland's on a Wayland session, which see keys typed in X11 windows only).
#pragma once

#include "Platform/Desktop/KeyGrabbing.h"

#include <memory>

namespace tavlo {

// Whether this session's shortcuts go to KDE's service; asked of the session bus once.
bool desktopTakesShortcuts();

// The grabs the hotkey dispatcher registers its shortcuts and interceptions with.
std::shared_ptr<KeyGrabbing> globalShortcutGrabs();

} // namespace tavlo
