// The primitives of the view layer, one cell each: fills, inside borders, dashes, caps and joins,
// trims, gradients, shadows, opacity, masks, clips, canvases, images, the four font designs and
// their weights, tracking and monospaced digits, truncation, coloured runs, symbols and transforms.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage primitivesPage();

} // namespace tavlo::gallery
