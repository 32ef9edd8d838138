// The clip details: a sample clip of every kind of detail (running text with a search term marked,
// text in columns, a long text with its notice, Markdown, rich text from RTF, code, a shell
// command, YAML, a JSON outline, JSON that does not parse, a CSV table, a masked card number, a
// revealed secret, a link, a token, an address, an e-mail address, an emoji, an identifier, a
// one-time code, a file path, a picture, a colour, a date and a phone number), each the entry
// view's detail style in a frame of its own, in the light appearance, seen from a fixed moment;
// every scheme counts as handled, so the buttons show whatever the machine has installed. Built with a library, its
// clips take the samples' place, its sensitive clips revealed, analysed as they come on screen.
//
// The code and JSON details alone make the "details-code" page, the colour, date and phone number
// the "details-rich" page; the golden images of both are kept.
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage detailsPage();
GalleryPage codeDetailsPage();
GalleryPage richDetailsPage();

} // namespace tavlo::gallery
