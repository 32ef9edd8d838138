// The scope bar's tab in each of its looks, in the design matrix (light, dark, increased contrast,
// Turkish, solid backgrounds): at rest and active with its keycap, a pinboard with its mark and
// count, a drop target, a pinboard being edited, and a smart pinboard refusing a drop under reduce
// motion (its red border). Hover, press, the sweep and the shake move and are not shown here.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage scopeTabsPage();

} // namespace tavlo::gallery
