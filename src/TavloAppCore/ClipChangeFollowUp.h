// What the root model does for one clip change after the panel, the scripts' records, the counts,
// the menu caches, the queue and the scan window have seen it: note the application a new or
// lifted clip came from; offer new clips, and updated ones that are not sensitive, to the media
// scheduler (lifted clips already had their turn); and purge thumbnails when an image, PDF or
// file clip became sensitive, so no picture of it stays on disk.
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ClipChange.h"
#include "TavloDomain/ClipSummary.h"

#include <optional>

namespace tavlo {

struct ClipChangeFollowUp {
    std::optional<AppIdentity> sourceApp; // for the known applications
    std::optional<ClipSummary> mediaOffer; // for thumbnails and text recognition
    bool purgesThumbnails = false;

    static ClipChangeFollowUp of(const ClipChange& change);
};

} // namespace tavlo
