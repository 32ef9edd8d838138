// Whether the desktop (any other client of the display server) holds a key combination, so that
// the combination would never reach this program: a shortcut field asks before it binds one.
//
// The probe places the combination through a key-grab service of its own connection and gives it
// back at once: a grab refused because another client holds it (any lock variant) means held.
// Combinations our own global shortcuts hold are not asked about: `isOurs` names them. A key that
// gives, with those modifiers in the server's current keymap, a console switch or the server's
// end is held too: the server acts on it before any client sees it. Any thread; each question costs
// a few round trips to the server.
#pragma once

#include "Platform/Desktop/KeyGrabbing.h"
#include "Platform/Desktop/XkbKeymap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavlo {

class DesktopGrabProbe {
public:
    using IsOurs = std::function<bool(std::uint32_t keyCode, std::uint32_t modifiers)>;

    DesktopGrabProbe(std::shared_ptr<KeyGrabbing> grabs, IsOurs isOurs, XkbKeymap::Reader keymap);

    // Over the X server named by `displayName` ($DISPLAY when empty): a grab service of its own
    // and the server's keymap read at each question. None when the server cannot be reached.
    static std::shared_ptr<DesktopGrabProbe> onDisplay(const std::string& displayName, IsOurs isOurs);

    bool isHeld(std::uint32_t keyCode, std::uint32_t modifiers) const;

private:
    std::shared_ptr<KeyGrabbing> grabs_;
    IsOurs isOurs_;
    XkbKeymap::Reader keymap_;
};

} // namespace tavlo
