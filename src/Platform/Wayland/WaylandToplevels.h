// The compositor's toplevel windows through zwlr_foreign_toplevel_manager_v1: their application
// ids and titles, which one is activated (holds the keyboard), and asking for one to be activated.
//
// The compositor sends each window's details and then "done"; a window's state counts only once
// done, so an activation is seen whole. Observers are called on the connection's thread after each
// change and must return at once. A window of XWayland has the id the compositor gives it (sway
// takes the X window's class).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class WaylandClient;

class WaylandToplevels {
public:
    struct Toplevel {
        std::uint32_t id = 0; // ours, stable while the window lives
        std::string appID;
        std::string title;

        bool operator==(const Toplevel&) const = default;
    };

    struct Observers {
        // The activated window changed; none when no window is activated.
        std::function<void(const std::optional<Toplevel>&)> activated;
        // A window was closed.
        std::function<void(const Toplevel&)> closed;
    };

    // Connects to `displayName` ($WAYLAND_DISPLAY when empty) and reads the windows there are.
    // Throws WaylandError when no compositor answers or it offers no foreign toplevels.
    WaylandToplevels(const std::string& displayName, Observers observers);
    ~WaylandToplevels();
    WaylandToplevels(const WaylandToplevels&) = delete;
    WaylandToplevels& operator=(const WaylandToplevels&) = delete;

    std::optional<Toplevel> activated() const;
    std::vector<Toplevel> all() const;
    // Asks the compositor to activate the window; false when it is gone.
    bool activate(std::uint32_t id);

    // The implementation's own.
    struct State;

private:
    std::unique_ptr<WaylandClient> client_;
    std::shared_ptr<State> state_;
};

} // namespace tavlo
