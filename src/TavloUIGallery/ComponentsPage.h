// The design system's components in every theme at once: the hatch and the checkerboard, type
// badges, keycaps, chips, the capsule and icon button styles and a banner in one appearance
// preview matrix; toasts, glass surfaces, the paste queue's marks, badges, source badges, a
// section header, pinboard dots and an empty state in a second.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage componentsPage();

} // namespace tavlo::gallery
