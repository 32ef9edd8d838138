#include "TavloSystem/DesktopApplications.h"

namespace tavlo {

DesktopApplications::DesktopApplications(const std::string& displayName, std::shared_ptr<const DesktopEntryIndex> entries)
    : desktop_(displayName), entries_(entries ? std::move(entries) : std::make_shared<DesktopEntryIndex>())
{
}

std::optional<RunningAppHandle> DesktopApplications::applicationOf(X11Window window)
{
    // The class first: a clipboard owner's helper window has none, and is passed over without
    // the further round trip of its process.
    const auto windowClass = desktop_.windowClass(window);
    if (!windowClass)
        return std::nullopt;
    const auto pid = desktop_.processID(window);
    if (!pid)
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

// The active window first; the processes of all windows asked at once, as a clipboard owner's
// copy waits for this lookup.
std::optional<X11Window> DesktopApplications::windowOf(std::int32_t pid, bool activeOnly)
{
    std::vector<X11Window> candidates;
    if (const auto active = desktop_.activeWindow())
        candidates.push_back(*active);
    if (!activeOnly) {
        const std::vector<X11Window> clients = desktop_.clientWindows();
        candidates.insert(candidates.end(), clients.begin(), clients.end());
    }
    const std::vector<std::optional<std::int32_t>> processes = desktop_.processIDs(candidates);
    for (std::size_t index = 0; index < candidates.size(); ++index)
        if (processes[index] == pid)
            return candidates[index];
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
