// A window that pastes the way applications do, for tests and benchmarks under a private X server.
//
// It names its application as toolkits do (WM_CLASS "tavlo-pasting-test", "TavloPastingTest", and
// _NET_WM_PID), so the desktop can tell it is in front; it takes the keyboard focus and, on each Ctrl+V it receives, asks the owner of
// CLIPBOARD for the content in one target (UTF8_STRING unless told otherwise), as a text field would, and on each Shift+Insert asks the
// owner of PRIMARY, as a terminal would; it keeps what arrives together with the selection asked and the modifiers the key press carried.
// It also notes every other key pressed without modifiers (Tab, Return, the arrows...) and how many pastes had arrived before it. Its
// connection and event loop run on a thread of its own until it is destroyed.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class PastingTestWindow {
public:
    // X modifier masks, as a received key press reports them.
    static constexpr std::uint16_t shiftMask = 1 << 0;
    static constexpr std::uint16_t controlMask = 1 << 2;
    static constexpr std::uint16_t altMask = 1 << 3;
    static constexpr std::uint16_t superMask = 1 << 6;

    struct Paste {
        std::string content; // empty when the owner refused the target
        std::uint16_t modifiers; // the modifier state of the V or Insert press
        std::string selection; // "CLIPBOARD" or "PRIMARY"
    };

    // Maps the window on the display and focuses it; throws when that fails. Under a window manager
    // that should manage it (a `managed` window: a normal 320 × 200 window the manager frames,
    // activates and reports as active), the test activates it itself once it is mapped.
    enum class Placement { unmanaged, managed };
    explicit PastingTestWindow(const std::string& displayName, std::string target = "UTF8_STRING",
                               Placement placement = Placement::unmanaged);
    ~PastingTestWindow();
    PastingTestWindow(const PastingTestWindow&) = delete;
    PastingTestWindow& operator=(const PastingTestWindow&) = delete;

    struct KeyPress {
        std::uint32_t keyCode; // the design's virtual key code (Tab 48, Left Arrow 123)
        std::size_t pastesBefore; // pastes that had arrived when the key came
        bool operator==(const KeyPress&) const = default;
    };

    // The next paste that arrived, waiting for it up to `limit`; none when none came.
    std::optional<Paste> nextPaste(std::chrono::milliseconds limit = std::chrono::seconds(10));

    // The key presses noted so far, once `count` of them have come or `limit` has passed.
    std::vector<KeyPress> keyPresses(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10));

    // Whether the key of that evdev code is down on the server now.
    bool isKeyDown(std::uint32_t evdevCode) const;

    // The window's id on the server, for a window manager to name and activate.
    std::uint32_t window() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tavlo::testing
