// The tray icon's six glyphs, each without and with the update dot, in the dark ink of a light
// tray and the white ink of a dark one, twice the size trays draw them.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage menuBarGlyphsPage();

} // namespace tavlo::gallery
