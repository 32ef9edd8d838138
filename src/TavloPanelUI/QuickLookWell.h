// Quick Look of a file or PDF clip whose file is reachable: the file's picture (an image, or a
// PDF's first page) in the zoomable image, else the file type's 128-point icon with the file's
// name and size. The file is read once per URL, off the main thread (QuickLookFile.h); the read
// of a well that left is dropped.
#pragma once

#include "Platform/Text/URL.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"

#include <optional>

namespace tavlo {

struct QuickLookWell {
    // The pixels the picture is read at on its longer side, before the display scale.
    static constexpr double readPoints = 1600;

    URL url;

    // The first reachable reference of a non-sensitive file or PDF clip, when it is a file URL.
    static std::optional<URL> previewURL(const ClipSummary& clip, const std::optional<ClipDetail>& detail);

    ui::View body(ui::Context& context) const;
    bool operator==(const QuickLookWell&) const = default;
};

} // namespace tavlo
