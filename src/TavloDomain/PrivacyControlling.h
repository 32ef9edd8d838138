// The privacy controls: pauses, incognito, skipping a copy, forgetting and wiping history and
// retention. The privacy controller, a serialised service, implements it, and so is also the
// capture policy.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/CapturePolicy.h"
#include "TavloDomain/CaptureState.h"

#include <cstdint>
#include <optional>

namespace tavlo {

class PrivacyControlling : public CapturePolicy {
public:
    // Starts observing the system and the retention timer.
    virtual Task<void> start() = 0;
    virtual Task<void> stop() = 0;
    // Ends a timed pause whose end has come, then gives the privacy side of the capture state:
    // paused by the user (with its end, if timed), for incognito, for an excluded application in
    // front, or running.
    virtual Task<CaptureState> checkTimedPause() = 0;
    // That state whenever it changes; a new stream per call keeping only the newest value.
    virtual AsyncStream<CaptureState> stateChanges() = 0;
    // Rereads which applications are excluded from capture.
    virtual Task<void> reloadProfiles() = 0;
    // Pauses capture for the duration, or until resumed when none.
    virtual Task<void> pause(std::optional<Duration> duration) = 0;
    virtual Task<void> pauseUntilAppQuits(AppIdentity app) = 0;
    // Ends any pause and incognito.
    virtual Task<void> resume() = 0;
    virtual Task<void> setIncognito(bool on) = 0;
    virtual Task<void> setSkipsNextCopy(bool skips) = 0;
    virtual Task<bool> skipsNextCopy() = 0;
    // Deletes the unprotected clips copied in the last `window` (nothing for a window that is not
    // positive); gives how many. Throws on failure.
    virtual Task<std::int64_t> forget(Duration window) = 0;
    // Deletes every clip, protected or not; gives how many. Throws on failure.
    virtual Task<std::int64_t> wipeAll() = 0;
    // Deletes every unprotected clip of the whole history; gives how many. Throws on failure.
    virtual Task<std::int64_t> eraseUnprotected() = 0;
    // Runs the retention sweep now, one sweep at a time. Throws on failure.
    virtual Task<void> runRetention() = 0;
};

} // namespace tavlo
