// Global shortcuts through KDE Plasma's global shortcut service (org.kde.kglobalaccel, which KWin
// runs), registered as KDE's own applications register theirs. On a Wayland session only the
// compositor sees the keys typed in Wayland windows; KWin takes a registered shortcut's key
// wherever the keyboard is and tells its application. The shortcuts appear in the desktop's own
// shortcut settings under the component "Tavlo", one action per combination, where the user may
// give them other keys; a key the user gave another action there is refused to us.
//
// A shortcut's combination is named to the service as Qt names keys: the key's symbol in the
// keymap in effect (Ctrl+Alt+V under every layout that types V somewhere), the modifiers as Qt's
// flags (command on Ctrl, control on Meta, option on Alt). The service tells presses only, at once:
// each is reported as a press followed by the release of its key. Interception grabs (the queue's
// hold on the paste key) stay with `interception`, XWayland's: the service cannot let a posted key
// pass while it swallows the user's.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Desktop/KeyGrabbing.h"
#include "Platform/Desktop/XkbKeymap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tavlo {

class DBusConnection;

class KGlobalAccelKeyGrabber final : public KeyGrabbing {
public:
    static constexpr const char* componentName = "com.pemtar.Tavlo";

    // Whether the session bus at `busAddress` has the service.
    static bool isOffered(const std::string& busAddress);

    // Throws DBusError when the bus cannot be reached.
    KGlobalAccelKeyGrabber(const std::string& busAddress, std::shared_ptr<KeyGrabbing> interception, XkbKeymap::Reader keymap);
    ~KGlobalAccelKeyGrabber() override;

    void setListener(Listener listener) override;
    Result grab(std::uint32_t keyCode, std::uint32_t modifiers, Mode mode) override;
    void ungrab(Handle grab) override;

    // The key as Qt's key code with its modifier flags (Qt::CTRL | Qt::ALT | Qt::Key_V), from the
    // symbol the key types in `keymap`'s `group`; none for a key that types nothing Qt names.
    static std::optional<std::int32_t> qtKey(std::uint32_t keyCode, std::uint32_t modifiers, const XkbKeymap& keymap, std::uint32_t group);
    // The action's name in the service: the combination as Qt spells it ("Ctrl+Alt+V").
    static std::string actionName(std::int32_t qtKey);

private:
    struct Shortcut {
        std::string action;
        std::uint32_t keyCode;
        std::uint32_t modifiers;
    };

    void pressed(const std::string& action);

    std::unique_ptr<DBusConnection> connection_;
    std::shared_ptr<KeyGrabbing> interception_;
    XkbKeymap::Reader keymap_;
    Subscription presses_;
    std::mutex mutex_;
    Listener listener_;
    Handle nextHandle_ = 1;
    std::map<Handle, Shortcut> shortcuts_;
    // Handles of the interception grabs, as `interception` numbered them, by ours.
    std::map<Handle, Handle> intercepting_;
};

} // namespace tavlo
