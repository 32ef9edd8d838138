/*
 * Tracks both selections of a seat and serves content of our own, with the Wayland objects
 * confined to the client's event thread. An offer is first introduced, then collects its types,
 * and becomes a numbered record when a selection event names it; that event also asks ahead,
 * counts the change and tells the observer. Readers get a pipe end through the event thread but
 * read it on their own. Publishing runs the same way in reverse: a source is set on the event
 * thread, and a sync callback reports the count to the waiting caller. The mutex guards the
 * selection records, which other threads look up.
 */
#include "Platform/Wayland/WaylandDataControl.h"

#include "Platform/Files/FileDescriptor.h"
#include "Platform/Wayland/PipeTransfer.h"
#include "Platform/Wayland/WaylandClient.h"
#include "Platform/Wayland/WaylandError.h"

#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace tavlo {

namespace {

// Outlives its Wayland object: when the offer is replaced, `proxy` becomes null while the types
// and the pipe in `asked` remain. `askedType` tells which type that pipe carries.
struct OfferRecord {
    std::uint32_t serial = 0;
    std::vector<std::string> mimeTypes;
    zwlr_data_control_offer_v1* proxy = nullptr; // only while the offer is current
    std::string askedType;
    FileDescriptor asked; // the read end of the answer asked ahead, until taken
};

// Guarded by the mutex of State, except `count`, which is atomic so that it can be read without
// the lock.
struct SelectionState {
    std::atomic<std::int64_t> count{0};
    std::deque<OfferRecord> offers; // oldest first
    std::uint32_t currentSerial = 0; // 0: empty
    std::vector<std::string> askAhead;
    WaylandDataControl::OfferFilter askAheadFilter;
    WaylandDataControl::ChangeObserver observer;
};

// The entries are shared with the threads that send them, so cancelling a source does not pull the
// bytes from under a running write.
struct Source {
    zwlr_data_control_source_v1* proxy = nullptr;
    std::shared_ptr<const std::vector<WaylandDataControl::Entry>> entries;
};

// Returns the read end of a new pipe whose write end goes to the offer's owner. The request is
// only buffered here; the loop's next flush sends it, so waiting for the answer on the event
// thread would keep it from ever arriving.
FileDescriptor askFor(zwlr_data_control_offer_v1* offer, const std::string& mimeType)
{
    int ends[2];
    // Close-on-exec matters for the end of the data: a child process that inherited the write end
    // would keep the pipe open after the owner had finished.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw WaylandError("Cannot make a pipe for the clipboard's content");
    FileDescriptor reading(ends[0]);
    FileDescriptor writing(ends[1]);
    // The request carries a duplicate of the descriptor; ours closes now, so the pipe ends when the
    // owner closes its copy.
    zwlr_data_control_offer_v1_receive(offer, mimeType.c_str(), writing.get());
    return reading;
}

} // namespace

struct WaylandDataControl::State {
    mutable std::mutex mutex;
    std::array<SelectionState, 2> selections;

    // Touched on the event thread only.
    WaylandClient* client = nullptr;
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    zwlr_data_control_device_v1* device = nullptr;
    bool primary = false;
    bool counting = false; // the selections the device starts with are no change
    std::uint32_t nextSerial = 1;
    // Offers announced but not yet named by a selection event, with the types collected so far.
    std::map<zwlr_data_control_offer_v1*, std::vector<std::string>> introduced;
    std::vector<Source> sources;

    SelectionState& of(WaylandSelection selection) { return selections[static_cast<std::size_t>(selection)]; }

    void selected(WaylandSelection selection, zwlr_data_control_offer_v1* proxy);
    void destroyEverything();
};

namespace {

void offered(void* data, zwlr_data_control_offer_v1* offer, const char* mimeType)
{
    static_cast<WaylandDataControl::State*>(data)->introduced[offer].push_back(mimeType);
}

const zwlr_data_control_offer_v1_listener offerListener{.offer = offered};

void introducedOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    auto* state = static_cast<WaylandDataControl::State*>(data);
    // Makes the entry even if no type ever follows, so destroyEverything() finds an offer that was
    // never selected.
    state->introduced[offer];
    zwlr_data_control_offer_v1_add_listener(offer, &offerListener, state);
}

// A null offer means the selection was emptied.
void clipboardSelected(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    static_cast<WaylandDataControl::State*>(data)->selected(WaylandSelection::clipboard, offer);
}

void primarySelected(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
{
    static_cast<WaylandDataControl::State*>(data)->selected(WaylandSelection::primary, offer);
}

void deviceFinished(void* data, zwlr_data_control_device_v1* device)
{
    auto* state = static_cast<WaylandDataControl::State*>(data);
    zwlr_data_control_device_v1_destroy(device);
    // Null keeps destroyEverything() from destroying the device twice and makes publish() refuse
    // from now on.
    state->device = nullptr;
}

const zwlr_data_control_device_v1_listener deviceListener{
    .data_offer = introducedOffer,
    .selection = clipboardSelected,
    .finished = deviceFinished,
    .primary_selection = primarySelected,
};

// Writes one client's copy of our content from a thread of its own; a client that takes nothing
// for the stall limit loses its copy.
void sendInBackground(FileDescriptor descriptor, std::shared_ptr<const std::vector<WaylandDataControl::Entry>> entries, std::size_t index)
{
    // The thread holds only the descriptor and a share of the entries, nothing of State, so it can
    // be detached and outlive both the source and the WaylandDataControl.
    std::thread([descriptor = std::move(descriptor), entries = std::move(entries), index]() mutable {
        // A reader that closes early makes the write fail with EPIPE; the signal it raises stays
        // blocked on this thread and ends with it.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        writeWithin(descriptor, entries->at(index).data, WaylandDataControl::sendStallLimit);
    }).detach();
}

void sendRequested(void* data, zwlr_data_control_source_v1* proxy, const char* mimeType, int32_t descriptor)
{
    auto* state = static_cast<WaylandDataControl::State*>(data);
    // Owned before any lookup, so that each early return closes the pipe and the asking client
    // sees its end instead of waiting.
    FileDescriptor owned(descriptor);
    const auto source = std::find_if(state->sources.begin(), state->sources.end(), [&](const Source& each) { return each.proxy == proxy; });
    if (source == state->sources.end())
        return;
    const auto& entries = *source->entries;
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const WaylandDataControl::Entry& each) { return each.mimeType == mimeType; });
    // Passes the position instead of a pointer: with text/plain and text/html offered, a request
    // for text/html sends index 1. If a type occurs twice, the first entry is served.
    if (entry != entries.end())
        sendInBackground(std::move(owned), source->entries, static_cast<std::size_t>(entry - entries.begin()));
}

void sourceCancelled(void* data, zwlr_data_control_source_v1* proxy)
{
    auto* state = static_cast<WaylandDataControl::State*>(data);
    std::erase_if(state->sources, [&](const Source& each) { return each.proxy == proxy; });
    zwlr_data_control_source_v1_destroy(proxy);
}

const zwlr_data_control_source_v1_listener sourceListener{.send = sendRequested, .cancelled = sourceCancelled};

// Travels through libwayland as the callback's data pointer. It lives on the heap because
// publish() may time out and return before the callback comes.
struct Publication {
    WaylandDataControl::State* state;
    WaylandSelection selection;
    std::promise<std::int64_t> counted;
};

void publicationCounted(void* data, wl_callback* callback, std::uint32_t)
{
    // Takes back the ownership that publish() released, so the publication is freed on return.
    // Setting the promise does no harm when the caller has already given up.
    std::unique_ptr<Publication> publication(static_cast<Publication*>(data));
    wl_callback_destroy(callback);
    publication->counted.set_value(publication->state->of(publication->selection).count.load());
}

const wl_callback_listener publicationListener{.done = publicationCounted};

} // namespace

// Handles one selection event in three steps: settle what to ask ahead, update the records under
// the lock, then tell the observer without it. A null proxy stands for an emptied selection and
// leaves serial 0 and no new record.
void WaylandDataControl::State::selected(WaylandSelection selection, zwlr_data_control_offer_v1* proxy)
{
    std::vector<std::string> mimeTypes;
    if (proxy != nullptr) {
        mimeTypes = std::move(introduced[proxy]);
        introduced.erase(proxy);
    }
    // The filter is asked without the lock: it may ask anything of this selection.
    std::vector<std::string> askAhead;
    OfferFilter filter;
    {
        std::lock_guard lock(mutex);
        // Copied because askAhead() may replace both from another thread while the filter runs.
        askAhead = of(selection).askAhead;
        filter = of(selection).askAheadFilter;
    }
    if (proxy == nullptr || (filter && !filter(mimeTypes)))
        askAhead.clear();
    std::int64_t countAfter = 0;
    std::uint32_t serial = 0;
    ChangeObserver told;
    {
        // Held from retiring the old offer to setting the current serial and count, so a reader
        // never finds a serial without its record.
        std::lock_guard lock(mutex);
        SelectionState& state = of(selection);
        // The protocol wants a replaced offer destroyed at once; its answers asked ahead stay.
        for (OfferRecord& record : state.offers) {
            if (record.proxy != nullptr) {
                zwlr_data_control_offer_v1_destroy(record.proxy);
                record.proxy = nullptr;
            }
        }
        if (proxy != nullptr) {
            // Both selections draw from this one counter. Since 0 means empty, it is skipped on
            // overflow: after 4294967295 comes 1.
            serial = nextSerial++;
            if (nextSerial == 0)
                nextSerial = 1;
            OfferRecord record{serial, std::move(mimeTypes), proxy, {}, {}};
            // Only the first wanted type that is offered gets a pipe. With text/html and
            // text/plain wanted, and text/plain and image/png offered, text/html is passed over
            // and text/plain is asked for.
            for (const std::string& wanted : askAhead) {
                if (std::find(record.mimeTypes.begin(), record.mimeTypes.end(), wanted) == record.mimeTypes.end())
                    continue;
                record.askedType = wanted;
                record.asked = askFor(proxy, wanted);
                break;
            }
            state.offers.push_back(std::move(record));
            // The 65th record pushes out the oldest and closes its unread pipe. That record's
            // proxy was already destroyed above, and the current offer, being last, stays.
            while (state.offers.size() > keptOffers)
                state.offers.pop_front();
        }
        state.currentSerial = serial;
        // Selections that were there at connection time are recorded and readable, but move no
        // count and reach no observer.
        if (!counting)
            return;
        // fetch_add returns the value before the addition, so the first change gives 1.
        countAfter = state.count.fetch_add(1) + 1;
        told = state.observer;
    }
    // Called on a copy and after unlocking, so the observer may use methods that take the mutex,
    // which is not recursive.
    if (told)
        told(serial, countAfter);
}

// Destroys what is left in dependency order: sources and offers, then the device, the manager and
// the seat. It copes with a half-finished setup, where some pointers are still null. Call it on
// the event thread, or before that thread starts, and while the connection is still open.
void WaylandDataControl::State::destroyEverything()
{
    for (Source& source : sources)
        zwlr_data_control_source_v1_destroy(source.proxy);
    sources.clear();
    for (auto& [proxy, types] : introduced)
        zwlr_data_control_offer_v1_destroy(proxy);
    introduced.clear();
    for (SelectionState& state : selections) {
        for (OfferRecord& record : state.offers) {
            if (record.proxy != nullptr)
                zwlr_data_control_offer_v1_destroy(record.proxy);
        }
        state.offers.clear();
    }
    if (device != nullptr)
        zwlr_data_control_device_v1_destroy(device);
    if (manager != nullptr)
        zwlr_data_control_manager_v1_destroy(manager);
    if (seat != nullptr)
        wl_seat_destroy(seat);
    device = nullptr;
    manager = nullptr;
    seat = nullptr;
}

WaylandDataControl::WaylandDataControl(const std::string& displayName)
    : client_(std::make_unique<WaylandClient>(displayName)), state_(std::make_shared<State>())
{
    State& state = *state_;
    state.client = client_.get();
    state.manager = reinterpret_cast<zwlr_data_control_manager_v1*>(client_->bind(zwlr_data_control_manager_v1_interface, 2));
    state.seat = reinterpret_cast<wl_seat*>(client_->bind(wl_seat_interface, 1));
    if (state.manager == nullptr || state.seat == nullptr) {
        // One of the two may have been bound. It has to go now, because the client member
        // disconnects as this constructor unwinds.
        state.destroyEverything();
        throw WaylandError(state.manager == nullptr ? "The Wayland compositor offers no data control (zwlr_data_control_manager_v1)"
                                                    : "The Wayland compositor offers no seat");
    }
    // Asks the bound object, whose version is the lowest of what the compositor offers, our limit
    // of 2 and the generated interface.
    state.primary = zwlr_data_control_manager_v1_get_version(state.manager) >= 2;
    state.device = zwlr_data_control_manager_v1_get_data_device(state.manager, state.seat);
    // Attached before the round trip, which is what dispatches the device's first events.
    zwlr_data_control_device_v1_add_listener(state.device, &deviceListener, &state);
    try {
        client_->roundTrip();
    } catch (...) {
        state.destroyEverything();
        throw;
    }
    // Set between the round trip and start(): the initial selections are behind us, and the event
    // thread does not exist yet, so the plain bool needs no lock.
    state.counting = true;
    client_->start();
}

WaylandDataControl::~WaylandDataControl()
{
    try {
        // The proxies are destroyed on the event thread, which may still be dispatching to their
        // listeners.
        client_->run([state = state_.get()] { state->destroyEverything(); });
    } catch (const WaylandError&) {
        // The compositor is gone; its objects went with it.
    }
    // The event thread calls into the state: it ends before the state goes.
    client_.reset();
}

bool WaylandDataControl::hasPrimarySelection() const
{
    return state_->primary;
}

std::int64_t WaylandDataControl::changeCount(WaylandSelection selection) const
{
    return state_->of(selection).count.load(std::memory_order_acquire);
}

std::optional<WaylandDataControl::Offer> WaylandDataControl::currentOffer(WaylandSelection selection) const
{
    std::uint32_t serial = 0;
    {
        // The lock ends before offer() takes it again. If the selection changes in between, the
        // serial still finds its kept record, so the answer is the offer that was current at this
        // moment.
        std::lock_guard lock(state_->mutex);
        serial = state_->of(selection).currentSerial;
    }
    if (serial == 0)
        return std::nullopt;
    return offer(selection, serial);
}

std::optional<WaylandDataControl::Offer> WaylandDataControl::offer(WaylandSelection selection, std::uint32_t serial) const
{
    std::lock_guard lock(state_->mutex);
    const auto& offers = state_->of(selection).offers;
    const auto found = std::find_if(offers.begin(), offers.end(), [&](const OfferRecord& record) { return record.serial == serial; });
    if (found == offers.end())
        return std::nullopt;
    return Offer{found->serial, found->mimeTypes};
}

void WaylandDataControl::setChangeObserver(WaylandSelection selection, ChangeObserver observer)
{
    std::lock_guard lock(state_->mutex);
    // A change being handled right now may already have copied the earlier observer and can still
    // call it after this returns.
    state_->of(selection).observer = std::move(observer);
}

void WaylandDataControl::askAhead(WaylandSelection selection, std::vector<std::string> mimeTypes, OfferFilter wanted)
{
    std::lock_guard lock(state_->mutex);
    // Types and filter change under one lock, so a new offer never meets the types of one call
    // with the filter of another.
    state_->of(selection).askAhead = std::move(mimeTypes);
    state_->of(selection).askAheadFilter = std::move(wanted);
}

// Works in two halves: the event thread finds or requests the pipe, then the calling thread reads
// it, so a slow owner does not hold up event dispatch.
SelectionTransfer WaylandDataControl::receive(WaylandSelection selection, std::uint32_t serial, const std::string& mimeType,
                                              std::int64_t limit, bool countOnly, Deadline deadline)
{
    using Status = SelectionTransfer::Status;
    std::optional<Status> unanswered;
    // The offer's proxy is used on the event thread only, where it is destroyed when replaced.
    FileDescriptor answer = client_->call<FileDescriptor>([&]() -> FileDescriptor {
        std::lock_guard lock(state_->mutex);
        auto& offers = state_->of(selection).offers;
        const auto record = std::find_if(offers.begin(), offers.end(), [&](const OfferRecord& each) { return each.serial == serial; });
        if (record == offers.end()) {
            unanswered = Status::ownerChanged;
            return {};
        }
        // The pipe can be read only once, so it is moved out of the record. A second receive of
        // the same type asks again while the offer is current and gets ownerChanged after it was
        // replaced.
        if (record->asked.isOpen() && record->askedType == mimeType)
            return std::exchange(record->asked, FileDescriptor());
        // Checked before the proxy, so a type that was never offered is refused even for a
        // replaced offer.
        if (std::find(record->mimeTypes.begin(), record->mimeTypes.end(), mimeType) == record->mimeTypes.end()) {
            unanswered = Status::refused;
            return {};
        }
        if (record->proxy == nullptr) {
            unanswered = Status::ownerChanged;
            return {};
        }
        return askFor(record->proxy, mimeType);
    });
    if (unanswered)
        return {*unanswered, {}, false, 0};
    // Without a limit, readWithin() only counts, so `limit` has no effect when `countOnly` is set.
    return readWithin(answer, countOnly ? std::nullopt : std::optional(limit), deadline);
}

std::int64_t WaylandDataControl::publish(WaylandSelection selection, std::vector<Entry> entries, Deadline deadline)
{
    // Const and shared: the sending threads read the entries without a lock, and the last holder
    // frees them.
    auto shared = std::make_shared<const std::vector<Entry>>(std::move(entries));
    auto publication = std::make_unique<Publication>(Publication{state_.get(), selection, {}});
    // Taken first, because the callback may free the publication before the wait below begins.
    std::future<std::int64_t> counted = publication->counted.get_future();
    client_->run([&] {
        State& state = *state_;
        // Both checks come before any object is made. Their exceptions reach the caller through
        // run(), with the publication still owned here and freed.
        if (state.device == nullptr)
            throw WaylandError("The Wayland compositor ended our data control");
        if (selection == WaylandSelection::primary && !state.primary)
            throw WaylandError("The Wayland compositor carries no primary selection through data control");
        zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(state.manager);
        zwlr_data_control_source_v1_add_listener(source, &sourceListener, &state);
        for (const Entry& entry : *shared)
            zwlr_data_control_source_v1_offer(source, entry.mimeType.c_str());
        // Kept until the cancelled event, since each request to send looks up its content here by
        // proxy.
        state.sources.push_back({source, shared});
        if (selection == WaylandSelection::primary)
            zwlr_data_control_device_v1_set_primary_selection(state.device, source);
        else
            zwlr_data_control_device_v1_set_selection(state.device, source);
        // The compositor answers requests in order: once this round trip is back, the selection
        // event of our own change has been handled and counted.
        wl_callback* sync = wl_display_sync(client_->display());
        // Ownership passes to publicationCounted() only at this last step.
        wl_callback_add_listener(sync, &publicationListener, publication.release());
    });
    // Giving up does not withdraw the selection: the requests are already handed over, and the
    // change may still take effect and be counted later.
    if (counted.wait_until(deadline) != std::future_status::ready)
        throw WaylandError("The Wayland compositor did not take the selection in time");
    return counted.get();
}

} // namespace tavlo
