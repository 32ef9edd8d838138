// The preview parts: a snippet body as words and pills in the card and detail sizes, a flow of
// chips left to right and right to left, texts faded at their bottom and trailing end, plain code
// lines, a clip text laid out in the direction of its first letter, and a bitmap image.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage previewsPage();

} // namespace tavlo::gallery
