// The concealed copies the capture engine keeps in memory: newest first, at most eight.
//
// Records are only added (a new copy of the same content is a new record) and dropped: when
// pushed past the eighth place, when a sweep finds them expired, or all at once when the machine
// sleeps or locks, capture stops, or the keep time becomes zero. Used on the engine's executor.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloCapture/ConcealedCapture.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class ConcealedCaptureList {
public:
    static constexpr std::size_t capacity = 8;

    // Keeps the copy for `keepTime` from `now` (sub-millisecond parts truncated; a keep time from
    // a setting without upper bound ends at the latest time rather than wrapping), in front;
    // nothing when the keep time is not above zero.
    void keep(PasteboardSnapshot snapshot, std::optional<std::string> plainText, Provenance provenance, Duration keepTime, Timestamp now);
    // Drops every record expired at `now`, keeping the order of the rest.
    void sweep(Timestamp now);
    void clear() { records_.clear(); }

    // Newest first.
    const std::vector<ConcealedCapture>& records() const { return records_; }

private:
    std::vector<ConcealedCapture> records_;
};

} // namespace tavlo
