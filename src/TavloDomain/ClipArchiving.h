// What export and import need of the clip history, beyond the clip store itself. The clip
// repository implements it; every operation is asynchronous and throws on failure.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ArchivedClip.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipStore.h"
#include "TavloDomain/ClipSummary.h"

#include <optional>
#include <vector>

namespace tavlo {

class ClipArchiving : public ClipStore {
public:
    // Every live clip, the least recently copied or lifted first.
    virtual Task<std::vector<ClipID>> archivableClipIDs() = 0;
    // One clip in exchange form, its content opened; none for no such clip.
    virtual Task<std::optional<ArchivedClip>> archivedClip(ClipID clip) = 0;
    // The newest live clip equal to the archived one (same content hash, plain or keyed, or for
    // text-like kinds the same text hash), if any.
    virtual Task<std::optional<ClipID>> existingClip(ArchivedClip clip) = 0;
    // Inserts the archived clip as a new clip with its payloads, events, pin order and memberships,
    // publishes the change and gives its summary.
    virtual Task<ClipSummary> importArchivedClip(ArchivedClip clip) = 0;
};

} // namespace tavlo
