// The hotkey strategy of paste-key interception: the paste keys are registered as global hotkeys
// in the centre kept for interception, so their presses reach the driver instead of the front
// window. Presses are stamped and queued, then delivered one at a time. The hotkeys stay registered
// while a press is delivered: the centre's interception grabs let the program's own posted strokes
// through to the focused window, so a press the user makes meanwhile is taken and waits its turn.
// While secure input is on it stops intercepting and looks every 250 ms until it is off.
//
// Confined to the main executor.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloHotkeys/InterceptionDriver.h"
#include "TavloHotkeys/PasteHotkeySlot.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tavlo {

class GrabPasteDriver final : public InterceptionDriver, public std::enable_shared_from_this<GrabPasteDriver> {
public:
    // The system functions the driver calls; each is safe from any thread.
    struct Environment {
        std::function<bool()> canPostEvents;
        std::function<bool()> isSecureInputActive;
        std::function<Task<std::uint32_t>()> pasteKeyCode;
        Sleep sleep;
        Clock now;
    };

    GrabPasteDriver(std::unique_ptr<PasteHotkeySlot> slot, std::shared_ptr<PasteKeystrokePoster> keystrokes,
                    std::shared_ptr<PasteboardAccessing> pasteboard, Environment environment, Executor& mainExecutor,
                    InterceptionTiming timing = InterceptionTiming::standard);

    // Both on the main executor.
    Task<void> activate(Handler handler);
    Task<void> deactivate();

    // A press of one of the hotkeys, while the centre handles it: stamped, and delivered by the one
    // delivery task.
    void handlePress(const InterceptedPress& press);

private:
    static Task<void> drainPendingPresses(std::weak_ptr<GrabPasteDriver> weak);
    Task<bool> stopsBeforeHandler() override;
    Task<void> suspendForSecureInput();
    void setRegistered(bool wanted);
    // Registers the keys; throws HotkeyError when Ctrl+V cannot be taken.
    void registerKeys();

    const std::unique_ptr<PasteHotkeySlot> slot_;
    const Environment environment_;
    Executor& mainExecutor_;
    std::vector<KeyCombo> keys_; // set by a successful activation, cleared by deactivation
    bool isRegistered_ = false;
    std::deque<Press> pendingPresses_;
    bool isDelivering_ = false;
};

} // namespace tavlo
