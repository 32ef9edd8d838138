/*
 * Turns the session's environment and a probe of its compositor into one DesktopBackend value.
 * choose gathers the facts and probes only when WAYLAND_DISPLAY is non-empty; decide applies the
 * rules to its arguments alone, so they can be exercised without a compositor. name and lacking
 * then put the stored result into words.
 */
#include "TavloSystem/DesktopBackend.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tavlo {

std::string DesktopBackend::name() const
{
    if (kind == Kind::wayland)
        return "Wayland (data control)";
    return isWaylandSession() ? "X11 through XWayland" : "X11";
}

std::string DesktopBackend::lacking() const
{
    if (!isWaylandSession())
        return {};
    if (!compositor.reachable)
        return "the Wayland compositor at " + waylandDisplay + " does not answer";
    std::string line;
    for (const std::string& protocol : compositor.missing())
        line += (line.empty() ? "" : ", ") + protocol;
    return line;
}

DesktopBackend DesktopBackend::decide(std::string waylandDisplay, WaylandCompositorFeatures compositor)
{
    DesktopBackend backend;
    backend.waylandDisplay = std::move(waylandDisplay);
    backend.compositor = compositor;
    // Data control settles the kind: with it but no virtual keyboard the result is wayland and
    // keysThroughXWayland; without it the kind stays x11 and that flag false.
    if (backend.isWaylandSession() && compositor.reachable && compositor.dataControl)
        backend.kind = Kind::wayland;
    backend.keysThroughXWayland = backend.kind == Kind::wayland && !compositor.virtualKeyboard;
    return backend;
}

DesktopBackend DesktopBackend::choose(const std::function<std::optional<std::string>(const char*)>& variable)
{
    const auto read = [&](const char* name) -> std::optional<std::string> {
        if (variable)
            return variable(name);
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::string display = read("WAYLAND_DISPLAY").value_or("");
    if (display.empty())
        return decide({}, {});
    DesktopBackend backend = decide(display, probeWaylandCompositor(display));
    backend.isSway = !read("SWAYSOCK").value_or("").empty();
    // A list of names separated by colons ("ubuntu:GNOME").
    std::string desktops = ":" + read("XDG_CURRENT_DESKTOP").value_or("") + ":";
    // With its outer colons, "ubuntu:GNOME" becomes ":UBUNTU:GNOME:", so the searches below match
    // whole names: ":GNOME-CLASSIC:" does not contain ":GNOME:".
    std::transform(desktops.begin(), desktops.end(), desktops.begin(), [](unsigned char c) { return std::toupper(c); });
    backend.isGnome = desktops.find(":GNOME:") != std::string::npos;
    backend.isKde = desktops.find(":KDE:") != std::string::npos;
    return backend;
}

} // namespace tavlo
