// Whether a key or button press in one of Tavlo's windows was made by the user's own hands, for the
// acts that let a secret out or answer a trust prompt.
//
// On X11 with XInput 2 the source of a press can be told (X11InputOrigins): what another program
// posts through XTEST (xdotool, a script) is no hand's, and a press no raw event was heard for is
// not taken as one either. Where the source cannot be told (no XInput 2; a Wayland session, whose
// compositor hands XWayland what a program posts through it as if it were typed), no click is a
// hand's, and a key counts when it was pressed in the window, not repeated from a key held down
// before: the window asks for keys, and says so.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QMouseEvent;

namespace tavlo {

class UserHands {
public:
    enum class Press { key, button };
    // Whether the press at that server time (of that keycode, for a key) was posted by a program;
    // none when it was not heard.
    using PostedByProgram = std::function<std::optional<bool>(Press press, std::uint32_t time, std::uint32_t keycode)>;

    // `postedByProgram` empty: the source cannot be told. `listen` starts and stops hearing.
    UserHands(PostedByProgram postedByProgram, std::function<void(bool)> listen);

    // The hands of this session, shared by every window that asks: the X server's XInput 2 on an
    // X11 session, none to tell on Wayland or without XInput 2.
    static std::shared_ptr<UserHands> ofThisSession();

    bool tellsSources() const { return static_cast<bool>(postedByProgram_); }
    // Hears the sources of presses while any caller wants it; each `true` is ended by a `false`.
    void listen(bool on);

    // A key press the user typed: pressed, not repeated, and not posted where that can be told.
    bool typed(const QKeyEvent& press) const;
    // A button press the user made: never where the source cannot be told.
    bool clicked(const QMouseEvent& press) const;

private:
    PostedByProgram postedByProgram_;
    std::function<void(bool)> listen_;
};

} // namespace tavlo
