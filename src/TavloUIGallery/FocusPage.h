// Keyboard focus: a sidebar and a small form in two focus sections, each focusable view drawing
// the design's focus ring while it has the focus. Shown in a window, Tab and Shift+Tab step within
// a section, Ctrl+Tab and F6 between them, and a screen reader follows. In a window the first
// row starts focused, as its binding asks; a snapshot, laid out once, shows no focus.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage focusPage();

} // namespace tavlo::gallery
