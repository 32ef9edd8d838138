#include "Platform/Desktop/X11SelectionReader.h"

#include "Platform/Desktop/X11Connection.h"
#include "Platform/Desktop/X11RequestorWindows.h"

#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavlo {

namespace {

// A TARGETS list is a few dozen atoms; anything near this is not a list of targets.
constexpr std::int64_t targetsLimit = 64 * 1024;

// The whole value of a property, in 32-bit units, as get_property wants its length.
constexpr std::uint32_t wholeProperty = UINT32_MAX / 4;

std::size_t byteCount(const xcb_get_property_reply_t& reply)
{
    return static_cast<std::size_t>(xcb_get_property_value_length(&reply));
}

} // namespace

struct X11SelectionReader::Event {
    X11Event event;
};

// Into one buffer of exactly the content's size. Each chunk goes as soon as it is copied, and the
// buffer's pages are touched only as they are filled, so the resident peak is the content and one
// chunk.
void X11SelectionReader::joinChunks(Answer& answer)
{
    std::size_t size = 0;
    for (const std::vector<std::uint8_t>& chunk : answer.chunks)
        size += chunk.size();
    // Sized by what was kept: a count keeps nothing, though its byte count is the whole content.
    std::vector<std::uint8_t>& data = answer.transfer.data;
    data.reserve(size);
    for (std::vector<std::uint8_t>& chunk : answer.chunks) {
        data.insert(data.end(), chunk.begin(), chunk.end());
        chunk = {};
    }
    answer.chunks = {};
}

X11SelectionReader::X11SelectionReader(const std::string& displayName, const std::string& selectionName)
    : connection_(std::make_unique<X11Connection>(displayName)), windows_(std::make_unique<X11RequestorWindows>(*connection_))
{
    // A paste waits for its target to read the pasted content; this process's own reads of it
    // (capture's, a listing) are not the target's.
    connection_->markAsSelectionReader();
    selection_ = connection_->atom(selectionName);
    property_ = connection_->atom("_TAVLO_SELECTION");
    firstXFixesEvent_ = connection_->watchSelectionOwner(connection_->createWindow(0), selection_);
    if (!asked_.isOpen())
        throw X11Error("Cannot create the wake-up descriptor of the clipboard reader");
}

X11SelectionReader::~X11SelectionReader() = default;

X11SelectionReader::Targets X11SelectionReader::targets(std::chrono::steady_clock::time_point deadline)
{
    const Conversion listing{"TARGETS", targetsLimit, Keeping::data};
    if (answeringOwner_) {
        const Lock lock(mutex_);
        roundOfAnnounced_ = {listing};
    }
    return targetsOf(transfer(listing, deadline));
}

std::vector<X11SelectionReader::Conversion> X11SelectionReader::roundOf(const std::string& target, std::int64_t limit)
{
    std::vector<Conversion> conversions{Conversion{"TARGETS", targetsLimit, Keeping::data}};
    if (!target.empty())
        conversions.push_back(Conversion{target, limit, Keeping::data});
    return conversions;
}

X11SelectionReader::TargetsAndData X11SelectionReader::targetsWith(const std::string& target, std::int64_t limit,
                                                                   std::chrono::steady_clock::time_point deadline)
{
    const std::vector<Conversion> conversions = roundOf(target, limit);
    if (answeringOwner_) {
        const Lock lock(mutex_);
        roundOfAnnounced_ = conversions;
    }
    std::vector<X11Transfer> answers = transfer(conversions, deadline);
    return {targetsOf(answers[0]), std::move(answers[1])};
}

void X11SelectionReader::answerOnlyFrom(std::optional<X11SelectionChange> change)
{
    answeringOwner_ = change;
}

void X11SelectionReader::askAhead(const X11SelectionChange& change, const std::string& target, std::int64_t limit)
{
    if (change.owner == 0)
        return; // nobody to ask
    const std::vector<Conversion> conversions = roundOf(target, limit);
    const Lock lock(mutex_);
    // Replaced before it could be asked, or asked the same already by the read of an earlier change.
    if (knownOwner_ && knownOwner_->timestamp > change.timestamp)
        return;
    if (askedAheadFor(change, conversions) != askedAhead_.end())
        return;
    keepAskedAhead(ask(conversions, change));
    asked_.wake();
}

std::deque<X11SelectionReader::Round>::iterator X11SelectionReader::askedAheadFor(const X11SelectionChange& owner,
                                                                                  const std::vector<Conversion>& conversions)
{
    return std::find_if(askedAhead_.begin(), askedAhead_.end(), [&](const Round& round) {
        return round.owner == owner && round.answers.size() == conversions.size()
            && std::equal(conversions.begin(), conversions.end(), round.answers.begin(),
                          [](const Conversion& conversion, const Answer& answer) { return conversion == answer.conversion; });
    });
}

void X11SelectionReader::keepAskedAhead(Round round)
{
    askedAhead_.push_back(std::move(round));
    while (askedAhead_.size() > roundsAskedAhead) {
        endRound(askedAhead_.front());
        askedAhead_.pop_front();
    }
}

X11SelectionReader::Targets X11SelectionReader::targetsOf(const X11Transfer& listing)
{
    Targets result{listing.status, {}};
    if (listing.status != X11Transfer::Status::received)
        return result;
    std::vector<xcb_atom_t> atoms(listing.data.size() / sizeof(xcb_atom_t));
    std::memcpy(atoms.data(), listing.data.data(), atoms.size() * sizeof(xcb_atom_t));
    for (std::string& name : connection_->atomNames(atoms)) {
        if (!name.empty())
            result.names.push_back(std::move(name));
    }
    return result;
}

X11Transfer X11SelectionReader::fetch(const std::string& target, std::int64_t limit, std::chrono::steady_clock::time_point deadline)
{
    return transfer(Conversion{target, limit, Keeping::data}, deadline);
}

X11Transfer X11SelectionReader::count(const std::string& target, std::chrono::steady_clock::time_point deadline)
{
    return transfer(Conversion{target, INT64_MAX, Keeping::sizeOnly}, deadline);
}

X11Transfer X11SelectionReader::transfer(const Conversion& conversion, std::chrono::steady_clock::time_point deadline)
{
    return std::move(transfer(std::vector<Conversion>{conversion}, deadline).front());
}

std::vector<X11Transfer> X11SelectionReader::transfer(const std::vector<Conversion>& conversions,
                                                      std::chrono::steady_clock::time_point deadline)
{
    Lock lock(mutex_);
    std::optional<Round> round = roundFor(conversions);
    if (!round)
        return std::vector<X11Transfer>(conversions.size(), X11Transfer{X11Transfer::Status::ownerChanged, {}, false, 0});
    return gather(*round, deadline, lock);
}

std::optional<X11SelectionReader::Round> X11SelectionReader::roundFor(const std::vector<Conversion>& conversions)
{
    if (answeringOwner_) {
        const auto ahead = askedAheadFor(*answeringOwner_, conversions);
        if (ahead != askedAhead_.end()) {
            Round round = std::move(*ahead);
            askedAhead_.erase(ahead);
            return round;
        }
        // A request now would reach a later owner, whose answer would not count.
        if (knownOwner_ && knownOwner_->timestamp > answeringOwner_->timestamp)
            return std::nullopt;
    }
    return ask(conversions, answeringOwner_);
}

X11SelectionReader::Round X11SelectionReader::ask(const std::vector<Conversion>& conversions, std::optional<X11SelectionChange> owner)
{
    xcb_connection_t* raw = connection_->raw();
    // Asked with the time the announced owner took the selection, which a later owner that keeps
    // to the conventions refuses.
    const xcb_timestamp_t time = owner && owner->timestamp != 0 ? owner->timestamp : XCB_CURRENT_TIME;
    // Every change the server made before these requests comes in ahead of their answers; the
    // last of them names the owner they reach.
    Round round{owner, {}, 0, knownOwner_, {}};
    windows_->sweep(std::chrono::steady_clock::now());
    for (const Conversion& conversion : conversions) {
        Answer answer{conversion, connection_->atom(conversion.target), windows_->lease(), property_, Stage::asked, {}};
        const std::uint32_t sequence = xcb_convert_selection(raw, answer.window, selection_, answer.target, answer.property, time).sequence;
        windows_->asked(answer.window);
        if (round.answers.empty())
            round.firstSequence = sequence;
        round.answers.push_back(std::move(answer));
    }
    connection_->flush();
    return round;
}

void X11SelectionReader::endRound(Round& round)
{
    const auto now = std::chrono::steady_clock::now();
    for (const Answer& answer : round.answers)
        windows_->release(answer.window, now, answer.stage == Stage::incremental);
    // Answers that came for a round asked ahead and never read are late answers now.
    for (const std::shared_ptr<Event>& answered : round.answered)
        windows_->takeLate(*answered->event);
    round.answered.clear();
}

void X11SelectionReader::heard(const X11SelectionChange& change, std::uint32_t sequence, Round& current)
{
    knownOwner_ = change;
    for (Round& round : askedAhead_) {
        if (sequence < round.firstSequence)
            round.reached = change;
    }
    if (sequence < current.firstSequence)
        current.reached = change;
    // Only while an announced change is read: the owners of the next changes are asked before
    // they too are gone. Nothing is known yet of what the policy allows of such an owner (it may be
    // a password manager), so only its targets are asked here; its content is asked by whoever
    // holds the policy's answer for it (askAhead).
    const bool announcedLater =
        current.owner && change.owner != 0 && change != *current.owner && change.timestamp >= current.owner->timestamp;
    if (!announcedLater || roundOfAnnounced_.empty())
        return;
    const std::vector<Conversion> listing = roundOf({}, 0);
    if (askedAheadFor(change, listing) != askedAhead_.end())
        return;
    keepAskedAhead(ask(listing, change));
}

std::vector<X11Transfer> X11SelectionReader::gather(Round& round, std::chrono::steady_clock::time_point deadline, Lock& lock)
{
    xcb_connection_t* raw = connection_->raw();
    const xcb_atom_t incrAtom = connection_->atom("INCR");
    std::vector<Answer>& answers = round.answers;

    auto results = [&] {
        endRound(round);
        std::vector<X11Transfer> transfers;
        for (Answer& answer : answers)
            transfers.push_back(std::move(answer.transfer));
        return transfers;
    };
    // The windows of a round that was cut off are kept until their owners have answered, and
    // their answers thrown away. Answers that had ended keep what they got.
    auto abandon = [&](X11Transfer::Status status) {
        for (Answer& answer : answers) {
            if (answer.stage != Stage::ended)
                answer.transfer = X11Transfer{status, {}, false, 0};
        }
        return results();
    };
    // The round's own answers are this thread's alone, so they are read without the lock.
    auto getProperty = [&](const Answer& answer, bool deleteIt, std::uint32_t length) {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(raw, deleteIt ? 1 : 0, answer.window, answer.property, XCB_GET_PROPERTY_TYPE_ANY, 0, length);
        lock.unlock();
        X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(raw, cookie, nullptr));
        lock.lock();
        if (!reply)
            throw X11Error("The connection to the X server was lost while reading the clipboard");
        return reply;
    };
    auto deleteProperty = [&](const Answer& answer) {
        xcb_delete_property(raw, answer.window, answer.property);
        connection_->flush();
    };
    // The owner's answer is in `property` (none: refused): a small value is read at once; a large
    // one announces INCR, and deleting the announcement asks for the first chunk.
    auto takeAnswer = [&](Answer& answer, xcb_atom_t property) {
        answer.stage = Stage::ended;
        answer.transfer = X11Transfer{X11Transfer::Status::refused, {}, false, 0};
        if (property == XCB_ATOM_NONE)
            return;
        answer.property = property;
        // Asking for none of the value tells its size (bytes_after) without sending it.
        X11Reply<xcb_get_property_reply_t> header = getProperty(answer, false, 0);
        if (header->type == XCB_ATOM_NONE)
            return;
        const Conversion& conversion = answer.conversion;
        if (header->type != incrAtom) {
            const auto size = static_cast<std::int64_t>(header->bytes_after);
            if (size > conversion.limit || conversion.keeping == Keeping::sizeOnly) {
                deleteProperty(answer);
                answer.transfer = size > conversion.limit ? X11Transfer{X11Transfer::Status::oversized, {}, false, 0}
                                                          : X11Transfer{X11Transfer::Status::received, {}, false, size};
                return;
            }
            X11Reply<xcb_get_property_reply_t> whole = getProperty(answer, true, wholeProperty);
            const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(whole.get()));
            answer.transfer = {X11Transfer::Status::received, std::vector<std::uint8_t>(bytes, bytes + byteCount(*whole)), false, size};
            return;
        }
        // INCR: the property holds a lower bound of the size.
        X11Reply<xcb_get_property_reply_t> announcement = getProperty(answer, true, 1);
        answer.stage = Stage::incremental;
        answer.transfer = X11Transfer{X11Transfer::Status::received, {}, true, 0};
        if (byteCount(*announcement) >= 4) {
            std::uint32_t announcedSize = 0;
            std::memcpy(&announcedSize, xcb_get_property_value(announcement.get()), sizeof announcedSize);
            if (static_cast<std::int64_t>(announcedSize) > conversion.limit)
                answer.transfer.status = X11Transfer::Status::oversized;
        }
        connection_->flush();
    };
    // Each chunk arrives as a new value we read and delete, and an empty chunk ends it. Once the
    // data is known to exceed the limit, the rest is only counted, so the owner finishes.
    auto takeChunk = [&](Answer& answer) {
        X11Transfer& received = answer.transfer;
        // A count only asks each chunk's size; deleting the chunk asks the owner for the next.
        const bool keep = answer.conversion.keeping == Keeping::data && received.status == X11Transfer::Status::received;
        X11Reply<xcb_get_property_reply_t> chunk = getProperty(answer, keep, keep ? wholeProperty : 0);
        const std::int64_t size = keep ? static_cast<std::int64_t>(byteCount(*chunk)) : chunk->bytes_after;
        if (keep)
            connection_->flush();
        else
            deleteProperty(answer);
        if (size == 0) {
            answer.stage = Stage::ended;
            if (received.status == X11Transfer::Status::oversized)
                received = X11Transfer{X11Transfer::Status::oversized, {}, true, 0};
            else
                joinChunks(answer);
            return;
        }
        received.byteCount += size;
        if (received.byteCount > answer.conversion.limit && received.status == X11Transfer::Status::received) {
            received.status = X11Transfer::Status::oversized;
            answer.chunks = {};
        }
        if (keep && received.status == X11Transfer::Status::received) {
            const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(chunk.get()));
            answer.chunks.emplace_back(bytes, bytes + size);
        }
    };

    auto isOpen = [](const Answer& answer) { return answer.stage != Stage::ended; };
    while (std::any_of(answers.begin(), answers.end(), isOpen)) {
        X11Event event;
        if (!round.answered.empty()) {
            event = std::move(round.answered.front()->event);
            round.answered.pop_front();
        } else {
            lock.unlock();
            event = connection_->nextEvent(deadline, asked_.descriptor());
            lock.lock();
            if (!event && std::chrono::steady_clock::now() < deadline) {
                asked_.drain(); // another thread asked ahead: what it read is in the queue now
                continue;
            }
        }
        if (!event)
            return abandon(X11Transfer::Status::timedOut);
        if (X11Connection::isSelectionOwnerChange(*event, firstXFixesEvent_)) {
            const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(*event);
            const X11SelectionChange change{notify.owner, notify.selection_timestamp};
            heard(change, event->full_sequence, round);
            // An event carries the sequence number of the last request of ours the server had
            // handled when it arose. A change from after the requests: the owner they reached may
            // never finish when no owner is announced; an announced one still answers what reached
            // it before it lost the selection. A change from before them to an owner newer than
            // the announced one: the requests reach a later owner, whose answers would not count.
            const bool afterTheRequests = event->full_sequence >= round.firstSequence;
            if ((afterTheRequests && !round.owner) || (!afterTheRequests && round.owner && change.timestamp > round.owner->timestamp))
                return abandon(X11Transfer::Status::ownerChanged);
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(*event);
            if (notify.selection != selection_)
                continue;
            const auto answer = std::find_if(answers.begin(), answers.end(), [&](const Answer& candidate) {
                return candidate.stage == Stage::asked && candidate.window == notify.requestor && candidate.target == notify.target;
            });
            if (answer == answers.end()) {
                // An owner asked ahead answered; its read takes the answer up.
                const auto ahead = std::find_if(askedAhead_.begin(), askedAhead_.end(), [&](const Round& candidate) {
                    return std::any_of(candidate.answers.begin(), candidate.answers.end(),
                                       [&](const Answer& asked) { return asked.window == notify.requestor; });
                });
                if (ahead != askedAhead_.end())
                    ahead->answered.push_back(std::make_shared<Event>(Event{std::move(event)}));
                else
                    windows_->takeLate(*event);
                continue;
            }
            windows_->answered(answer->window);
            // Every change from before the requests has been heard by now.
            if (round.owner && round.reached && *round.reached != *round.owner)
                return abandon(X11Transfer::Status::ownerChanged);
            takeAnswer(*answer, notify.property);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
            const auto answer = std::find_if(answers.begin(), answers.end(), [&](const Answer& candidate) {
                return candidate.stage == Stage::incremental && candidate.window == notify.window && candidate.property == notify.atom;
            });
            if (notify.state == XCB_PROPERTY_NEW_VALUE && answer != answers.end())
                takeChunk(*answer);
            else if (answer == answers.end())
                windows_->takeLate(*event);
        }
    }
    return results();
}

} // namespace tavlo
