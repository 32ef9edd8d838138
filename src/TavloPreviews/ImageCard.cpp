#include "TavloPreviews/ImageCard.h"

#include "TavloDesign/TavloSymbol.h"
#include "TavloPreviews/MediaBody.h"
#include "TavloPreviews/MediaPlaceholder.h"
#include "TavloPreviews/ThumbnailImage.h"

namespace tavlo {

ui::View ImageCard::body(ui::Context&) const
{
    // Screenshots and videos wait under the image symbol too.
    const MediaPlaceholder placeholder{std::string(TavloSymbol::symbolName(TavloSymbol::Kind::image))};
    return ui::View(ThumbnailImage{descriptor.summary(), ThumbnailSize::card, ui::ImageSizing::fill, placeholder})
        .modifier(MediaBody{metrics});
}

} // namespace tavlo
