// One entry of the paste queue: a stored clip, or content of its own (such as one part of a split
// text), with the label the queue's displays show. The same clip may be queued twice under two ids.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloSupport/UUID.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tavlo {

struct QueueEntry {
    UUID id; // identity within the queue
    std::optional<ClipID> clip;
    std::optional<PasteboardPayload> payload;
    std::string label;

    bool operator==(const QueueEntry&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::QueueEntry> {
    std::size_t operator()(const tavlo::QueueEntry& entry) const noexcept
    {
        return tavlo::HashCombiner().add(entry.id).add(entry.clip).add(entry.payload).add(entry.label).value();
    }
};
