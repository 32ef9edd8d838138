// Moving a selection's content out of its owner, whatever display server carries it: the types
// its owner offers and the data of one type, each within a deadline and a size limit.
//
// X11SelectionReader carries it over an X selection; a Wayland session's data-control offers carry
// it the same way, since its clients name their types as X clients do (MIME types beside
// UTF8_STRING, TEXT and STRING). The pasteboard source reads through this interface only.
#pragma once

#include "Platform/Desktop/X11SelectionChange.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct SelectionTransfer {
    enum class Status {
        received, // `data` holds the whole content
        refused, // no owner, or the owner cannot convert to that target
        oversized, // the content is larger than the limit; nothing kept
        timedOut, // the owner did not finish by the deadline; nothing kept
        ownerChanged, // the selection changed owner before the transfer ended; nothing kept
    };
    Status status = Status::refused;
    std::vector<std::uint8_t> data; // empty for a count
    bool incremental = false; // it came in INCR chunks
    std::int64_t byteCount = 0; // the content's size, also when only counted
};

// The names of the targets (types) the owner offers.
struct SelectionTargets {
    SelectionTransfer::Status status = SelectionTransfer::Status::refused;
    std::vector<std::string> names;
};

class SelectionTransport {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    struct TargetsAndData {
        SelectionTargets targets;
        SelectionTransfer data;
    };

    virtual ~SelectionTransport() = default;

    virtual SelectionTargets targets(Deadline deadline) = 0;
    // The targets and the data of `target` (at most `limit` bytes), asked in one round.
    virtual TargetsAndData targetsWith(const std::string& target, std::int64_t limit, Deadline deadline) = 0;
    // From now on, answers count only when they come from the owner that made `change`; none:
    // any owner's answers count.
    virtual void answerOnlyFrom(std::optional<X11SelectionChange> change) = 0;
    // Asks the owner that made `change` for its targets and, unless `target` is empty, the data
    // of `target` (at most `limit` bytes), for a later read of that change bound to that owner to
    // take up; returns without waiting for the answers. Callable from any thread while another
    // reads. A transport whose owners cannot be asked ahead of their read ignores it.
    virtual void askAhead(const X11SelectionChange& /*change*/, const std::string& /*target*/, std::int64_t /*limit*/) { }
    // The owner's data for one target, at most `limit` bytes.
    virtual SelectionTransfer fetch(const std::string& target, std::int64_t limit, Deadline deadline) = 0;
    // The size of the owner's data for one target, however large, without keeping the data.
    virtual SelectionTransfer count(const std::string& target, Deadline deadline) = 0;
};

} // namespace tavlo
