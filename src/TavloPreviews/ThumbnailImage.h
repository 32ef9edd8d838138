// A clip's stored thumbnail in the variant `size`, scaled into the view's space by `contentMode`
// (fit or fill) over an 8-point checkerboard when it has translucent pixels; `placeholder` while
// there is none. The image comes from the environment's preview cache in the first frame when the
// cache holds it; otherwise a task tied to the thumbnail key asks the environment's loader once,
// stores what it gets in the cache for other views of the clip, and shows it.
//
// What the task loaded is kept with the key it was loaded for and shown only while that key is the
// summary's: a view whose clip changes (a lift moving to the next image) shows the new clip's
// thumbnail or its placeholder, never the previous clip's picture. A summary without a thumbnail
// key shows the placeholder and never calls the loader.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/ThumbnailSize.h"

#include "Platform/UI/Drawing/ImageView.h"
#include "Platform/UI/View.h"

namespace tavlo {

struct ThumbnailImage {
    ClipSummary summary;
    ThumbnailSize size = ThumbnailSize::card;
    ui::ImageSizing contentMode = ui::ImageSizing::fit;
    ui::View placeholder;

    ui::View body(ui::Context& context) const;

    bool operator==(const ThumbnailImage&) const = default;
};

} // namespace tavlo
