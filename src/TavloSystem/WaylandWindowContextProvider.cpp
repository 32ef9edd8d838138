/*
 * Answers window context from one of two sources, chosen by the pid: the wrapped by-process
 * provider, or the title the Wayland tracker remembers. Text geometry and closing go straight to
 * the wrapped provider.
 */
#include "TavloSystem/WaylandWindowContextProvider.h"

#include "TavloSystem/WaylandFrontmostAppTracker.h"

namespace tavlo {

WaylandWindowContextProvider::WaylandWindowContextProvider(std::shared_ptr<const WaylandFrontmostAppTracker> windows,
                                                           std::shared_ptr<WindowContextProviding> byProcess)
    : windows_(std::move(windows)), byProcess_(std::move(byProcess))
{
}

Task<WindowContext> WaylandWindowContextProvider::context(std::int32_t pid, Duration timeout)
{
    if (pid != 0) {
        WindowContext read = co_await byProcess_->context(pid, timeout);
        co_return read;
    }
    // Only the title is filled and `timeout` plays no part, as nothing is awaited on this path.
    co_return WindowContext{.windowTitle = windows_->previousNonTavloTitle()};
}

Task<FocusedTextGeometry> WaylandWindowContextProvider::focusedTextGeometry(Duration timeout)
{
    FocusedTextGeometry geometry = co_await byProcess_->focusedTextGeometry(timeout);
    co_return geometry;
}

void WaylandWindowContextProvider::close()
{
    byProcess_->close();
}

} // namespace tavlo
