// The clip details: a sample clip of every kind the details draw so far (running text with a
// search term marked, text in columns, a long text with its notice, Markdown, rich text from RTF,
// code, a shell command, YAML, a JSON outline, JSON that does not parse, a CSV table, a masked card
// number, a revealed secret, and kinds still shown as text), each the entry view's detail style in
// a frame of its own, in the light appearance, seen from a fixed moment. Built with a library, its
// clips take the samples' place, its sensitive clips revealed, analysed as they come on screen.
//
// The code and JSON details alone make the "details-code" page, whose golden image is kept.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage detailsPage();
GalleryPage codeDetailsPage();

} // namespace tavlo::gallery
