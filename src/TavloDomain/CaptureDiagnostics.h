// The capture engine's view of itself for a diagnostics report: whether it runs, the state it
// publishes, the pasteboard access the desktop grants, why polling is suspended, when it last
// polled, saw a change and stored a copy, how many copies it was not allowed to read and how many
// sensitive ones it could not seal. It carries no clip content, so the report may show all of it.
#pragma once

#include "TavloDomain/CaptureState.h"
#include "TavloDomain/PasteboardAccessState.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct CaptureDiagnostics {
    bool isStarted = false;
    CaptureState state{CaptureState::Running{}};
    PasteboardAccessState access = PasteboardAccessState::unknown;
    bool readsWhenAccessUndetermined = false;
    // "asleep", "screenLocked", "sessionInactive", in ascending text order.
    std::vector<std::string> suspensions;
    std::optional<Timestamp> lastPollAt;
    std::optional<Timestamp> lastChangeAt;
    std::optional<Timestamp> lastCaptureAt; // of the last copy that became a new clip
    std::int64_t missedCopies = 0;
    // Sensitive copies not stored since the start because no sealing key was to be had.
    std::int64_t droppedSensitiveCopies = 0;

    bool operator==(const CaptureDiagnostics&) const = default;
};

} // namespace tavlo
