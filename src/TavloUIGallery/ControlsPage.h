// The controls of the view layer: buttons in the plain, bordered and bordered prominent styles at
// both control sizes, at rest, pressed and disabled, on light and dark ground, and a text field
// (drawn only when the page is shown in a window, where Qt hosts it).
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage controlsPage();

} // namespace tavlo::gallery
