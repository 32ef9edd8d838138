#include "Platform/Desktop/X11SelectionWatcher.h"

#include "Platform/Desktop/X11Connection.h"

#include <xcb/xfixes.h>

namespace tavlo {

namespace {

// Enough to find a writer's own change even when other owners changed right after it.
constexpr std::size_t rememberedChanges = 32;

} // namespace

X11SelectionWatcher::X11SelectionWatcher(const std::string& displayName, const std::string& selectionName)
    : connection_(std::make_unique<X11Connection>(displayName))
{
    firstXFixesEvent_ = connection_->watchSelectionOwner(connection_->createWindow(0), connection_->atom(selectionName));

    if (!wakeSignal_.isOpen())
        throw X11Error("Cannot create the wake-up descriptor of the clipboard watcher");
    thread_ = std::thread([this] { run(); });
}

X11SelectionWatcher::~X11SelectionWatcher()
{
    wakeSignal_.wake();
    thread_.join();
}

std::optional<std::int64_t> X11SelectionWatcher::waitForOwnerChange(std::uint32_t owner, std::uint32_t timestamp,
                                                                    std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(mutex_);
    std::optional<std::int64_t> found;
    changed_.wait_until(lock, deadline, [&] {
        for (const CountedChange& counted : recentChanges_) {
            if (counted.change == X11SelectionChange{owner, timestamp})
                found = counted.countAfter;
        }
        return found.has_value();
    });
    return found;
}

std::optional<X11SelectionChange> X11SelectionWatcher::changeCounted(std::int64_t count)
{
    std::lock_guard lock(mutex_);
    for (const CountedChange& counted : recentChanges_) {
        if (counted.countAfter == count)
            return counted.change;
    }
    return std::nullopt;
}

bool X11SelectionWatcher::waitForCountAbove(std::int64_t count, std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return changeCount() > count; });
}

void X11SelectionWatcher::run()
{
    try {
        for (;;) {
            X11Event event = connection_->nextEvent(wakeSignal_.descriptor());
            if (!event)
                return; // asked to stop
            if (!X11Connection::isSelectionOwnerChange(*event, firstXFixesEvent_))
                continue;
            const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(*event);
            record({notify.owner, notify.selection_timestamp});
        }
    } catch (const X11Error&) {
        // The server went away: the count stays where it is, as nothing can change any more.
    }
}

void X11SelectionWatcher::setChangeObserver(ChangeObserver observer)
{
    std::lock_guard lock(observerMutex_);
    observer_ = std::move(observer);
}

void X11SelectionWatcher::record(const X11SelectionChange& change)
{
    std::int64_t countAfter = 0;
    {
        std::lock_guard lock(mutex_);
        countAfter = count_.load(std::memory_order_relaxed) + 1;
        count_.store(countAfter, std::memory_order_release);
        recentChanges_.push_back({change, countAfter});
        if (recentChanges_.size() > rememberedChanges)
            recentChanges_.pop_front();
    }
    changed_.notify_all();
    ChangeObserver observer;
    {
        std::lock_guard lock(observerMutex_);
        observer = observer_;
    }
    if (observer)
        observer(change, countAfter);
}

} // namespace tavlo
