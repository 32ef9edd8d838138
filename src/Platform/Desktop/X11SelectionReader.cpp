#include "Platform/Desktop/X11SelectionReader.h"

#include "Platform/Desktop/X11Connection.h"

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

X11SelectionReader::X11SelectionReader(const std::string& displayName, const std::string& selectionName)
    : connection_(std::make_unique<X11Connection>(displayName))
{
    selection_ = connection_->atom(selectionName);
    property_ = connection_->atom("_TAVLO_SELECTION");
    windows_.push_back(connection_->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE));
    // A window of its own: the transfer windows are replaced after each abandoned transfer.
    firstXFixesEvent_ = connection_->watchSelectionOwner(connection_->createWindow(0), selection_);
}

X11SelectionReader::~X11SelectionReader() = default;

X11SelectionReader::Targets X11SelectionReader::targets(std::chrono::steady_clock::time_point deadline)
{
    return targetsOf(transfer(Conversion{"TARGETS", targetsLimit, Keeping::data}, deadline));
}

X11SelectionReader::TargetsAndData X11SelectionReader::targetsWith(const std::string& target, std::int64_t limit,
                                                                   std::chrono::steady_clock::time_point deadline)
{
    std::vector<X11Transfer> answers =
        transfer({Conversion{"TARGETS", targetsLimit, Keeping::data}, Conversion{target, limit, Keeping::data}}, deadline);
    return {targetsOf(answers[0]), std::move(answers[1])};
}

void X11SelectionReader::answerOnlyFrom(std::optional<X11SelectionChange> change) { answeringOwner_ = change; }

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

X11Transfer X11SelectionReader::fetch(const std::string& target, std::int64_t limit,
                                      std::chrono::steady_clock::time_point deadline)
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
    xcb_connection_t* raw = connection_->raw();
    const xcb_atom_t incrAtom = connection_->atom("INCR");
    while (windows_.size() < conversions.size())
        windows_.push_back(connection_->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE));

    // Each conversion gets a window of its own, so the owner can answer them in any order.
    enum class Stage { asked, incremental, ended };
    struct Answer {
        const Conversion& conversion;
        xcb_atom_t target;
        xcb_window_t window;
        xcb_atom_t property;
        Stage stage = Stage::asked;
        X11Transfer transfer;
    };
    std::vector<Answer> answers;
    for (std::size_t index = 0; index < conversions.size(); ++index)
        answers.push_back({conversions[index], connection_->atom(conversions[index].target), windows_[index], property_,
                           Stage::asked, X11Transfer{}});
    auto results = [&] {
        std::vector<X11Transfer> transfers;
        for (Answer& answer : answers)
            transfers.push_back(std::move(answer.transfer));
        return transfers;
    };

    // The windows of a round that was cut off get replaced, so the abandoned owner writes
    // nowhere we will read again. Answers that had ended keep what they got.
    auto abandon = [&](X11Transfer::Status status) {
        for (std::size_t index = 0; index < answers.size(); ++index) {
            connection_->destroyWindow(windows_[index]);
            windows_[index] = connection_->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
            if (answers[index].stage != Stage::ended)
                answers[index].transfer = X11Transfer{status, {}, false, 0};
        }
        connection_->flush();
        return results();
    };
    auto getProperty = [&](const Answer& answer, bool deleteIt, std::uint32_t length) {
        X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            raw,
            xcb_get_property(raw, deleteIt ? 1 : 0, answer.window, answer.property, XCB_GET_PROPERTY_TYPE_ANY, 0, length),
            nullptr));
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
            answer.transfer = {X11Transfer::Status::received,
                               std::vector<std::uint8_t>(bytes, bytes + byteCount(*whole)), false, size};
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
        const bool keep =
            answer.conversion.keeping == Keeping::data && received.status == X11Transfer::Status::received;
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
            return;
        }
        received.byteCount += size;
        if (received.byteCount > answer.conversion.limit && received.status == X11Transfer::Status::received) {
            received.status = X11Transfer::Status::oversized;
            received.data = {};
        }
        if (keep && received.status == X11Transfer::Status::received) {
            const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(chunk.get()));
            received.data.insert(received.data.end(), bytes, bytes + size);
        }
    };

    // Asked with the time the announced owner took the selection, which a later owner that keeps
    // to the conventions refuses.
    const xcb_timestamp_t time =
        answeringOwner_ && answeringOwner_->timestamp != 0 ? answeringOwner_->timestamp : XCB_CURRENT_TIME;
    unsigned int firstConversion = 0;
    for (Answer& answer : answers) {
        xcb_delete_property(raw, answer.window, answer.property);
        const unsigned int sequence =
            xcb_convert_selection(raw, answer.window, selection_, answer.target, answer.property, time).sequence;
        if (&answer == &answers.front())
            firstConversion = sequence;
    }
    connection_->flush();

    auto isOpen = [](const Answer& answer) { return answer.stage != Stage::ended; };
    while (std::any_of(answers.begin(), answers.end(), isOpen)) {
        X11Event event = connection_->nextEvent(deadline);
        if (!event)
            return abandon(X11Transfer::Status::timedOut);
        if (X11Connection::isSelectionOwnerChange(*event, firstXFixesEvent_)) {
            const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(*event);
            knownOwner_ = X11SelectionChange{notify.owner, notify.selection_timestamp};
            // An event carries the sequence number of the last request of ours the server had
            // handled when it arose: a change from after the conversions were asked for ends the
            // transfer, as the owner asked may never finish; so does one newer than the announced
            // owner, which was gone before it was asked.
            if (event->full_sequence >= firstConversion ||
                (answeringOwner_ && notify.selection_timestamp > answeringOwner_->timestamp))
                return abandon(X11Transfer::Status::ownerChanged);
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(*event);
            const auto answer = std::find_if(answers.begin(), answers.end(), [&](const Answer& candidate) {
                return candidate.stage == Stage::asked && candidate.window == notify.requestor &&
                       candidate.target == notify.target;
            });
            if (notify.selection != selection_ || answer == answers.end())
                continue;
            // Every change from before the conversions has been heard by now: the owner they
            // reached is the last one heard of.
            if (answeringOwner_ && knownOwner_ && *knownOwner_ != *answeringOwner_)
                return abandon(X11Transfer::Status::ownerChanged);
            takeAnswer(*answer, notify.property);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
            const auto answer = std::find_if(answers.begin(), answers.end(), [&](const Answer& candidate) {
                return candidate.stage == Stage::incremental && candidate.window == notify.window &&
                       candidate.property == notify.atom;
            });
            if (notify.state == XCB_PROPERTY_NEW_VALUE && answer != answers.end())
                takeChunk(*answer);
        }
    }
    return results();
}

} // namespace tavlo
