// Every symbol of the catalogue with its design name, in the catalogue's order, and a name the
// catalogue does not know, which draws its dashed box.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage symbolsPage();

} // namespace tavlo::gallery
