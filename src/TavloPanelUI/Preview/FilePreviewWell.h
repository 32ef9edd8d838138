// Quick Look of a file or PDF clip whose file is reachable: the file's picture (an image, or a
// PDF's first page, drawn by the media helper) in the zoomable image, else the file type's
// 128-point icon with the file's name and size. The file is read once per URL, off the main thread
// (FilePreviewContent.h), as soon as the well knows its size: the picture is read at the well's longer
// side in pixels; the read of a well that left is dropped.
#pragma once

#include "Platform/Text/URL.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"
#include "TavloDomain/ClipDetail.h"
#include "TavloDomain/ClipSummary.h"

#include <memory>
#include <optional>

namespace tavlo {

class MediaDecoding;

struct FilePreviewWell {
    URL url;
    // None: only the generic preview.
    std::shared_ptr<MediaDecoding> decoding;

    // The first reachable reference of a non-sensitive file or PDF clip, when it is a file URL.
    static std::optional<URL> previewURL(const ClipSummary& clip, const std::optional<ClipDetail>& detail);
    // The pixels a picture is read at on its longer side for a well of `size` points, within the
    // file reader's limit; 0 before the well is measured.
    static int pixelSize(ui::Size size, double displayScale);

    ui::View body(ui::Context& context) const;
    bool operator==(const FilePreviewWell&) const = default;
};

} // namespace tavlo
