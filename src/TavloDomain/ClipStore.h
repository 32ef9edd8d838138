// The clip history as the application core reaches it: store, read, edit and delete clips, and
// follow every change. The clip repository implements it.
//
// Every operation but `changes` is asynchronous and throws StorageError (or the database layer's
// own error) on failure. One implementation object is shared by every caller and is safe for
// concurrent calls; an operation runs in its caller's context.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/CapturedClip.h"
#include "TavloDomain/ClipChange.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipMutation.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/IngestResult.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/RepresentationRef.h"
#include "TavloDomain/ThumbnailSource.h"
#include "TavloDomain/UseEvent.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class ClipStore {
public:
    virtual ~ClipStore() = default;

    // Stores a captured clip, or lifts an equal live clip to the top instead of storing it twice;
    // either way the change is published.
    virtual Task<IngestResult> ingest(CapturedClip clip) = 0;
    // Records a copy or a paste of a clip (counters, a history event, recency) and gives the updated
    // summary; clipNotFound for a clip that does not exist.
    virtual Task<ClipSummary> recordUse(ClipID clip, UseEvent use) = 0;
    // The live clips, most recently copied or lifted first, at most `limit`; a limit below 1 gives
    // nothing without touching the store.
    virtual Task<std::vector<ClipSummary>> recentSummaries(std::int64_t limit) = 0;
    // The summaries in the order of the identifiers; identifiers of no live clip are left out.
    virtual Task<std::vector<ClipSummary>> summaries(std::vector<ClipID> clips) = 0;
    // Everything shown for one clip, its file references refreshed first; none for no such clip.
    virtual Task<std::optional<ClipDetail>> detail(ClipID clip) = 0;
    // What the clip's thumbnail is drawn from, its file references refreshed first, without reading
    // the rest of its detail; none for no such clip.
    virtual Task<std::optional<ThumbnailSource>> thumbnailSource(ClipID clip) = 0;
    // Every stored representation, opened when sealed, as the items to put on the pasteboard (file
    // references refreshed first); clipNotFound for no such clip.
    virtual Task<PasteboardPayload> snapshot(ClipID clip) = 0;
    // The bytes of one representation, inline or from its blob, opened when sealed; clipNotFound or
    // representationNotFound when it does not exist.
    virtual Task<std::vector<std::uint8_t>> representationData(RepresentationRef reference) = 0;
    // Applies one edit and gives the summary after it; content whose sensitivity changed is sealed
    // anew before the call completes.
    virtual Task<ClipSummary> apply(ClipMutation mutation, ClipID clip) = 0;
    // Turns the clips into tombstones with blanked content and publishes the change; an empty list
    // does nothing.
    virtual Task<void> delete_(std::vector<ClipID> clips) = 0;
    // Deletes every live clip created or copied at or after `since` that is not protected (pinned,
    // locked, titled by the user or on a live pinboard); gives how many.
    virtual Task<std::int64_t> eraseHistory(Timestamp since) = 0;
    // Stores the text recognised in an image clip (blank counts as none) and marks recognition done;
    // a sensitive clip never keeps the text. A missing clip is no error.
    virtual Task<void> setRecognizedText(std::optional<std::string> text, ClipID clip) = 0;
    // Stores the key of the clip's thumbnails (none clears it); a sensitive clip never keeps one. A
    // missing clip is no error.
    virtual Task<void> setThumbnailKey(std::optional<std::string> key, ClipID clip) = 0;
    // Every change of the history from now on, in order; a new stream per call, unbounded.
    virtual AsyncStream<ClipChange> changes() = 0;
    // `ingest` for a clip the caller keeps while it is stored (to hold it when the library
    // cannot take it): a store that only reads the clip shares it, so a large copy is never
    // held twice. The default copies it into `ingest`.
    virtual Task<IngestResult> ingestShared(std::shared_ptr<const CapturedClip> clip) { return ingest(*clip); }
};

} // namespace tavlo
