#include "TavloSystem/DesktopApplications.h"

namespace tavlo {

DesktopApplications::DesktopApplications(const std::string& displayName, std::shared_ptr<const DesktopEntryIndex> entries)
    : desktop_(displayName), entries_(entries ? std::move(entries) : std::make_shared<DesktopEntryIndex>())
{
}

std::optional<RunningAppHandle> DesktopApplications::applicationOf(X11Window window)
{
    const auto pid = desktop_.processID(window);
    const auto windowClass = desktop_.windowClass(window);
    if (!pid || !windowClass)
        return std::nullopt;
    // A window class rarely spells the desktop-file id of a reverse-domain name ("Mousepad" for
    // "org.xfce.mousepad"), while the toolkit's own application id does: the id Settings stores
    // for an application chosen from its .desktop file is then the one its copies carry.
    if (const auto id = desktop_.applicationID(window))
        if (const auto entry = entries_->entryForID(*id))
            return RunningAppHandle{*pid, {entry->id, entry->name}};
    if (const auto entry = entries_->entryForWindowClass(windowClass->className, windowClass->instance))
        return RunningAppHandle{*pid, {entry->id, entry->name}};
    const std::string& name = windowClass->className.empty() ? windowClass->instance : windowClass->className;
    if (name.empty())
        return std::nullopt;
    return RunningAppHandle{*pid, {name, name}};
}

std::optional<RunningAppHandle> DesktopApplications::frontmost()
{
    const auto window = desktop_.activeWindow();
    return window ? applicationOf(*window) : std::nullopt;
}

std::optional<std::int32_t> DesktopApplications::frontmostPID()
{
    const auto window = desktop_.activeWindow();
    return window ? desktop_.processID(*window) : std::nullopt;
}

std::optional<X11Window> DesktopApplications::windowOf(std::int32_t pid, bool activeOnly)
{
    if (const auto active = desktop_.activeWindow(); active && desktop_.processID(*active) == pid)
        return active;
    if (activeOnly)
        return std::nullopt;
    for (const X11Window window : desktop_.clientWindows())
        if (desktop_.processID(window) == pid)
            return window;
    return std::nullopt;
}

std::optional<std::string> DesktopApplications::bundleID(std::int32_t pid)
{
    const auto window = windowOf(pid);
    const auto application = window ? applicationOf(*window) : std::nullopt;
    if (!application)
        return std::nullopt;
    return application->identity.bundleID;
}

bool DesktopApplications::requestActivation(std::int32_t pid)
{
    const auto window = windowOf(pid);
    return window && desktop_.requestActivation(*window);
}

} // namespace tavlo
