// Typing Tavlo's paste keys into Wayland windows where the compositor lends applications no
// virtual keyboard (GNOME, KDE Plasma): through the desktop's remote desktop portal, once the user
// allowed it in the desktop's own consent dialog. The dialog is asked for only where the user asks
// (onboarding's paste step, Settings › Permissions), never at a paste.
//
// The user's choice is kept in `consentFile`, with the portal's restore token where the portal
// keeps consents: a later launch starts the session again, without the dialog where the token
// serves, with the desktop's dialog again where the portal keeps none (GNOME 43 asks once per run).
// Without a session the Wayland window in front is out of reach and the paste is a copy.
#pragma once

#include "TavloSystem/KeystrokeSynthesizer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tavlo {

class WaylandWindowTyping {
public:
    enum class State {
        notOffered, // the session bus has no remote desktop portal with a keyboard
        notAllowed,
        allowed,
    };

    // How long the desktop's dialog may wait for the user.
    static constexpr Duration consentWait = Duration::seconds(120);

    // Starts again, on a thread of its own, the typing the user allowed in an earlier run.
    WaylandWindowTyping(std::string busAddress, std::filesystem::path consentFile);
    ~WaylandWindowTyping();
    WaylandWindowTyping(const WaylandWindowTyping&) = delete;
    WaylandWindowTyping& operator=(const WaylandWindowTyping&) = delete;

    State state() const;
    // Whether the desktop keeps the consent from one session to the next.
    bool keepsConsent() const;
    // Shows the desktop's dialog (or restores the consent it kept) and waits for the answer.
    State allow();

    // The synthesizer's calls posting through the portal's session: keys as evdev codes in the
    // desktop's own keymap, text as keysyms.
    KeystrokeSynthesizer::Environment environment();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace tavlo
