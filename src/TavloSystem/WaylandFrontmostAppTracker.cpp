/*
 * Follows the compositor's toplevels and keeps two things under one lock: the application in
 * front, and the last one in front that is not Tavlo's, with its window and class. The toplevels'
 * observers feed activated() and closed(), which update that state and then tell the streams.
 * Methods that need the present moment ask toplevels_ directly, the others read the stored state.
 * When the compositor cannot be followed, toplevels_ stays null and the queries answer false or
 * nothing.
 */
#include "TavloSystem/WaylandFrontmostAppTracker.h"

#include "Platform/Desktop/DesktopEntryIndex.h"
#include "Platform/Wayland/WaylandError.h"
#include "TavloSupport/Log.h"

namespace tavlo {

WaylandFrontmostAppTracker::WaylandFrontmostAppTracker(Options options) : options_(std::move(options))
{
    // The entries must be in place before the toplevels are created, because their observers call
    // identityOf, which uses them.
    if (!options_.entries)
        options_.entries = std::make_shared<DesktopEntryIndex>();
    try {
        toplevels_ = std::make_unique<WaylandToplevels>(
            options_.displayName,
            WaylandToplevels::Observers{[this](const std::optional<WaylandToplevels::Toplevel>& toplevel) { activated(toplevel); },
                                        [this](const WaylandToplevels::Toplevel& toplevel) { closed(toplevel); }});
    } catch (const WaylandError& error) {
        Log::logger(Log::Category::capture).error("The application in front cannot be followed: {}", publicValue(error.what()));
        return;
    }
    // Takes in the window that was in front before the tracker existed. The class is read before
    // the lock is taken, since classOf calls out to xwaylandFrontClass. If the window is Tavlo's
    // own, only current is set and the previous fields stay empty.
    const std::optional<WaylandToplevels::Toplevel> front = toplevels_->activated();
    const std::optional<WindowClass> frontClass = front ? classOf(*front) : std::nullopt;
    state_.withLock([&](State& state) {
        if (!front)
            return;
        state.current = identityOf(*front);
        if (!isOwn(*state.current)) {
            state.previousNonTavlo = state.current;
            state.previousWindow = front->id;
            state.previousClass = frontClass;
        }
    });
}

WaylandFrontmostAppTracker::~WaylandFrontmostAppTracker()
{
    // Ends the streams handed out by changes() and terminations(), so their readers do not wait
    // for further values.
    broadcaster_.finish();
    terminationBroadcaster_.finish();
    // Its thread calls back into this object.
    toplevels_.reset();
}

// Without a desktop entry the app id serves as both id and name, so two windows with the same app
// id still compare as one application.
AppIdentity WaylandFrontmostAppTracker::identityOf(const WaylandToplevels::Toplevel& toplevel) const
{
    if (const auto entry = options_.entries->entryForWindowClass(toplevel.appID, toplevel.appID))
        return {entry->id, entry->name};
    return {toplevel.appID, toplevel.appID};
}

// The id compared is the one identityOf gives. If a desktop entry matches one of Tavlo's windows,
// that entry's id must be in ownBundleIDs too.
bool WaylandFrontmostAppTracker::isOwn(const AppIdentity& identity) const
{
    return options_.ownBundleIDs.contains(identity.bundleID);
}

void WaylandFrontmostAppTracker::activated(const std::optional<WaylandToplevels::Toplevel>& toplevel)
{
    // A window without an app id names no application.
    std::optional<AppIdentity> identity;
    std::optional<WindowClass> windowClass;
    if (toplevel && !toplevel->appID.empty()) {
        identity = identityOf(*toplevel);
        // Read while the window is XWayland's active one, if it is XWayland's.
        windowClass = classOf(*toplevel);
    }
    // Only a change of application is announced. Going from window 4 to window 7 of one editor
    // returns false here, yet previousWindow becomes 7. When Tavlo comes to the front, or nothing
    // is, current changes and the previous fields keep the window before it.
    const bool changed = state_.withLock([&](State& state) {
        const bool differs = state.current != identity;
        state.current = identity;
        if (identity && !isOwn(*identity)) {
            state.previousNonTavlo = identity;
            state.previousWindow = toplevel->id;
            state.previousClass = windowClass;
        }
        return differs;
    });
    // Announced after the lock is released, so a listener may ask for the state without waiting on
    // it.
    if (changed)
        broadcaster_.yield(identity);
}

bool WaylandFrontmostAppTracker::hasWindow(const AppIdentity& identity) const
{
    if (!toplevels_)
        return false;
    for (const WaylandToplevels::Toplevel& toplevel : toplevels_->all())
        if (identityOf(toplevel) == identity)
            return true;
    return false;
}

// Looks for that very window by its id; another window of the same application does not stand in
// for it.
std::optional<std::string> WaylandFrontmostAppTracker::previousNonTavloTitle() const
{
    if (!toplevels_)
        return std::nullopt;
    const std::uint32_t window = state_.withLock([](const State& state) { return state.previousWindow; });
    for (const WaylandToplevels::Toplevel& toplevel : toplevels_->all())
        if (toplevel.id == window && !toplevel.title.empty())
            return toplevel.title;
    return std::nullopt;
}

// Another open window of the same application keeps it running, so nothing is announced until the
// last one closes. The remembered application is forgotten before listeners are told, so
// previousNonTavlo() no longer names it to them.
void WaylandFrontmostAppTracker::closed(const WaylandToplevels::Toplevel& toplevel)
{
    const AppIdentity identity = identityOf(toplevel);
    if (toplevel.appID.empty() || hasWindow(identity))
        return;
    state_.withLock([&](State& state) {
        if (state.previousNonTavlo == identity)
            state.previousNonTavlo.reset();
    });
    terminationBroadcaster_.yield(identity);
}

Task<std::optional<AppIdentity>> WaylandFrontmostAppTracker::current()
{
    co_return state_.withLock([](const State& state) { return state.current; });
}

// Unlike current(), this does not wait for an observer to have run, which suits
// WaylandAppActivator as it watches for the target.
std::optional<AppIdentity> WaylandFrontmostAppTracker::frontmostNow() const
{
    const auto front = toplevels_ ? toplevels_->activated() : std::nullopt;
    if (!front || front->appID.empty())
        return std::nullopt;
    return identityOf(*front);
}

Task<std::optional<RunningAppHandle>> WaylandFrontmostAppTracker::previousNonTavlo()
{
    const auto previous = state_.withLock([](const State& state) { return state.previousNonTavlo; });
    if (!previous || !hasWindow(*previous))
        co_return std::nullopt;
    co_return RunningAppHandle{0, *previous};
}

std::optional<WindowClass> WaylandFrontmostAppTracker::frontWindowClassNow() const
{
    const auto front = toplevels_ ? toplevels_->activated() : std::nullopt;
    if (!front || front->appID.empty())
        return std::nullopt;
    return classOf(*front);
}

// With XWayland's active window at instance "xterm" and class "Notes", a toplevel with app id
// "Notes" gets that pair. A toplevel "firefox" matches neither string, so a class left from
// another window is not taken for its own.
std::optional<WindowClass> WaylandFrontmostAppTracker::classOf(const WaylandToplevels::Toplevel& toplevel) const
{
    // XWayland's active window is this one when its class is the app id the compositor gives it.
    if (options_.xwaylandFrontClass)
        if (std::optional<WindowClass> x = options_.xwaylandFrontClass();
            x && (x->className == toplevel.appID || x->instance == toplevel.appID))
            return x;
    // The app id stands in both places, so the terminal table matches it either way.
    return WindowClass{toplevel.appID, toplevel.appID};
}

Task<std::optional<WindowClass>> WaylandFrontmostAppTracker::currentWindowClass()
{
    const auto front = toplevels_ ? toplevels_->activated() : std::nullopt;
    if (front && !front->appID.empty() && !isOwn(identityOf(*front)))
        co_return classOf(*front);
    // The stored class is needed because xwaylandFrontClass tells only of the window active now,
    // which is no longer the one asked about.
    co_return state_.withLock([](const State& state) { return state.previousClass; });
}

AsyncStream<std::optional<AppIdentity>> WaylandFrontmostAppTracker::changes()
{
    return broadcaster_.stream();
}

AsyncStream<AppIdentity> WaylandFrontmostAppTracker::terminations()
{
    return terminationBroadcaster_.stream();
}

bool WaylandFrontmostAppTracker::requestActivation(const AppIdentity& identity)
{
    if (!toplevels_)
        return false;
    const std::uint32_t last = state_.withLock([](const State& state) { return state.previousWindow; });
    std::optional<std::uint32_t> chosen;
    for (const WaylandToplevels::Toplevel& toplevel : toplevels_->all()) {
        if (identityOf(toplevel) != identity)
            continue;
        // The first window found is kept unless the one last in front turns up. With windows 3, 5
        // and 8 and last 5, the choice goes from 3 to 5 and stays there; if last belongs to
        // another application, it is 3.
        if (!chosen || toplevel.id == last)
            chosen = toplevel.id;
    }
    try {
        return chosen && toplevels_->activate(*chosen);
    } catch (const WaylandError&) {
        return false;
    }
}

} // namespace tavlo
