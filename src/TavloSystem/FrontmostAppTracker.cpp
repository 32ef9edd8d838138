#include "TavloSystem/FrontmostAppTracker.h"

#include <unistd.h>

namespace tavlo {

// Processes watched at most; the oldest is forgotten first.
constexpr std::size_t maximumWatchedProcesses = 64;

FrontmostAppTracker::FrontmostAppTracker() : FrontmostAppTracker(Options{}) {}

FrontmostAppTracker::FrontmostAppTracker(Options options)
    : options_(std::move(options)),
      applications_(std::make_shared<DesktopApplications>(options_.displayName, options_.entries))
{
    if (options_.ownPID == 0)
        options_.ownPID = static_cast<std::int32_t>(getpid());
    exitWatcher_ = std::make_unique<ProcessExitWatcher>([this](pid_t pid) { terminated(pid); },
                                                        maximumWatchedProcesses);
    const std::optional<X11Window> window = applications_->desktop().activeWindow();
    const auto front = frontOf(window);
    state_.withLock([&](State& state) {
        state.current = front;
        state.currentWindow = window;
        if (front && !isOwn(*front))
            state.previousNonTavlo = front;
        if (front)
            state.watched[front->pid] = front->identity;
    });
    if (front)
        exitWatcher_->watch(front->pid);
    windowWatcher_ = std::make_unique<X11ActiveWindowWatcher>(
        options_.displayName, [this](std::optional<X11Window> window) { activated(window); });
}

FrontmostAppTracker::~FrontmostAppTracker()
{
    broadcaster_.finish();
    terminationBroadcaster_.finish();
    // Stop the watchers first: their threads call back into this object.
    windowWatcher_.reset();
    exitWatcher_.reset();
}

bool FrontmostAppTracker::isOwn(const RunningAppHandle& handle) const
{
    return handle.pid == options_.ownPID || options_.ownBundleIDs.count(handle.identity.bundleID) > 0;
}

std::optional<RunningAppHandle> FrontmostAppTracker::frontOf(std::optional<X11Window> window)
{
    std::optional<RunningAppHandle> handle = window ? applications_->applicationOf(*window) : std::nullopt;
    if (handle && isOwn(*handle) && !applications_->desktop().isViewable(*window))
        return std::nullopt;
    return handle;
}

void FrontmostAppTracker::activated(std::optional<X11Window> window)
{
    const std::optional<RunningAppHandle> handle = frontOf(window);
    const bool changed = state_.withLock([&](State& state) {
        const bool differs = state.current.has_value() != handle.has_value() ||
                             (handle && state.current->identity != handle->identity);
        state.current = handle;
        state.currentWindow = window;
        if (handle && !isOwn(*handle))
            state.previousNonTavlo = handle;
        if (handle) {
            state.watched[handle->pid] = handle->identity;
            if (state.watched.size() > maximumWatchedProcesses)
                state.watched.erase(state.watched.begin());
        }
        return differs;
    });
    if (handle)
        exitWatcher_->watch(handle->pid);
    if (changed)
        broadcaster_.yield(handle ? std::optional<AppIdentity>(handle->identity) : std::nullopt);
}

void FrontmostAppTracker::terminated(std::int32_t pid)
{
    const std::optional<AppIdentity> identity = state_.withLock([&](State& state) -> std::optional<AppIdentity> {
        if (state.previousNonTavlo && state.previousNonTavlo->pid == pid)
            state.previousNonTavlo.reset();
        const auto found = state.watched.find(pid);
        if (found == state.watched.end())
            return std::nullopt;
        AppIdentity gone = found->second;
        state.watched.erase(found);
        return gone;
    });
    if (identity)
        terminationBroadcaster_.yield(*identity);
}

Task<std::optional<AppIdentity>> FrontmostAppTracker::current()
{
    const auto [front, window] = state_.withLock([](const State& state) {
        return std::make_pair(state.current, state.currentWindow);
    });
    if (!front)
        co_return std::nullopt;
    // Hiding our window leaves the active window as it was: whether it is still shown is asked now.
    if (isOwn(*front) && !(window && applications_->desktop().isViewable(*window)))
        co_return std::nullopt;
    co_return front->identity;
}

Task<std::optional<RunningAppHandle>> FrontmostAppTracker::previousNonTavlo()
{
    const auto previous = state_.withLock([](const State& state) { return state.previousNonTavlo; });
    if (previous && !ProcessExitWatcher::isRunning(previous->pid))
        co_return std::nullopt;
    co_return previous;
}

Task<std::optional<WindowClass>> FrontmostAppTracker::currentWindowClass()
{
    X11Desktop& desktop = applications_->desktop();
    const std::optional<X11Window> window = desktop.activeWindow();
    co_return window ? desktop.windowClass(*window) : std::nullopt;
}

AsyncStream<std::optional<AppIdentity>> FrontmostAppTracker::changes() { return broadcaster_.stream(); }

AsyncStream<AppIdentity> FrontmostAppTracker::terminations() { return terminationBroadcaster_.stream(); }

} // namespace tavlo
