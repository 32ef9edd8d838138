/*
 * Serves one selection from a single thread, which does the X traffic after setup, while callers
 * reach it through two queues and a wake-up descriptor. A caller queues a promise under the mutex,
 * wakes the thread and waits on the future; the thread takes the selection or starts a handover
 * and fulfils the promise. In between it answers requests, in one piece when the data fits a chunk
 * and otherwise piece by piece, driven by the requestor's deletions. When the thread ends it marks
 * the owner stopped, and later publications and handovers are turned away at once.
 */
#include "Platform/Desktop/X11SelectionOwner.h"

#include "Platform/Desktop/X11Connection.h"
#include "Platform/Log/Logger.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <optional>

namespace tavlo {

namespace {

using Clock = std::chrono::steady_clock;

// Answers larger than this go in INCR chunks of this size; small enough for every server's
// request limit and for requestors that read a property in one piece.
constexpr std::size_t largestChunk = 256 * 1024;

// A requestor that takes no chunk for this long has gone; its transfer is dropped.
constexpr auto staleTransfer = std::chrono::seconds(30);

constexpr std::uint8_t badWindow = 3;

} // namespace

struct X11SelectionOwner::Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    std::shared_ptr<const X11SelectionContent> content; // keeps the bytes alive after a new write
    const std::vector<std::uint8_t>* data;
    std::size_t offset = 0;
    Clock::time_point lastActivity;
};

// Everything the serving thread touches; only that thread uses it after construction, save for
// the atomic flag.
class X11SelectionOwner::Server {
public:
    Server(const std::string& displayName, const std::string& selectionName) : connection(displayName), displayName(displayName)
    {
        selection = connection.atom(selectionName);
        targetsAtom = connection.atom("TARGETS");
        timestampAtom = connection.atom("TIMESTAMP");
        incrAtom = connection.atom("INCR");
        managerAtom = connection.atom("CLIPBOARD_MANAGER");
        saveTargetsAtom = connection.atom("SAVE_TARGETS");
        window = connection.createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
        // A chunk has to fit in one ChangeProperty request along with the request's own fields.
        // With a server maximum of 262,140 bytes a chunk is 261,116 bytes; with 16 MiB it stays at
        // 262,144.
        chunkSize = std::min(largestChunk, connection.maximumRequestBytes() - 1024);
        connection.flush();
    }

    // Makes us the owner with the publication's content. A publication that must not replace a
    // later copy names the time of the change it may replace: the server ignores a request whose
    // time is earlier than the selection's last change, so a client that took the selection since
    // keeps it.
    std::optional<Ownership> take(const Publication& publication)
    {
        // A real server time is needed rather than XCB_CURRENT_TIME, because ownedSince is later
        // compared with request times and served as TIMESTAMP. Events that come in during the wait
        // go to handle(), so requestors are still served from the earlier content.
        const xcb_timestamp_t time = publication.unlessTakenSince
            ? *publication.unlessTakenSince
            : connection.serverTime(window, publication.deadline, [this](const xcb_generic_event_t& event) { handle(event); });
        xcb_connection_t* raw = connection.raw();
        xcb_set_selection_owner(raw, window, selection, time);
        // SetSelectionOwner has no reply, so the owner is asked for next; the server carries out
        // one connection's requests in order. If unlessTakenSince is 5000 and another client took
        // the selection at 5200, the server leaves that client in place, and the result is empty
        // rather than an error.
        X11Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(raw, xcb_get_selection_owner(raw, selection), nullptr));
        if (publication.unlessTakenSince && owner && owner->owner != window) {
            logger.debug("Selection atom {} not taken at {}: window {} took it since", static_cast<std::uint32_t>(selection),
                         static_cast<std::uint32_t>(time), static_cast<std::uint32_t>(owner->owner));
            return std::nullopt;
        }
        if (!owner || owner->owner != window)
            throw X11Error("The X server did not make Tavlo the clipboard owner; another program holds it");
        // Replaced only after the server confirmed us, so a failed attempt does not put its
        // content in service. Requests for the new content that arrive meanwhile are handled once
        // this thread is back in its loop.
        content = publication.content;
        ownedSince = time;
        // Cleared before the caller's promise is fulfilled and before any request for the new
        // content is handled, so a quick paste is not overwritten with false.
        contentTaken.store(false);
        logger.debug("Selection atom {} taken at {}", static_cast<std::uint32_t>(selection), static_cast<std::uint32_t>(time));
        return Ownership{window, time};
    }

    // Asks the clipboard manager to take our content; its answer comes as a SelectionNotify, and
    // meanwhile it reads the content from us like any requestor.
    void startHandover(HandoverRequest request)
    {
        xcb_connection_t* raw = connection.raw();
        X11Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(raw, xcb_get_selection_owner(raw, selection), nullptr));
        if (!content || !owner || owner->owner != window) {
            request.result.set_value(Handover::notOwned);
            return;
        }
        X11Reply<xcb_get_selection_owner_reply_t> manager(
            xcb_get_selection_owner_reply(raw, xcb_get_selection_owner(raw, managerAtom), nullptr));
        if (!manager || manager->owner == XCB_WINDOW_NONE) {
            request.result.set_value(Handover::noManager);
            return;
        }
        // No property: the manager saves every target we offer.
        xcb_convert_selection(raw, window, managerAtom, saveTargetsAtom, XCB_ATOM_NONE, XCB_CURRENT_TIME);
        connection.flush();
        handover.emplace(std::move(request));
    }

    void endHandover(Handover outcome)
    {
        // May be called with nothing waiting. Resetting after the result keeps the promise from
        // being set twice, which would throw.
        if (!handover)
            return;
        handover->result.set_value(outcome);
        handover.reset();
    }

    void expireHandover()
    {
        if (handover && Clock::now() >= handover->deadline)
            endHandover(Handover::notAnswered);
    }

    void handle(const xcb_generic_event_t& event)
    {
        // The mask drops the SendEvent bit, with which a SelectionNotify arrives. A type of 0 is
        // an X error, raised by an earlier request that was sent without checking its outcome.
        switch (event.response_type & 0x7f) {
        case XCB_SELECTION_NOTIFY: {
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
            if (notify.requestor == window && notify.selection == managerAtom && notify.target == saveTargetsAtom)
                endHandover(notify.property == XCB_ATOM_NONE ? Handover::refused : Handover::handedOver);
            break;
        }
        case 0:
            dropTransfersOfLostWindow(reinterpret_cast<const xcb_generic_error_t&>(event));
            break;
        case XCB_SELECTION_REQUEST:
            answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
            break;
        case XCB_SELECTION_CLEAR: {
            const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
            if (clear.selection == selection && clear.owner == window) {
                // Only this reference goes. INCR transfers under way hold their own and can
                // continue to their end.
                content.reset();
                contentTaken.store(true);
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY:
            continueTransfer(reinterpret_cast<const xcb_property_notify_event_t&>(event));
            break;
        default:
            break;
        }
    }

    Clock::time_point nextExpiry() const
    {
        // With no handover and no transfer this stays at the far end of the clock, so the thread
        // sleeps until an event or a wake-up. A transfer last active at 100 s brings it down to
        // 130 s.
        Clock::time_point earliest = handover ? handover->deadline : Clock::time_point::max();
        for (const Transfer& transfer : transfers)
            earliest = std::min(earliest, transfer.lastActivity + staleTransfer);
        return earliest;
    }

    void dropStaleTransfers()
    {
        const Clock::time_point now = Clock::now();
        std::erase_if(transfers, [&](const Transfer& transfer) { return now - transfer.lastActivity >= staleTransfer; });
    }

    X11Connection connection;
    const std::string displayName;
    const Logger logger{"com.pemtar.Tavlo", "paste"};
    // Set once another application asked for the content published last, or it is no longer ours.
    std::atomic<bool> contentTaken{true};
    // The handover waiting for the clipboard manager's answer.
    std::optional<HandoverRequest> handover;

private:
    const X11SelectionContent::Entry* entryFor(xcb_atom_t target)
    {
        // Needs content to be set, which answer() checks first. When two entries name the same
        // target, the first one is served.
        for (const X11SelectionContent::Entry& entry : content->entries) {
            if (connection.atom(entry.target) == target)
                return &entry;
        }
        return nullptr;
    }

    void answer(const xcb_selection_request_event_t& request)
    {
        // Obsolete requestors name no property; the target then serves as one.
        const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
        // A request older than our ownership was meant for whoever held the selection before. With
        // ownedSince at 9000, a request at 8500 is refused, while one at 9000 or with
        // XCB_CURRENT_TIME can be served.
        const bool current = content && request.selection == selection && request.owner == window
            && (request.time == XCB_CURRENT_TIME || request.time >= ownedSince);
        // The property has to be filled before the SelectionNotify goes out, because the requestor
        // reads it on that event. A refused request is answered too, with no property, so that the
        // requestor need not wait for nothing.
        const bool answered = current && convert(request.requestor, request.target, property);
        connection.answerSelectionRequest(request, answered ? property : xcb_atom_t{XCB_ATOM_NONE});
        logRequest(request, current, answered);
    }

    // What a paste that never arrived is traced back to: who asked for which target, and whether
    // the content it asked for was still ours to give.
    void logRequest(const xcb_selection_request_event_t& request, bool current, bool answered) const
    {
        if (!logger.isEnabled(LogLevel::debug))
            return;
        const char* outcome = answered ? "answered"
            : current                  ? "refused: no such target"
            : content                  ? "refused: asked for an earlier content"
                                       : "refused: nothing published";
        logger.debug("Selection request: atom {} of selection atom {} by window {} at {} (ours since {}): {}",
                     static_cast<std::uint32_t>(request.target), static_cast<std::uint32_t>(request.selection),
                     static_cast<std::uint32_t>(request.requestor), static_cast<std::uint32_t>(request.time),
                     static_cast<std::uint32_t>(ownedSince), publicValue(outcome));
    }

    bool convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property)
    {
        xcb_connection_t* raw = connection.raw();
        // The two built-in targets come ahead of the entries, so two entries give a list of four
        // atoms. The length passed on counts 32-bit items, not bytes. This branch returns before
        // contentTaken is set: a program that merely lists the targets has not taken the content.
        if (target == targetsAtom) {
            std::vector<xcb_atom_t> targets{targetsAtom, timestampAtom};
            for (const X11SelectionContent::Entry& entry : content->entries)
                targets.push_back(connection.atom(entry.target));
            xcb_change_property(raw, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(targets.size()), targets.data());
            return true;
        }
        if (target == timestampAtom) {
            xcb_change_property(raw, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1, &ownedSince);
            return true;
        }
        const X11SelectionContent::Entry* entry = entryFor(target);
        if (entry == nullptr)
            return false;
        if (!X11Connection::isReaderWindow(displayName, requestor))
            contentTaken.store(true);
        const xcb_atom_t type = connection.atom(entry->propertyType);
        // Exactly chunkSize bytes still go in one piece; one byte more starts an INCR transfer.
        if (entry->data.size() <= chunkSize) {
            xcb_change_property(raw, XCB_PROP_MODE_REPLACE, requestor, property, type, 8, static_cast<std::uint32_t>(entry->data.size()),
                                entry->data.data());
            return true;
        }
        // INCR announces a lower bound of the size; a 32-bit field is all the protocol has.
        const std::uint32_t announced = static_cast<std::uint32_t>(std::min<std::size_t>(entry->data.size(), UINT32_MAX));
        xcb_change_property(raw, XCB_PROP_MODE_REPLACE, requestor, property, incrAtom, 32, 1, &announced);
        // Deletions on another client's window reach us only if we select for them. This must
        // happen before answer() sends the SelectionNotify, or the deletion that asks for the
        // first chunk could be missed. The mask belongs to our connection, so the requestor's own
        // choice of events stays as it is.
        const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(raw, requestor, XCB_CW_EVENT_MASK, &propertyChanges);
        transfers.push_back({requestor, property, type, content, &entry->data, 0, Clock::now()});
        return true;
    }

    // The requestor deleted the property: it took the last chunk and wants the next one.
    void continueTransfer(const xcb_property_notify_event_t& change)
    {
        // Our own chunk writes raise events here as well, as new values; acting on those would
        // overwrite chunks the requestor has not read.
        if (change.state != XCB_PROPERTY_DELETE)
            return;
        auto transfer = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& candidate) {
            return candidate.requestor == change.window && candidate.property == change.atom;
        });
        if (transfer == transfers.end())
            return;
        // Becomes 0 once everything was sent, and that empty chunk tells the requestor it has the
        // whole. For 600,000 bytes and a chunk of 262,144, successive deletions bring 262,144,
        // then 262,144, then 75,712 and then 0 bytes.
        const std::size_t size = std::min(chunkSize, transfer->data->size() - transfer->offset);
        xcb_change_property(connection.raw(), XCB_PROP_MODE_REPLACE, transfer->requestor, transfer->property, transfer->type, 8,
                            static_cast<std::uint32_t>(size), transfer->data->data() + transfer->offset);
        transfer->offset += size;
        transfer->lastActivity = Clock::now();
        if (size == 0) {
            // Copied out because erase() destroys the entry, which has to be gone before the next
            // call, or the window would still look busy.
            const xcb_window_t requestor = transfer->requestor;
            transfers.erase(transfer);
            stopWatchingIfIdle(requestor);
        }
        connection.flush();
    }

    void stopWatchingIfIdle(xcb_window_t requestor)
    {
        const bool busy =
            std::any_of(transfers.begin(), transfers.end(), [&](const Transfer& transfer) { return transfer.requestor == requestor; });
        if (busy)
            return;
        const std::uint32_t noEvents = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(connection.raw(), requestor, XCB_CW_EVENT_MASK, &noEvents);
    }

    void dropTransfersOfLostWindow(const xcb_generic_error_t& error)
    {
        // A requestor window destroyed in mid-transfer shows up as BadWindow on our next write to
        // it, with the window in resource_id. Other errors leave the transfers alone.
        if (error.error_code != badWindow)
            return;
        std::erase_if(transfers, [&](const Transfer& transfer) { return transfer.requestor == error.resource_id; });
    }

    xcb_atom_t selection = XCB_ATOM_NONE;
    xcb_atom_t targetsAtom = XCB_ATOM_NONE;
    xcb_atom_t timestampAtom = XCB_ATOM_NONE;
    xcb_atom_t incrAtom = XCB_ATOM_NONE;
    xcb_atom_t managerAtom = XCB_ATOM_NONE;
    xcb_atom_t saveTargetsAtom = XCB_ATOM_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;
    std::size_t chunkSize = largestChunk;
    std::shared_ptr<const X11SelectionContent> content;
    xcb_timestamp_t ownedSince = XCB_CURRENT_TIME;
    std::vector<Transfer> transfers;
};

X11SelectionOwner::X11SelectionOwner(const std::string& displayName, const std::string& selectionName)
    : server_(std::make_unique<Server>(displayName, selectionName))
{
    // Checked before the thread starts: leaving the constructor by an exception with thread_ still
    // joinable would end the process.
    if (!wakeSignal_.isOpen())
        throw X11Error("Cannot create the wake-up descriptor of the clipboard owner");
    thread_ = std::thread([this] {
        try {
            for (;;) {
                // An empty result means an expiry or a wake-up. The two are not told apart, so the
                // code after the event branch does the work of both.
                X11Event event = server_->connection.nextEvent(server_->nextExpiry(), wakeSignal_.descriptor());
                if (event) {
                    server_->handle(*event);
                    // Needed on this path too: under a steady stream of events the idle path below
                    // might not be reached by the deadline.
                    server_->expireHandover();
                    continue;
                }
                // Drained before the queues are read. A caller queues first and wakes second, so
                // one that comes after the swap leaves a fresh signal for the next round; draining
                // after the swap could swallow it.
                wakeSignal_.drain();
                std::deque<Publication> waiting;
                std::deque<HandoverRequest> handovers;
                {
                    std::lock_guard lock(mutex_);
                    // Tested before the swap, so that promises still queued stay there for the end
                    // of the thread to settle.
                    if (stopping_)
                        break;
                    waiting.swap(publications_);
                    handovers.swap(handovers_);
                }
                for (Publication& publication : waiting) {
                    try {
                        publication.result.set_value(server_->take(publication));
                    } catch (const X11Error&) {
                        publication.result.set_exception(std::current_exception());
                    }
                }
                // Handled after the publications, so a handover picked up together with a new
                // content offers that content.
                for (HandoverRequest& request : handovers) {
                    // A new request takes the place of one still waiting.
                    server_->endHandover(Handover::notAnswered);
                    server_->startHandover(std::move(request));
                }
                server_->expireHandover();
                server_->dropStaleTransfers();
            }
        } catch (const X11Error&) {
            // The server went away; nothing is left to serve.
        }
        // Whoever still waits learns that nothing will be published, or handed over.
        server_->endHandover(Handover::notAnswered);
        // The flag and the queues change under one lock: a call either queued early enough to be
        // settled here, or sees stopping_ and does not queue.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (Publication& publication : publications_)
            publication.result.set_exception(std::make_exception_ptr(X11Error("The clipboard owner has stopped")));
        publications_.clear();
        for (HandoverRequest& request : handovers_)
            request.result.set_value(Handover::notAnswered);
        handovers_.clear();
    });
}

X11SelectionOwner::~X11SelectionOwner()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Woken and joined without the mutex, which the thread has to take in order to finish. server_
    // is a member and so outlives the join.
    wakeSignal_.wake();
    thread_.join();
}

bool X11SelectionOwner::publishedContentWasTaken() const
{
    return server_->contentTaken.load();
}

X11SelectionOwner::Handover X11SelectionOwner::handOverToManager(Clock::time_point deadline)
{
    std::future<Handover> result;
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return Handover::notOwned;
        HandoverRequest request{deadline, {}};
        result = request.result.get_future();
        handovers_.push_back(std::move(request));
    }
    wakeSignal_.wake();
    // The serving thread answers by the deadline; a moment more covers the hop.
    if (result.wait_until(deadline + std::chrono::milliseconds(100)) != std::future_status::ready)
        return Handover::notAnswered;
    return result.get();
}

std::vector<std::string> X11SelectionOwner::publishedTargets() const
{
    std::lock_guard lock(mutex_);
    return publishedTargets_;
}

X11SelectionOwner::Ownership X11SelectionOwner::publish(X11SelectionContent content, Clock::time_point deadline)
{
    // take() gives an empty result only for a conditional publication. With std::nullopt as the
    // condition there is a value to dereference, or an exception was thrown before that.
    return *publishWhile(std::move(content), std::nullopt, deadline);
}

std::optional<X11SelectionOwner::Ownership> X11SelectionOwner::publishUnlessTakenSince(X11SelectionContent content, std::uint32_t since,
                                                                                       Clock::time_point deadline)
{
    return publishWhile(std::move(content), since, deadline);
}

std::optional<X11SelectionOwner::Ownership>
X11SelectionOwner::publishWhile(X11SelectionContent content, std::optional<std::uint32_t> unlessTakenSince, Clock::time_point deadline)
{
    std::future<std::optional<Ownership>> result;
    std::vector<std::string> targets;
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            throw X11Error("The clipboard owner has stopped; the connection to the X server was lost");
        Publication publication{std::make_shared<const X11SelectionContent>(std::move(content)), deadline, unlessTakenSince, {}};
        for (const X11SelectionContent::Entry& entry : publication.content->entries)
            targets.push_back(entry.target);
        result = publication.result.get_future();
        publications_.push_back(std::move(publication));
    }
    wakeSignal_.wake();
    if (result.wait_until(deadline) != std::future_status::ready)
        throw X11Error("The X server did not confirm the new clipboard owner in time");
    const std::optional<Ownership> ownership = result.get();
    // A publication that yielded to a later copy leaves the earlier list in place.
    if (ownership) {
        std::lock_guard lock(mutex_);
        publishedTargets_ = std::move(targets);
    }
    return ownership;
}

} // namespace tavlo
