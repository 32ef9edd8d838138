// The pasteboard changes the program made itself, keyed by the change count each write returned,
// so that capture does not take the program's own pastes for new copies.
//
// The paste service records every accepted write; capture asks about each change it is about to
// capture and drops it when an entry comes back. Each recorded change is recognised once. The
// registry holds the 64 most recent writes and lives for one run.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/ClipID.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tavlo {

struct OwnWrite {
    std::optional<ClipID> clip; // none when the write did not come from a stored clip

    bool operator==(const OwnWrite&) const = default;
};

class OwnWriteRegistry {
public:
    static constexpr std::size_t capacity = 64;

    void record(std::int64_t changeCount, std::optional<ClipID> clip = std::nullopt);
    // The write recorded for that change count, removed as it is returned; none when there is none.
    std::optional<OwnWrite> matches(std::int64_t changeCount);

private:
    Locked<std::vector<std::pair<std::int64_t, OwnWrite>>> entries_;
};

} // namespace tavlo
