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
    xcb_connection_t* raw = connection_->raw();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(raw, &xcb_xfixes_id);
    if (extension == nullptr || extension->present == 0)
        throw X11Error("The X server lacks the XFixes extension, which tells when the clipboard changes");
    firstXFixesEvent_ = extension->first_event;
    // XFixes answers nothing until the client has told it which version it speaks.
    X11Reply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
        raw, xcb_xfixes_query_version(raw, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    if (!version)
        throw X11Error("The X server did not answer the XFixes version query");

    const xcb_window_t window = connection_->createWindow(0);
    xcb_xfixes_select_selection_input(raw, window, connection_->atom(selectionName),
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // A round trip: once it returns, every later ownership change reaches this connection.
    if (!connection_->roundTrip())
        throw X11Error("The connection to the X server was lost while watching the clipboard");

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
        for (const OwnerChange& change : recentChanges_) {
            if (change.owner == owner && change.timestamp == timestamp)
                found = change.countAfter;
        }
        return found.has_value();
    });
    return found;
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
                return;  // asked to stop
            if ((event->response_type & 0x7f) != firstXFixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY)
                continue;
            const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(*event);
            record(notify.owner, notify.selection_timestamp);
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

void X11SelectionWatcher::record(std::uint32_t owner, std::uint32_t timestamp)
{
    {
        std::lock_guard lock(mutex_);
        const std::int64_t countAfter = count_.load(std::memory_order_relaxed) + 1;
        count_.store(countAfter, std::memory_order_release);
        recentChanges_.push_back({owner, timestamp, countAfter});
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
        observer();
}

} // namespace tavlo
