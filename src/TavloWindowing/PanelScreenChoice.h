// Which screen the panel is wanted on: a display by its id, the pointer's, the focused window's,
// or the primary one.
#pragma once

#include <string>
#include <variant>

namespace tavlo {

struct PanelScreenChoice {
    struct Display {
        std::string id;
        bool operator==(const Display&) const = default;
    };
    struct WithMouse {
        bool operator==(const WithMouse&) const = default;
    };
    struct WithKeyWindow {
        bool operator==(const WithKeyWindow&) const = default;
    };
    struct Main {
        bool operator==(const Main&) const = default;
    };

    std::variant<Display, WithMouse, WithKeyWindow, Main> value;

    static PanelScreenChoice display(std::string id) { return {Display{std::move(id)}}; }
    static PanelScreenChoice withMouse() { return {WithMouse{}}; }
    static PanelScreenChoice withKeyWindow() { return {WithKeyWindow{}}; }
    static PanelScreenChoice main() { return {Main{}}; }

    // The choices that need the front window's frame to resolve.
    bool needsWindowFrame() const { return std::holds_alternative<Display>(value) || std::holds_alternative<WithKeyWindow>(value); }

    bool operator==(const PanelScreenChoice&) const = default;
};

} // namespace tavlo
