// One image clip at full resolution for the zoomable image: the clip's own stored image bytes,
// decoded by the media helper, else its stored preview thumbnail.
//
// The bytes are the first representation of the most preferred image type across all the clip's
// items (PNG, TIFF, JPEG, HEIC, GIF, then any image), so a PNG in the last item beats a TIFF in the
// first. The helper refuses a picture whose header declares more pixels than the pixel budget
// before anything is decoded: a clip's bytes may claim any size, and a 60,000 × 60,000 header would
// ask for 14 GB. A refused, unreadable or missing image (a sensitive clip, a locked library, a clip
// gone, no decoding at all) falls back to the thumbnail; nothing is reported or logged. No state
// and no cache: each load reads afresh.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/PasteboardItemSnapshot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class MediaDecoding;
class PanelModel;

struct ClipImageLoader {
    // Runs on the caller's executor; none of the decoding does.
    static Task<std::optional<SharedBitmap>> load(ClipSummary summary, std::shared_ptr<PanelModel> model,
                                                  std::shared_ptr<MediaDecoding> decoding);
    static std::optional<std::vector<std::uint8_t>> preferredImageData(const std::vector<PasteboardItemSnapshot>& items);
};

} // namespace tavlo
