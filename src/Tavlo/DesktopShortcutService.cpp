/*
 * Chooses the key grabber for the session: an X11 grabber is made first and is either returned
 * itself or handed to the KDE grabber, which is used when the cached check of session and bus says
 * so.
 */
#include "Tavlo/DesktopShortcutService.h"

#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DBusError.h"
#include "Platform/Desktop/KGlobalAccelKeyGrabber.h"
#include "Platform/Desktop/X11KeyGrabber.h"
#include "Platform/Desktop/XkbKeymap.h"
#include "TavloSupport/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace tavlo {

bool desktopTakesShortcuts()
{
    // A function-local static runs its initialiser once, even with several threads calling, so a
    // service that starts or stops later does not change the answer.
    static const bool taken = [] {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
        if (wayland == nullptr || *wayland == '\0' || desktop == nullptr)
            return false;
        // The added colons let a whole entry match wherever it stands: "foo:kde" becomes
        // ":FOO:KDE:" and matches, while "KDE2" becomes ":KDE2:" and does not.
        std::string desktops = ":" + std::string(desktop) + ":";
        std::transform(desktops.begin(), desktops.end(), desktops.begin(), [](unsigned char c) { return std::toupper(c); });
        if (desktops.find(":KDE:") == std::string::npos)
            return false;
        const bool offered = KGlobalAccelKeyGrabber::isOffered(DBusConnection::sessionBusAddress());
        Log::logger(Log::Category::app)
            .notice("Global shortcuts: {}",
                    publicValue(offered ? "through KDE's global shortcut service" : "KDE's global shortcut service is not running"));
        return offered;
    }();
    return taken;
}

std::shared_ptr<KeyGrabbing> globalShortcutGrabs()
{
    auto onX = std::make_shared<X11KeyGrabber>(std::string{}, "tavlo-hotkeys");
    if (!desktopTakesShortcuts())
        return onX;
    try {
        // The cached answer may be out of date by now, so connecting can still throw. `onX` is
        // passed without a move because the handler below returns it.
        return std::make_shared<KGlobalAccelKeyGrabber>(DBusConnection::sessionBusAddress(), onX, XkbKeymap::serverReader({}));
    } catch (const DBusError& error) {
        Log::logger(Log::Category::app)
            .error("KDE's global shortcut service cannot be reached, grabbing keys in X11 windows only: {}", publicValue(error.what()));
        return onX;
    }
}

} // namespace tavlo
