/*
 * Passes the clip's summary, size, sizing and a tagged placeholder to ThumbnailImage and wraps the
 * result in MediaWell, keeping no state itself.
 */
#include "TavloPreviews/ImageDetail.h"

#include "TavloPreviews/MediaPlaceholder.h"
#include "TavloPreviews/MediaWell.h"
#include "TavloPreviews/ThumbnailImage.h"

namespace tavlo {

ui::View ImageDetail::body(ui::Context&) const
{
    return ui::View(ThumbnailImage{descriptor.summary(), ThumbnailSize::preview, ui::ImageSizing::fit,
                                   ui::View(MediaPlaceholder{"photo"}).testTag("ImageDetail.placeholder")})
        .modifier(MediaWell{});
}

} // namespace tavlo
