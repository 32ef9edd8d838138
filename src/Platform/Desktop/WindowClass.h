// A window's class as its WM_CLASS property names it.
#pragma once

#include <string>

namespace tavlo {

struct WindowClass {
    std::string instance; // first WM_CLASS string ("gnome-terminal-server")
    std::string className; // second WM_CLASS string ("Gnome-terminal")

    bool operator==(const WindowClass&) const = default;
};

} // namespace tavlo
