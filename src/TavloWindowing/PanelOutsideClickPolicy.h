// What key focus leaving the panel means. A window that took the keyboard is classified by its
// relation to the panel; with the panel's state that gives the response: ignore it, dismiss the
// panel, or keep the panel on screen and give up the keyboard.
#pragma once

namespace tavlo::PanelOutsideClickPolicy {

enum class Ownership { panel, attachedToPanel, panelSurface, statusItem, otherTavloWindow };

struct State {
    bool isVisible = false;
    bool keepOpen = false;
    bool operator==(const State&) const = default;
};

enum class Response { ignore, dismiss, releaseKeyboard };

constexpr Response response(Ownership ownership, State state)
{
    if (!state.isVisible || ownership != Ownership::otherTavloWindow)
        return Response::ignore;
    return state.keepOpen ? Response::releaseKeyboard : Response::dismiss;
}

} // namespace tavlo::PanelOutsideClickPolicy
