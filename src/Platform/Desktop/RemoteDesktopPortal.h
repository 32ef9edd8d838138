// Keys typed into any window through the desktop's remote desktop portal
// (org.freedesktop.portal.RemoteDesktop), the way an application may type into other applications'
// windows on GNOME and KDE Plasma on Wayland, whose compositors lend no virtual keyboard.
//
// A session holds the keyboard device only; it starts after the desktop's own consent dialog
// ("Remote desktop", "Allow remote interaction" on GNOME), which the portal shows once per session.
// Where the portal keeps the consent (its version 2 and later), the session asks for it to be kept
// until revoked, and the restore token it answers with starts the next session without the
// dialog. A session that the desktop or the user ends is not started again here: the caller asks
// anew, from a place where the user expects the dialog.
//
// Keys go as evdev codes in the desktop's own keymap (the user's layout), or as keysyms the
// compositor finds a key for. Calls may come from any thread.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Desktop/DBusValue.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class DBusConnection;

class RemoteDesktopPortal {
public:
    // What the portal of the session bus offers.
    struct Offer {
        bool keyboard = false; // it has the interface and lends a keyboard
        bool keepsConsent = false; // its sessions can be restored without the dialog
        bool operator==(const Offer&) const = default;
    };
    static Offer probe(const std::string& busAddress);

    enum class Outcome {
        started,
        declined, // the user (or the desktop) said no
        unavailable, // no portal, no keyboard, or no answer in time
    };
    struct Start {
        Outcome outcome = Outcome::unavailable;
        // A token to start the next session without the dialog, where the portal gave one.
        std::optional<std::string> restoreToken;
    };

    // One key going down or up with the modifier keys (evdev codes) it is pressed with.
    struct KeyAction {
        std::uint32_t evdevKey = 0;
        bool isDown = true;
        std::vector<std::uint32_t> modifierKeys;
    };

    // Throws DBusError when the bus cannot be reached.
    explicit RemoteDesktopPortal(const std::string& busAddress);
    ~RemoteDesktopPortal();
    RemoteDesktopPortal(const RemoteDesktopPortal&) = delete;
    RemoteDesktopPortal& operator=(const RemoteDesktopPortal&) = delete;

    // Asks for a session with the keyboard, given the token of an earlier one where there is one;
    // waits up to `limit` for the user's answer to the desktop's dialog. A session already started
    // is kept.
    Start start(const std::optional<std::string>& restoreToken, Duration limit);
    bool isStarted() const;
    // Ends the session.
    void close();

    // Posts the actions in order: each modifier a key needs is pressed before it and released
    // after the last key that needs it. Throws DBusError when the session is gone.
    void post(const std::vector<KeyAction>& actions);
    // Types the text, each character as its keysym. Throws DBusError when the session is gone.
    void type(const std::u32string& text);

private:
    // The portal's answer to a request: its response code (0 granted, 1 declined, 2 ended
    // otherwise) and its results; none when it did not answer by the deadline.
    struct Answer {
        std::uint32_t code = 2;
        DBusValue results = DBusValue::array("{sv}", {});
    };
    std::optional<Answer> ask(const std::string& method, std::vector<DBusValue> arguments, std::vector<DBusValue> options, Duration limit);

    std::unique_ptr<DBusConnection> connection_;
    mutable std::mutex mutex_;
    std::string session_; // the session's object path, empty while none is started
    Subscription closed_;
    int nextToken_ = 0;
};

} // namespace tavlo
