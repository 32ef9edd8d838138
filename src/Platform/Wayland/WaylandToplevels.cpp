/*
 * Keeps a table of the compositor's windows, filled by protocol events and read by callers under
 * one mutex. An opened window gets an entry, its detail events write to the pending half, and
 * done() copies that half to the one callers see. report() then compares the activated id with the
 * last one and calls the observer with the mutex released. The constructor makes its round trips
 * before reporting is switched on, so the windows found there cause no calls.
 */
#include "Platform/Wayland/WaylandToplevels.h"

#include "Platform/Wayland/WaylandClient.h"
#include "Platform/Wayland/WaylandError.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <mutex>

namespace tavlo {

namespace {

struct Window {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    WaylandToplevels::Toplevel shown; // as of the last "done"
    WaylandToplevels::Toplevel pending; // as the events since then say
    bool activated = false;
    bool pendingActivated = false;
};

} // namespace

struct WaylandToplevels::State {
    mutable std::mutex mutex;
    std::vector<Window> windows;
    // The id report() last saw. It is updated even while reporting is off, so the first change
    // told is measured against the window activated at the start.
    std::optional<std::uint32_t> activatedID;
    Observers observers;
    std::uint32_t nextID = 1;
    bool reporting = false; // the windows there are at the start are no change
    // The connection's thread only.
    wl_seat* seat = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager = nullptr;

    // Call with the mutex held. The pointer goes into the vector, so adding or erasing a window
    // invalidates it.
    Window* find(zwlr_foreign_toplevel_handle_v1* handle)
    {
        const auto found = std::find_if(windows.begin(), windows.end(), [&](const Window& each) { return each.handle == handle; });
        return found == windows.end() ? nullptr : &*found;
    }

    // Call with the mutex held. The result is a copy, which report() can still pass on after
    // unlocking; if two windows are flagged, the one opened first wins.
    std::optional<Toplevel> activatedLocked() const
    {
        for (const Window& window : windows)
            if (window.activated)
                return window.shown;
        return std::nullopt;
    }

    // Tells of a change of the activated window, if the last "done" made one.
    void report(std::unique_lock<std::mutex>& lock)
    {
        const std::optional<Toplevel> now = activatedLocked();
        const std::optional<std::uint32_t> id = now ? std::optional(now->id) : std::nullopt;
        // Only ids count, so a new title is no change. When activation moves from window 3 to 5
        // and 3's "done" comes first, the observer hears none, then 5; if 5's comes first, 3 still
        // wins the search and only 5 is told, after 3's.
        if (id == activatedID)
            return;
        activatedID = id;
        if (!reporting || !observers.activated)
            return;
        // The observer runs unlocked because it may call activated() or all(), which take this
        // non-recursive mutex. The lock is taken again afterwards since closed() goes on reading
        // the state.
        const auto told = observers.activated;
        lock.unlock();
        told(now);
        lock.lock();
    }
};

namespace {

using State = WaylandToplevels::State;

void titled(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* title)
{
    auto* state = static_cast<State*>(data);
    std::lock_guard lock(state->mutex);
    if (Window* window = state->find(handle))
        window->pending.title = title;
}

void identified(void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* appID)
{
    auto* state = static_cast<State*>(data);
    std::lock_guard lock(state->mutex);
    if (Window* window = state->find(handle))
        window->pending.appID = appID;
}

// These empty handlers have to exist: libwayland aborts when an event arrives for a null listener
// entry.
void outputEntered(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*)
{
}
void outputLeft(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*)
{
}
void parented(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*)
{
}

void stateChanged(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states)
{
    auto* state = static_cast<State*>(data);
    // Each event lists all the states that hold, so starting from false clears the flag when
    // activated is no longer among them.
    bool activated = false;
    const auto* values = static_cast<const std::uint32_t*>(states->data);
    for (std::size_t index = 0; index < states->size / sizeof(std::uint32_t); ++index)
        activated = activated || values[index] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    std::lock_guard lock(state->mutex);
    if (Window* window = state->find(handle))
        window->pendingActivated = activated;
}

void done(void* data, zwlr_foreign_toplevel_handle_v1* handle)
{
    auto* state = static_cast<State*>(data);
    std::unique_lock lock(state->mutex);
    Window* window = state->find(handle);
    if (window == nullptr)
        return;
    // Copied, not moved: the next batch may bring only a new title, and pending must still hold
    // the application id.
    window->shown = window->pending;
    window->activated = window->pendingActivated;
    state->report(lock);
}

void closed(void* data, zwlr_foreign_toplevel_handle_v1* handle)
{
    auto* state = static_cast<State*>(data);
    std::unique_lock lock(state->mutex);
    Window* window = state->find(handle);
    if (window == nullptr)
        return;
    // Taken before the erase, which leaves `window` dangling.
    const WaylandToplevels::Toplevel gone = window->shown;
    std::erase_if(state->windows, [&](const Window& each) { return each.handle == handle; });
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
    // The entry is already gone, so closing the activated window tells the activation observer
    // first and the closing observer second.
    state->report(lock);
    if (state->reporting && state->observers.closed) {
        const auto told = state->observers.closed;
        lock.unlock();
        told(gone);
    }
}

const zwlr_foreign_toplevel_handle_v1_listener handleListener{
    .title = titled,
    .app_id = identified,
    .output_enter = outputEntered,
    .output_leave = outputLeft,
    .state = stateChanged,
    .done = done,
    .closed = closed,
    .parent = parented,
};

void opened(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle)
{
    auto* state = static_cast<State*>(data);
    {
        std::lock_guard lock(state->mutex);
        Window window;
        window.handle = handle;
        // The id goes into pending because done() overwrites shown with it. Ids count up from 1
        // and are not handed out again when a window closes.
        window.pending.id = state->nextID++;
        window.shown = window.pending;
        state->windows.push_back(std::move(window));
    }
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &handleListener, state);
}

void managerFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager)
{
    // Keeps the destructor from sending a stop on the destroyed manager.
    static_cast<State*>(data)->manager = nullptr;
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
}

const zwlr_foreign_toplevel_manager_v1_listener managerListener{.toplevel = opened, .finished = managerFinished};

} // namespace

WaylandToplevels::WaylandToplevels(const std::string& displayName, Observers observers)
    : client_(std::make_unique<WaylandClient>(displayName)), state_(std::make_shared<State>())
{
    state_->observers = std::move(observers);
    state_->manager = reinterpret_cast<zwlr_foreign_toplevel_manager_v1*>(client_->bind(zwlr_foreign_toplevel_manager_v1_interface, 3));
    state_->seat = reinterpret_cast<wl_seat*>(client_->bind(wl_seat_interface, 1));
    if (state_->manager == nullptr) {
        // The destructor does not run when the constructor throws, so the seat is released here.
        if (state_->seat != nullptr)
            wl_seat_destroy(state_->seat);
        throw WaylandError("The Wayland compositor offers no foreign toplevels (zwlr_foreign_toplevel_manager_v1)");
    }
    zwlr_foreign_toplevel_manager_v1_add_listener(state_->manager, &managerListener, state_.get());
    // One round for the windows, one for their details.
    client_->roundTrip();
    client_->roundTrip();
    {
        std::lock_guard lock(state_->mutex);
        // Set before start(), so a change that arrives right after it is told.
        state_->reporting = true;
    }
    client_->start();
}

WaylandToplevels::~WaylandToplevels()
{
    try {
        client_->run([state = state_.get()] {
            std::lock_guard lock(state->mutex);
            for (Window& window : state->windows)
                zwlr_foreign_toplevel_handle_v1_destroy(window.handle);
            state->windows.clear();
            if (state->manager != nullptr)
                zwlr_foreign_toplevel_manager_v1_stop(state->manager);
            if (state->seat != nullptr)
                wl_seat_destroy(state->seat);
        });
    } catch (const WaylandError&) {
        // The compositor is gone, and its windows with it.
    }
    // Reset by hand because members are destroyed in reverse order: state_ would go before
    // client_, while the listeners hold a raw pointer to it.
    client_.reset();
}

std::optional<WaylandToplevels::Toplevel> WaylandToplevels::activated() const
{
    std::lock_guard lock(state_->mutex);
    return state_->activatedLocked();
}

std::vector<WaylandToplevels::Toplevel> WaylandToplevels::all() const
{
    std::lock_guard lock(state_->mutex);
    std::vector<Toplevel> windows;
    // Includes a window still waiting for its first "done", with its id but empty texts.
    for (const Window& window : state_->windows)
        windows.push_back(window.shown);
    return windows;
}

bool WaylandToplevels::activate(std::uint32_t id)
{
    return client_->call<bool>([&] {
        std::lock_guard lock(state_->mutex);
        const auto found =
            std::find_if(state_->windows.begin(), state_->windows.end(), [&](const Window& each) { return each.shown.id == id; });
        if (found == state_->windows.end() || state_->seat == nullptr)
            return false;
        // True means only that the request was made; the activation itself shows up later through
        // stateChanged() and done(). A missing seat gives false, like an unknown id.
        zwlr_foreign_toplevel_handle_v1_activate(found->handle, state_->seat);
        return true;
    });
}

} // namespace tavlo
