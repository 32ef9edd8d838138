// The status item over QSystemTrayIcon: a StatusNotifierItem when a watcher with a host is on the
// session bus, else an XEmbed tray icon. No context menu is given to the tray: every click comes
// here, with the keyboard modifiers held at the click and the pointer's position.
#pragma once

#include "Platform/UI/Windows/StatusItemPort.h"

#include <memory>

namespace tavlo::ui {

std::unique_ptr<StatusItemPort> makeSystemTrayStatusItem();

} // namespace tavlo::ui
