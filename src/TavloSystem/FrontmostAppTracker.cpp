/*
 * Keeps one locked record of the window and application in front, fed by two watchers that call in
 * from their own threads. A window change goes through describe(), which finds the application and
 * whether it is ours, then into the state, and is published only when the identity differs. The
 * application's process is then watched, and its end comes back through terminated(). current()
 * and the Wayland checks copy the state under the lock and query the desktop afterwards, since our
 * window can be hidden without a new activation.
 */
#include "TavloSystem/FrontmostAppTracker.h"

#include "TavloSupport/TavloPaths.h"

#include <unistd.h>

namespace tavlo {

// Processes watched at most; the oldest is forgotten first.
constexpr std::size_t maximumWatchedProcesses = 64;

namespace {

AppIdentity ownIdentity()
{
    return AppIdentity{std::string(TavloPaths::bundleIdentifier), "Tavlo"};
}

} // namespace

FrontmostAppTracker::FrontmostAppTracker() : FrontmostAppTracker(Options{})
{
}

FrontmostAppTracker::FrontmostAppTracker(Options options)
    : options_(std::move(options)),
      applications_(options_.applications ? options_.applications
                                          : std::make_shared<DesktopApplications>(options_.displayName, options_.entries))
{
    if (options_.ownPID == 0)
        options_.ownPID = static_cast<std::int32_t>(getpid());
    exitWatcher_ = std::make_unique<ProcessExitWatcher>([this](pid_t pid) { terminated(pid); }, maximumWatchedProcesses);
    const ActiveWindow active = describe(applications_->desktop().activeWindow());
    const std::optional<RunningAppHandle>& front = active.front;
    state_.withLock([&](State& state) {
        state.current = front;
        state.currentWindow = active.window;
        if (front) {
            // Set without publishing, so activating the same application again right after the
            // start is no change.
            state.published = front->identity;
            state.watched[front->pid] = front->identity;
        }
        if (front && !active.isOurs)
            state.previousNonTavlo = front;
        if (active.window && !active.isOurs)
            state.lastOtherWindow = active.window;
    });
    // The entry in `watched` is made before the watch starts, because terminated() reports only
    // pids it finds there.
    if (front)
        exitWatcher_->watch(front->pid);
    // Started last: activated() uses the exit watcher and compares with the state filled above.
    windowWatcher_ =
        std::make_unique<X11ActiveWindowWatcher>(options_.displayName, [this](std::optional<X11Window> window) { activated(window); });
}

FrontmostAppTracker::~FrontmostAppTracker()
{
    broadcaster_.finish();
    terminationBroadcaster_.finish();
    // Stop the watchers first: their threads call back into this object.
    windowWatcher_.reset();
    // Goes second, since activated() calls exitWatcher_->watch() and must not run once this is
    // gone.
    exitWatcher_.reset();
}

bool FrontmostAppTracker::isOwn(const RunningAppHandle& handle) const
{
    // The identity counts as well as the pid, so a second process of ours is not taken for another
    // application.
    return handle.pid == options_.ownPID || options_.ownBundleIDs.count(handle.identity.bundleID) > 0;
}

FrontmostAppTracker::ActiveWindow FrontmostAppTracker::describe(std::optional<X11Window> window)
{
    ActiveWindow active{.window = window};
    if (!window)
        return active;
    active.front = applications_->applicationOf(*window);
    active.isOurs = active.front && isOwn(*active.front);
    if (!active.isOurs)
        return active;
    // A hidden window of ours leaves isOurs true with no front, the pair by which
    // windowClassWhileActive() knows to fall back on another window.
    if (applications_->desktop().isViewable(*window))
        active.front->identity = ownIdentity();
    else
        active.front.reset();
    return active;
}

void FrontmostAppTracker::activated(std::optional<X11Window> window)
{
    const ActiveWindow active = describe(window);
    const std::optional<RunningAppHandle>& handle = active.front;
    const bool changed = state_.withLock([&](State& state) {
        // Written before the early return, so current() answers none while no window is active,
        // though `published` stays. Editor, none, editor therefore publishes nothing, and editor,
        // none, browser publishes the browser once.
        state.current = handle;
        state.currentWindow = window;
        // No active window is the manager between two windows, or the user between applications.
        if (!window)
            return false;
        // Pids are not compared: going from pid 10 to pid 20 with one identity updates `current`
        // but is not published.
        const bool differs = state.published.has_value() != handle.has_value() || (handle && state.published != handle->identity);
        state.published = handle ? std::optional<AppIdentity>(handle->identity) : std::nullopt;
        // A window whose application is unknown still counts for the keystroke class, while the
        // previous application stays the last one identified.
        if (!active.isOurs) {
            state.lastOtherWindow = window;
            if (handle)
                state.previousNonTavlo = handle;
        }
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
    // The identity is copied out so that the stream is fed with the lock released. Erasing the
    // entry keeps a second call for the same pid from reporting it again.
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
    // Both are copied under one lock, so they belong to the same activation.
    const auto [front, window] = state_.withLock([](const State& state) { return std::make_pair(state.current, state.currentWindow); });
    if (!front)
        co_return std::nullopt;
    // Hiding our window leaves the active window as it was: whether it is still shown is asked now.
    if (isOwn(*front) && !(window && applications_->desktop().isViewable(*window)))
        co_return std::nullopt;
    co_return front->identity;
}

bool FrontmostAppTracker::waylandWindowInFront() const
{
    if (!options_.onWaylandSession)
        return false;
    const auto [front, window] = state_.withLock([](const State& state) { return std::make_pair(state.current, state.currentWindow); });
    // A hidden window of ours still named active is giving the keyboard back to the window it came
    // from, which XWayland does not name when it is a Wayland window.
    return !window || (front && isOwn(*front) && !applications_->desktop().isViewable(*window));
}

bool FrontmostAppTracker::otherX11WindowInFront() const
{
    const auto [front, window] = state_.withLock([](const State& state) { return std::make_pair(state.current, state.currentWindow); });
    return window && front && !isOwn(*front);
}

bool FrontmostAppTracker::reachesUnnamedFront() const
{
    return waylandWindowInFront() && options_.reachesWaylandWindows && options_.reachesWaylandWindows();
}

std::optional<FrontmostAppTracking::OutOfReach> FrontmostAppTracker::frontOutOfReach() const
{
    if (!waylandWindowInFront() || (options_.reachesWaylandWindows && options_.reachesWaylandWindows()))
        return std::nullopt;
    // An empty OutOfReach still says that the front cannot be reached, only without naming it;
    // nullopt would mean that it can.
    return options_.waylandFront ? options_.waylandFront() : OutOfReach{};
}

Task<std::optional<RunningAppHandle>> FrontmostAppTracker::previousNonTavlo()
{
    const auto previous = state_.withLock([](const State& state) { return state.previousNonTavlo; });
    // The process may have ended before terminated() has run for it.
    if (previous && !ProcessExitWatcher::isRunning(previous->pid))
        co_return std::nullopt;
    co_return previous;
}

Task<std::optional<WindowClass>> FrontmostAppTracker::currentWindowClass()
{
    std::optional<WindowClass> windowClass = co_await windowClassWhileActive(applications_->desktop().activeWindow());
    co_return windowClass;
}

Task<std::optional<WindowClass>> FrontmostAppTracker::windowClassWhileActive(std::optional<std::uint32_t> activeWindow)
{
    std::optional<X11Window> window = activeWindow;
    // A visible window of ours is kept, and so is one whose application is unknown. The fallback
    // is itself empty until another window has been active, and the answer is then none.
    if (const ActiveWindow active = describe(window); !window || (active.isOurs && !active.front))
        window = state_.withLock([](const State& state) { return state.lastOtherWindow; });
    co_return window ? applications_->desktop().windowClass(*window) : std::nullopt;
}

Task<std::optional<AppIdentity>> FrontmostAppTracker::applicationOwning(std::uint32_t window)
{
    const std::optional<RunningAppHandle> front = state_.withLock([](const State& state) { return state.current; });
    const std::optional<RunningAppHandle> owner = applications_->applicationOwning(window, front);
    if (!owner)
        co_return std::nullopt;
    // Unlike describe(), this does not ask whether our window is shown: a hidden one still gives
    // Tavlo's identity.
    co_return isOwn(*owner) ? ownIdentity() : owner->identity;
}

AsyncStream<std::optional<AppIdentity>> FrontmostAppTracker::changes()
{
    return broadcaster_.stream();
}

AsyncStream<AppIdentity> FrontmostAppTracker::terminations()
{
    return terminationBroadcaster_.stream();
}

} // namespace tavlo
