// The preview parts: a snippet body as words and pills in the card and detail sizes, a flow of
// chips left to right and right to left, texts faded at their bottom and trailing end, plain code
// lines, a clip text laid out in the direction of its first letter, and a bitmap image. Built with a
// library, the newest clips of the library take the place of the sample text and image: each with
// its source badge, and its thumbnail in a card's media frame or its text.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage previewsPage();

} // namespace tavlo::gallery
