#include "TavloSystem/DesktopApplications.h"

#include <algorithm>
#include <map>

namespace tavlo {
namespace {

// The windows a process may be found in front with: the active window first, then the managed ones.
std::vector<X11Window> candidateWindows(ManagedWindows managed, bool activeOnly = false)
{
    std::vector<X11Window> candidates;
    if (!activeOnly)
        candidates = std::move(managed.clients);
    if (managed.active)
        candidates.insert(candidates.begin(), *managed.active);
    return candidates;
}

} // namespace

DesktopApplications::DesktopApplications(const std::string& displayName, std::shared_ptr<const DesktopEntryIndex> entries)
    : desktop_(displayName), entries_(entries ? std::move(entries) : std::make_shared<DesktopEntryIndex>())
{
}

std::optional<RunningAppHandle> DesktopApplications::applicationOf(X11Window window)
{
    return applicationOf(desktop_.facts({window}).front());
}

std::optional<RunningAppHandle> DesktopApplications::applicationOf(const WindowFacts& window) const
{
    if (!window.windowClass || !window.processID)
        return std::nullopt;
    const WindowClass& windowClass = *window.windowClass;
    const std::int32_t pid = *window.processID;
    // A window class rarely spells the desktop-file id of a reverse-domain name ("Mousepad" for
    // "org.xfce.mousepad"), while the toolkit's own application id does: the id Settings stores
    // for an application chosen from its .desktop file is then the one its copies carry.
    if (window.applicationID)
        if (const auto entry = entries_->entryForID(*window.applicationID))
            return RunningAppHandle{pid, {entry->id, entry->name}};
    if (const auto entry = entries_->entryForWindowClass(windowClass.className, windowClass.instance))
        return RunningAppHandle{pid, {entry->id, entry->name}};
    const std::string& name = windowClass.className.empty() ? windowClass.instance : windowClass.className;
    if (name.empty())
        return std::nullopt;
    return RunningAppHandle{pid, {name, name}};
}

// Toolkits own the clipboard through an unmapped helper window: GTK's names its process and its
// client leader but no class, xclip's names nothing at all. The helper is credited to the
// application of its process's managed windows, so a copy carries the identity its program has in
// front; a window that leads to no process with a class is nobody's.
//
// The owner of a quick copy is gone a few round trips later. The windows the last lookup found
// managed are asked about in the same round as the owner and the window manager's lists, so a
// burst's lookups take one round while the windows stay as they were; each answer is asked anew,
// and only a window the lists name that was not asked about costs a second round.
std::optional<RunningAppHandle> DesktopApplications::applicationOwning(X11Window window, const std::optional<RunningAppHandle>& front)
{
    const std::vector<X11Window> expected = lastCandidates_.withLock([](const std::vector<X11Window>& last) { return last; });
    std::vector<X11Window> asked = expected;
    asked.insert(asked.begin(), window);
    ManagedWindows managed;
    const std::vector<WindowFacts> answers = desktop_.facts(asked, &managed);
    const std::vector<X11Window> candidates = candidateWindows(std::move(managed));
    lastCandidates_.withLock([&](std::vector<X11Window>& last) { last = candidates; });

    const WindowFacts& owner = answers.front();
    if (std::optional<RunningAppHandle> application = applicationOf(owner))
        return application;
    const auto isFront = [&](const std::optional<std::int32_t>& pid) { return pid && front && front->pid == *pid; };
    if (isFront(owner.processID))
        return front;
    if (!owner.processID && !owner.clientLeader)
        return std::nullopt;

    std::map<X11Window, WindowFacts> known;
    for (std::size_t index = 0; index < expected.size(); ++index)
        known.emplace(expected[index], answers[index + 1]);
    std::vector<X11Window> missing;
    for (const X11Window candidate : candidates)
        if (!known.contains(candidate) && std::find(missing.begin(), missing.end(), candidate) == missing.end())
            missing.push_back(candidate);
    // The leader is asked with them when a second round is made anyway, or when the owner names no
    // process of its own.
    std::optional<WindowFacts> leader;
    const auto askMissing = [&](bool withLeader) {
        std::vector<X11Window> windows = missing;
        if (withLeader)
            windows.push_back(*owner.clientLeader);
        std::vector<WindowFacts> facts = desktop_.facts(windows);
        if (withLeader) {
            leader = facts.back();
            facts.pop_back();
        }
        for (std::size_t index = 0; index < missing.size(); ++index)
            known.insert_or_assign(missing[index], facts[index]);
        missing.clear();
    };
    if (!missing.empty() || !owner.processID)
        askMissing(owner.clientLeader.has_value());
    const std::optional<std::int32_t> pid = owner.processID ? owner.processID : leader ? leader->processID : std::nullopt;
    if (isFront(pid))
        return front;
    if (pid)
        for (const X11Window candidate : candidates)
            if (const WindowFacts& facts = known.at(candidate); facts.processID == pid) {
                if (std::optional<RunningAppHandle> application = applicationOf(facts))
                    return application;
                break;
            }
    if (!owner.clientLeader)
        return std::nullopt;
    if (!leader)
        askMissing(true);
    return applicationOf(*leader);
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

// The processes of all candidates asked at once.
std::optional<X11Window> DesktopApplications::windowOf(std::int32_t pid, bool activeOnly)
{
    const std::vector<X11Window> candidates = candidateWindows(desktop_.managedWindows(), activeOnly);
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
