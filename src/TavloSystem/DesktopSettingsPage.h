// Where this desktop keeps the settings a permission depends on. Only the assistive-technology
// switch (AT-SPI) has a page of its own, and only GNOME and KDE Plasma are known to show it; XTEST
// and clipboard access are never settings a user turns on.
#pragma once

#include "TavloSystem/PrivacyPane.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// The program and arguments that open the page of `pane` on `currentDesktop` (the
// colon-separated names of $XDG_CURRENT_DESKTOP, "ubuntu:GNOME"); none when the desktop has no
// such page we know or its settings program is not installed.
std::optional<std::vector<std::string>> desktopSettingsCommand(PrivacyPane pane, std::string_view currentDesktop,
                                                               const std::function<bool(const std::string&)>& isInstalled);

} // namespace tavlo
