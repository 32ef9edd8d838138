// The design system's components in every theme at once: the hatch and the checkerboard, type
// badges, keycaps, chips, the capsule and icon button styles and a banner, in the appearance
// preview matrix.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage componentsPage();

} // namespace tavlo::gallery
