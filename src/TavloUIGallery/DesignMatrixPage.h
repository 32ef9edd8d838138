// The design system's surfaces in every theme at once: the appearance preview matrix around a
// sample of cards (at rest and hovered), a raised capsule, borders, a selection ring and a
// localised design string, in all eight cells.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage designMatrixPage();

} // namespace tavlo::gallery
