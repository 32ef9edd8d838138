// One image clip at full resolution for the zoomable image: the clip's own stored image bytes,
// decoded away from the main thread, else its stored preview thumbnail.
//
// The bytes are the first representation of the most preferred image type across all the clip's
// items (PNG, TIFF, JPEG, HEIC, GIF, then any image), so a PNG in the last item beats a TIFF in the
// first. They are decoded only through ImageSource, whose pixel budget refuses a picture whose
// header declares more pixels than the budget before anything is decoded: a clip's bytes may claim
// any size, and a 60,000 × 60,000 header would ask for 14 GB. A refused, unreadable or missing
// image (a sensitive clip, a locked library, a clip gone) falls back to the thumbnail; nothing is
// reported or logged. No state and no cache: each load reads afresh.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/CGImageBox.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/PasteboardItemSnapshot.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tavlo {

class Executor;
class MainExecutor;
class PanelModel;

struct ClipImageLoader {
    // Runs on `main`, decodes on `background`.
    static Task<std::optional<CGImageBox>> load(ClipSummary summary, std::shared_ptr<PanelModel> model, MainExecutor& main,
                                                Executor& background);
    static std::optional<std::vector<std::uint8_t>> preferredImageData(const std::vector<PasteboardItemSnapshot>& items);
    // The first image at full size, upright; none when the bytes are no allowed image or exceed
    // the pixel budget. Any thread.
    static std::optional<CGImageBox> decodeImage(std::span<const std::uint8_t> bytes);
};

} // namespace tavlo
