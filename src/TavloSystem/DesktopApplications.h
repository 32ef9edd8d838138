// The desktop's running applications as the window manager and the .desktop files show them.
//
// An application is known by its windows: the process that _NET_WM_PID names and the identity
// that its toolkit's application id or else its WM_CLASS leads to (the desktop-file id and Name,
// else the window class itself). This
// stands in for the platform's list of running applications for the front-application tracker,
// the activator and the window-context provider. Calls may come from any thread.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "Platform/Desktop/DesktopEntryIndex.h"
#include "Platform/Desktop/X11Desktop.h"
#include "TavloSystem/RunningAppHandle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class DesktopApplications {
public:
    // The X server of `displayName` ($DISPLAY when empty); throws X11Error when unreachable.
    explicit DesktopApplications(const std::string& displayName = {}, std::shared_ptr<const DesktopEntryIndex> entries = nullptr);

    X11Desktop& desktop() { return desktop_; }

    // The application of a window: none when the window names no process or no class.
    std::optional<RunningAppHandle> applicationOf(X11Window window);
    // The application whose window owns a selection: the window's own, else that of the managed
    // window of its process (`front` when that is the front application's), else its client
    // leader's; none when none of them names an application.
    std::optional<RunningAppHandle> applicationOwning(X11Window window, const std::optional<RunningAppHandle>& front);
    // The application of the active window.
    std::optional<RunningAppHandle> frontmost();
    std::optional<std::int32_t> frontmostPID();
    // The window to read or raise for a process: the active window when it is the process's,
    // else its first managed window.
    std::optional<X11Window> windowOf(std::int32_t pid, bool activeOnly = false);
    // The identity of a process's application (desktop-file id, else window class).
    std::optional<std::string> bundleID(std::int32_t pid);
    // Asks the window manager to activate a window of the process; false when it has none.
    bool requestActivation(std::int32_t pid);

private:
    std::optional<RunningAppHandle> applicationOf(const WindowFacts& window) const;

    X11Desktop desktop_;
    std::shared_ptr<const DesktopEntryIndex> entries_;
    // The active and managed windows the last owner's lookup found, asked about with the next.
    Locked<std::vector<X11Window>> lastCandidates_;
};

} // namespace tavlo
