// Synthesises keystrokes: the paste shortcut, any key combination, and typed text.
//
// Events go into the display server's input stream through XTEST and reach the focused window
// as typed keys would. The paste shortcut is the primary modifier (Ctrl, which the command bit
// stands for) with the key that types "v" in the current layout; control stands on Super, option
// on Alt. XTEST events carry no modifier flags, so the window reads the server's modifier state:
// each stroke presses only the modifiers it needs that are not down yet and lifts, for the
// stroke, those the user still holds that it must not carry (the hotkey that started a paste),
// pressing them again after, so it carries exactly its own; a key pressed and released at once goes
// out with those strokes in one step that no other client's keys enter. XTEST events cannot carry the
// program's mark, so eventMarker is not in the events themselves: the poster notes each event
// in the process's registry of its own events instead (XTestEventRegistry), where the
// interception of the paste key recognises them. Secure keyboard entry has no counterpart on
// X11 and is never reported as on.
//
// A stroke waits for the user's hands first. While the key of a shortcut is down the server hands
// every key to the client that grabbed the shortcut (Tavlo itself, for its own), so a paste posted
// before the user lets go of "Paste Next in Queue" or of an intercepted Ctrl+V never reaches the
// window: the stroke waits up to a second for keys that are not modifiers. Then it waits a moment
// (150 ms, as long as a hand takes to leave a chord) for the modifiers it must not carry, so that
// lifting them and pressing them again never races the user's own release; only modifiers held
// longer are lifted around it.
#pragma once

#include "TavloSystem/KeyEvent.h"
#include "TavloSystem/KeyboardLayoutResolving.h"
#include "TavloSystem/KeystrokeSynthesizing.h"
#include "TavloSystem/SynthesisError.h"

#include "Platform/Concurrency/Duration.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class ContinuousClock;

class KeystrokeSynthesizer final : public KeystrokeSynthesizing {
public:
    // The user's keys that a stroke carrying some modifiers waits for.
    struct HeldKeys {
        bool other = false; // a key that is no modifier
        bool extraModifiers = false; // a modifier the stroke must not carry
    };

    // Every call the synthesizer makes into the system goes through here.
    struct Environment {
        std::function<bool()> canPostEvents;
        std::function<bool()> isSecureInputActive;
        // Posts all events or none; fails with SynthesisError.
        std::function<void(const std::vector<KeyEvent>&)> post;
        // The user's keys held beyond the modifiers of the flags, and the clock waited on for them;
        // without them strokes are posted at once.
        std::function<HeldKeys(std::uint64_t flags)> heldKeys;
        ContinuousClock* clock = nullptr;
    };

    static constexpr Duration otherKeysWait = Duration::seconds(1);
    static constexpr Duration modifiersWait = Duration::milliseconds(150);
    static constexpr Duration heldKeysPoll = Duration::milliseconds(10);

    // "TVLO", packed big-endian into the low 32 bits: the mark of the program's own events.
    static constexpr std::uint64_t eventMarker = 0x54564C4F;
    // The ANSI V key, used when no key of the layout types "v".
    static constexpr std::uint16_t ansiV = 9;

    // Posts to the display ($DISPLAY when empty).
    explicit KeystrokeSynthesizer(std::shared_ptr<KeyboardLayoutResolving> layout, std::string displayName = {});
    KeystrokeSynthesizer(std::shared_ptr<KeyboardLayoutResolving> layout, Environment environment);

    static Environment xtestEnvironment(std::string displayName);

    Task<void> pasteShortcut() override;
    Task<void> post(KeyCombo combo) override;
    Task<void> type(std::string text) override;

    // The modifier keys (evdev codes) a set of KeyEvent flags holds down, in pressing order.
    static std::vector<std::uint32_t> modifierKeys(std::uint64_t flags);

    // The text cut into pieces of at most 20 UTF-16 code units, never splitting a character; a
    // single longer character is a piece of its own.
    static std::vector<std::string> chunks(const std::string& text);

private:
    void checkPermission() const;
    Task<void> waitForTheUsersKeys(std::uint64_t flags);
    void postLogged(const std::vector<KeyEvent>& events) const;

    std::shared_ptr<KeyboardLayoutResolving> layout_;
    Environment environment_;
};

} // namespace tavlo
