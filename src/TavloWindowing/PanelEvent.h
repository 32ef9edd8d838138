// What happened to the panel as a window, reported by the presenter to the panel's controller.
#pragma once

#include "TavloWindowing/PanelOutsideClickPolicy.h"

#include <variant>

namespace tavlo {

// Carries one event in `value`. Three alternatives are empty, so their type says everything, while
// an outside click also brings the policy's response. The static functions build each kind.
struct PanelEvent {
    struct ClickedOutside {
        PanelOutsideClickPolicy::Response response;
        bool operator==(const ClickedOutside&) const = default;
    };
    struct LostKeyFocus {
        bool operator==(const LostKeyFocus&) const = default;
    };
    struct ActiveSpaceChanged {
        bool operator==(const ActiveSpaceChanged&) const = default;
    };
    struct ScreensChanged {
        bool operator==(const ScreensChanged&) const = default;
    };

    std::variant<ClickedOutside, LostKeyFocus, ActiveSpaceChanged, ScreensChanged> value;

    static PanelEvent clickedOutside(PanelOutsideClickPolicy::Response response) { return {ClickedOutside{response}}; }
    static PanelEvent lostKeyFocus() { return {LostKeyFocus{}}; }
    static PanelEvent activeSpaceChanged() { return {ActiveSpaceChanged{}}; }
    static PanelEvent screensChanged() { return {ScreensChanged{}}; }

    // Compares the alternatives first and their contents second, so two outside clicks are equal
    // only when their responses are. It relies on the operator each alternative declares.
    bool operator==(const PanelEvent&) const = default;
};

} // namespace tavlo
