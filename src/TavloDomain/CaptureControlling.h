// Control of the capture engine, a serialised service: start and stop it, read and follow its
// state, and capture on demand. No operation throws.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/CaptureState.h"
#include "TavloDomain/CopyMerge.h"
#include "TavloDomain/DroppedSensitiveCopy.h"
#include "TavloDomain/IngestResult.h"
#include "TavloDomain/SkippedCopy.h"
#include "TavloSupport/UUID.h"

#include <optional>
#include <string>

namespace tavlo {

class CaptureControlling {
public:
    virtual ~CaptureControlling() = default;

    // Starts watching the pasteboard; the change current at start counts as already seen.
    virtual Task<void> start() = 0;
    // Stops watching; listeners, suspensions and concealed copies kept in memory are dropped.
    virtual Task<void> stop() = 0;
    virtual Task<CaptureState> state() = 0;
    // Every state change from now on; a new stream per call keeping the 4 newest values.
    virtual AsyncStream<CaptureState> stateChanges() = 0;
    // Looks at the pasteboard at once instead of at the next tick.
    virtual Task<void> pollNow() = 0;
    // Captures what is on the pasteboard now, honouring the transient and concealed markers, and
    // counts that change as seen; none when nothing was stored.
    virtual Task<std::optional<IngestResult>> captureNow() = 0;
    // Stores the text as if copied from the source application; none when nothing was stored,
    // and the store's error when it could not store the text.
    virtual Task<std::optional<IngestResult>> captureText(std::string text, std::optional<AppIdentity> source) = 0;
    // Every copy from now on that was not stored in full; a new stream per call keeping the 4 newest.
    virtual AsyncStream<SkippedCopy> skippedCopies() = 0;
    // Stores what was read of the skipped copy with this identifier; none when that copy is no
    // longer known or nothing was stored.
    virtual Task<std::optional<IngestResult>> keepSkippedCopy(UUID skippedCopy) = 0;
    // Every repeated copy from now on merged into the previous clip; a new stream per call keeping
    // the newest value. An engine that never merges gives a stream that ends at once.
    virtual AsyncStream<CopyMerge> copyMerges();
    // Every sensitive copy from now on that was not stored because it could not be sealed; a new
    // stream per call keeping the newest value. An engine that always seals gives a stream that
    // ends at once.
    virtual AsyncStream<DroppedSensitiveCopy> droppedSensitiveCopies();
};

} // namespace tavlo
