// What the read procedure needs of a pasteboard: its change count, its items' types and the
// data (or only the size) of one type of one item, fetched within a size limit and a deadline.
//
// The live source reads the X selection; tests use scripted ones.
#pragma once

#include "Platform/Desktop/X11SelectionChange.h"
#include "TavloDomain/SharedBytes.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct RepresentationFetch {
    enum class Status {
        missing, // the item gives no data for the type
        oversized, // the data is larger than the limit; a source may stop fetching it early
        fetched,
        timedOut, // the pasteboard's owner did not answer by the deadline
        ownerChanged, // another copy took the pasteboard over before the data arrived
    };
    Status status = Status::missing;
    SharedBytes data;
};

// A status after which the read cannot go on: its owner is gone or does not answer.
inline bool endsTheRead(RepresentationFetch::Status status)
{
    return status == RepresentationFetch::Status::timedOut || status == RepresentationFetch::Status::ownerChanged;
}

// The types of every item, one list per item; `status` is fetched, timedOut or ownerChanged,
// and the list is empty unless fetched.
struct ItemTypesListing {
    RepresentationFetch::Status status = RepresentationFetch::Status::fetched;
    std::vector<std::vector<std::string>> items;
};

// The size of one representation, counted while it arrives and never held.
struct RepresentationCount {
    RepresentationFetch::Status status = RepresentationFetch::Status::missing; // never oversized
    std::int64_t byteCount = 0;
};

// A read of one announced change: only the owner that made it is asked and believed, and the
// data of `typeAskedWithTypes` (at most `limit` bytes) is asked for in the same round as the
// types, so an owner replaced right after answering has still given both.
struct OwnerBoundRead {
    X11SelectionChange owner;
    std::string typeAskedWithTypes; // empty: none
    std::int64_t limit = 0;
};

class PasteboardSource {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    virtual ~PasteboardSource() = default;

    // How the next read goes, set before it lists the types; none: from whoever owns the
    // pasteboard, one request at a time. A source that cannot tell owners apart ignores it.
    virtual void bindTo(std::optional<OwnerBoundRead> /*read*/) { }

    virtual std::int64_t changeCount() = 0;
    // The types of every item. Listing may fetch at most `limit` bytes of content where the
    // items depend on it.
    virtual ItemTypesListing itemTypes(std::int64_t limit, Deadline deadline) = 0;
    // The data of one type of one item. Data over `limit` may come back as oversized or in full;
    // the caller compares sizes either way.
    virtual RepresentationFetch fetch(std::size_t item, const std::string& type, std::int64_t limit, Deadline deadline) = 0;
    // The byte count of one type of one item, however large, without keeping the data.
    virtual RepresentationCount count(std::size_t item, const std::string& type, Deadline deadline) = 0;
    // Called once the read is over, however it ended: the source lets go of what it kept for the
    // read's later steps, such as data that came with the types and was never fetched, which would
    // otherwise stay until the next copy is read.
    virtual void endRead() noexcept { }
};

} // namespace tavlo
