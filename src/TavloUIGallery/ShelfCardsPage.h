// The shelf's cards as the shelf draws them, one line per density (compact, then comfortable,
// which the gallery density shares), over a panel of their own on the design-time model: plain and
// long text, code, a link, a colour, an email address, a concealed password, a file and a
// one-time code with its countdown. Time stands still at the page's own moment.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage shelfCardsPage();

} // namespace tavlo::gallery
