#include "Platform/Desktop/X11SelectionReader.h"

#include "Platform/Desktop/X11Connection.h"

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
    window_ = connection_->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
    // A window of its own: the transfer window is replaced after each abandoned transfer.
    firstXFixesEvent_ = connection_->watchSelectionOwner(connection_->createWindow(0), selection_);
}

X11SelectionReader::~X11SelectionReader() = default;

X11SelectionReader::Targets X11SelectionReader::targets(std::chrono::steady_clock::time_point deadline)
{
    X11Transfer transfer = fetch("TARGETS", targetsLimit, deadline);
    Targets result{transfer.status, {}};
    if (transfer.status != X11Transfer::Status::received)
        return result;
    std::vector<xcb_atom_t> atoms(transfer.data.size() / sizeof(xcb_atom_t));
    std::memcpy(atoms.data(), transfer.data.data(), atoms.size() * sizeof(xcb_atom_t));
    for (std::string& name : connection_->atomNames(atoms)) {
        if (!name.empty())
            result.names.push_back(std::move(name));
    }
    return result;
}

X11Transfer X11SelectionReader::fetch(const std::string& target, std::int64_t limit,
                                      std::chrono::steady_clock::time_point deadline)
{
    return transfer(target, limit, Keeping::data, deadline);
}

X11Transfer X11SelectionReader::count(const std::string& target, std::chrono::steady_clock::time_point deadline)
{
    return transfer(target, INT64_MAX, Keeping::sizeOnly, deadline);
}

X11Transfer X11SelectionReader::transfer(const std::string& target, std::int64_t limit, Keeping keeping,
                                         std::chrono::steady_clock::time_point deadline)
{
    xcb_connection_t* raw = connection_->raw();
    const xcb_atom_t targetAtom = connection_->atom(target);
    const xcb_atom_t incrAtom = connection_->atom("INCR");

    // A window whose transfer was cut off gets replaced, so the abandoned owner writes nowhere
    // we will read again.
    auto abandon = [&](X11Transfer::Status status) {
        connection_->destroyWindow(window_);
        window_ = connection_->createWindow(XCB_EVENT_MASK_PROPERTY_CHANGE);
        connection_->flush();
        return X11Transfer{status, {}, false, 0};
    };
    auto getProperty = [&](bool deleteIt, std::uint32_t length) {
        X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            raw, xcb_get_property(raw, deleteIt ? 1 : 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, length),
            nullptr));
        if (!reply)
            throw X11Error("The connection to the X server was lost while reading the clipboard");
        return reply;
    };

    xcb_delete_property(raw, window_, property_);
    const unsigned int conversion =
        xcb_convert_selection(raw, window_, selection_, targetAtom, property_, XCB_CURRENT_TIME).sequence;
    connection_->flush();
    // An event carries the sequence number of the last request of ours the server had handled
    // when it arose: an owner change from before the conversion was asked for is the owner we
    // asked, one from after it ends the transfer.
    auto supersedes = [&](const xcb_generic_event_t& event) {
        return X11Connection::isSelectionOwnerChange(event, firstXFixesEvent_) && event.full_sequence >= conversion;
    };

    xcb_atom_t answeredProperty = XCB_ATOM_NONE;
    for (;;) {
        X11Event event = connection_->nextEvent(deadline);
        if (!event)
            return abandon(X11Transfer::Status::timedOut);
        if (supersedes(*event))
            return abandon(X11Transfer::Status::ownerChanged);
        if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
            continue;
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(*event);
        if (notify.requestor != window_ || notify.selection != selection_ || notify.target != targetAtom)
            continue;
        answeredProperty = notify.property;
        break;
    }
    if (answeredProperty == XCB_ATOM_NONE)
        return {X11Transfer::Status::refused, {}, false, 0};

    // Asking for none of the value tells its size (bytes_after) without sending it.
    X11Reply<xcb_get_property_reply_t> header = getProperty(false, 0);
    if (header->type == XCB_ATOM_NONE)
        return {X11Transfer::Status::refused, {}, false, 0};
    if (header->type != incrAtom) {
        const auto size = static_cast<std::int64_t>(header->bytes_after);
        if (size > limit || keeping == Keeping::sizeOnly) {
            xcb_delete_property(raw, window_, property_);
            connection_->flush();
            if (size > limit)
                return {X11Transfer::Status::oversized, {}, false, 0};
            return {X11Transfer::Status::received, {}, false, size};
        }
        X11Reply<xcb_get_property_reply_t> whole = getProperty(true, wholeProperty);
        const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(whole.get()));
        return {X11Transfer::Status::received, std::vector<std::uint8_t>(bytes, bytes + byteCount(*whole)), false, size};
    }

    // INCR: the property holds a lower bound of the size; deleting it asks for the first chunk,
    // each chunk arrives as a new value we read and delete, and an empty chunk ends it. Once
    // the data is known to exceed the limit, the rest is only counted, so the owner finishes.
    X11Reply<xcb_get_property_reply_t> announcement = getProperty(true, 1);
    X11Transfer received{X11Transfer::Status::received, {}, true, 0};
    if (byteCount(*announcement) >= 4) {
        std::uint32_t announcedSize = 0;
        std::memcpy(&announcedSize, xcb_get_property_value(announcement.get()), sizeof announcedSize);
        if (static_cast<std::int64_t>(announcedSize) > limit)
            received.status = X11Transfer::Status::oversized;
    }
    connection_->flush();
    for (;;) {
        X11Event event = connection_->nextEvent(deadline);
        if (!event)
            return abandon(X11Transfer::Status::timedOut);
        if (supersedes(*event))
            return abandon(X11Transfer::Status::ownerChanged);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
        if (notify.window != window_ || notify.atom != property_ || notify.state != XCB_PROPERTY_NEW_VALUE)
            continue;
        // A count only asks each chunk's size; deleting the chunk asks the owner for the next.
        const bool keep = keeping == Keeping::data && received.status == X11Transfer::Status::received;
        X11Reply<xcb_get_property_reply_t> chunk = getProperty(keep, keep ? wholeProperty : 0);
        const std::int64_t size = keep ? static_cast<std::int64_t>(byteCount(*chunk)) : chunk->bytes_after;
        if (!keep)
            xcb_delete_property(raw, window_, property_);
        connection_->flush();
        if (size == 0) {
            if (received.status == X11Transfer::Status::oversized)
                return {X11Transfer::Status::oversized, {}, true, 0};
            return received;
        }
        received.byteCount += size;
        if (received.byteCount > limit && received.status == X11Transfer::Status::received) {
            received.status = X11Transfer::Status::oversized;
            received.data = {};
        }
        if (keep && received.status == X11Transfer::Status::received) {
            const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(chunk.get()));
            received.data.insert(received.data.end(), bytes, bytes + size);
        }
    }
}

} // namespace tavlo
