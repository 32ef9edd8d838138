// The hotkey strategy of paste-key interception: Ctrl+V is registered as a global hotkey in the
// centre kept for interception, so its presses reach the driver instead of the front window.
// Presses are stamped and queued, then delivered one at a time; around the posted Ctrl+V the
// driver unregisters its hotkey, waits for the V key to come up (at most a second) and registers
// it again. While secure input is on it stops intercepting and looks every 250 ms until it is off.
//
// The interception centre grabs Ctrl+V so that the program's own posted strokes pass through to
// the focused window, and a press's hold ends when the hotkey is unregistered, so the Ctrl+V
// posted next reaches that window too. Confined to the main executor.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloHotkeys/InterceptionDriver.h"
#include "TavloHotkeys/PasteHotkeySlot.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class CarbonPasteDriver final : public InterceptionDriver, public std::enable_shared_from_this<CarbonPasteDriver> {
public:
    // The system functions the driver calls; each is safe from any thread.
    struct Environment {
        std::function<bool()> canPostEvents;
        std::function<bool()> isSecureInputActive;
        std::function<bool(std::uint32_t keyCode)> isKeyDown;
        std::function<Task<std::uint32_t>()> pasteKeyCode;
        Sleep sleep;
        Clock now;
    };

    CarbonPasteDriver(std::unique_ptr<PasteHotkeySlot> slot, std::shared_ptr<PasteKeystrokePoster> keystrokes,
                      std::shared_ptr<PasteboardAccessing> pasteboard, Environment environment, Executor& mainExecutor,
                      InterceptionTiming timing = InterceptionTiming::standard);

    // Both on the main executor.
    Task<void> activate(Handler handler);
    Task<void> deactivate();

    // A press of the hotkey, while the centre handles it: stamped, and delivered by the one
    // delivery task.
    void handlePress();

private:
    static Task<void> drainPendingPresses(std::weak_ptr<CarbonPasteDriver> weak);
    Task<bool> stopsBeforeHandler() override;
    void beforePost() override;
    Task<void> afterPause(std::int64_t generation) override;
    Task<void> waitForKeyRelease();
    Task<void> suspendForSecureInput();
    void setRegistered(bool wanted);

    const std::unique_ptr<PasteHotkeySlot> slot_;
    const Environment environment_;
    Executor& mainExecutor_;
    std::optional<KeyCombo> combo_;
    bool isRegistered_ = false;
    std::deque<Duration> pendingPresses_;
    bool isDelivering_ = false;
};

} // namespace tavlo
