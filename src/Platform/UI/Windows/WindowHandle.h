// Which window a view is shown in, without the window system's types: an identity that two views
// of one window share and views of different windows never do. The view widget writes it into the
// environment (`env::window`) and writes it anew when the widget moves into another window; a tree
// shown in no window reads the empty handle.
#pragma once

#include "Platform/UI/EnvironmentKey.h"

#include <cstdint>

namespace tavlo::ui {

struct WindowHandle {
    std::uintptr_t identity = 0;

    explicit operator bool() const { return identity != 0; }
    bool operator==(const WindowHandle&) const = default;
};

namespace env {
inline const EnvironmentKey<WindowHandle> window{"window", WindowHandle{}};
} // namespace env

} // namespace tavlo::ui
