// Posts key presses into the X server's input stream through the XTEST extension.
//
// Posted events reach whichever window has the keyboard focus, exactly as typed keys would.
// XTEST events carry no field for a sender's mark, so every stroke posted here is also noted in
// XTestEventRegistry, where the paste-key interception can recognise it as the program's own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class X11Connection;
struct KeyboardModifierState;

struct XTestKeyStroke {
    std::uint32_t evdevCode = 0;
    bool isDown = true;
    bool operator==(const XTestKeyStroke&) const = default;
};

class XTestKeyPoster {
public:
    // Connects to the display ($DISPLAY when empty); throws X11Error when the server cannot be
    // reached or lacks XTEST.
    explicit XTestKeyPoster(const std::string& displayName);
    ~XTestKeyPoster();
    XTestKeyPoster(const XTestKeyPoster&) = delete;
    XTestKeyPoster& operator=(const XTestKeyPoster&) = delete;

    // Posts the strokes in order; when it returns the server has processed them.
    void post(const std::vector<XTestKeyStroke>& strokes);
    // Reads the modifier state and posts the strokes `plan` makes of it, in one step no other
    // client's input enters: the server takes no other client's requests meanwhile, so keys another
    // program synthesises (a hand typing through XTEST) come before the reading or after the
    // strokes, never between, and a stroke carries the modifiers it was planned with. When it
    // returns the server has processed them.
    void postPlanned(const std::function<std::vector<XTestKeyStroke>(const KeyboardModifierState&)>& plan);

    // Types text one code point at a time: on the key (with Shift when needed) that has the
    // character in the current keymap, else on a spare keycode lent to the character for the
    // moment it is typed. Throws X11Error when no spare keycode is left.
    void type(std::u32string_view text);

    // The server's modifier map and which of its keys are down now, the user's as well as ours.
    // Throws X11Error when the connection was lost.
    KeyboardModifierState modifierState();

private:
    KeyboardModifierState readModifierState();
    static void logPlanned(const KeyboardModifierState& state, const std::vector<XTestKeyStroke>& strokes);
    void press(std::uint8_t keycode, bool isDown);
    void synchronise();

    std::mutex mutex_;
    std::unique_ptr<X11Connection> connection_;
};

} // namespace tavlo
