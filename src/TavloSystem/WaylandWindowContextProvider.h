// Where the user was working on a Wayland session: the title of the window last in front other
// than Tavlo's, as the compositor's foreign toplevels give it, as the window manager gives it on
// X11. The application handles of a Wayland session name no process (pid 0): those are answered
// here, any other by the provider that finds windows by their process.
#pragma once

#include "TavloSystem/WindowContextProviding.h"

#include <memory>

namespace tavlo {

class WaylandFrontmostAppTracker;

class WaylandWindowContextProvider final : public WindowContextProviding {
public:
    WaylandWindowContextProvider(std::shared_ptr<const WaylandFrontmostAppTracker> windows,
                                 std::shared_ptr<WindowContextProviding> byProcess);

    Task<WindowContext> context(std::int32_t pid, Duration timeout) override;
    Task<FocusedTextGeometry> focusedTextGeometry(Duration timeout) override;
    void close() override;

private:
    std::shared_ptr<const WaylandFrontmostAppTracker> windows_;
    std::shared_ptr<WindowContextProviding> byProcess_;
};

} // namespace tavlo
