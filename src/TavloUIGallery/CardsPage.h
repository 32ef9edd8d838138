// The clip cards and list rows: a sample clip of every kind the cards draw (text, Markdown, code, a
// shell command, JSON valid and invalid, CSV, identifiers, a masked card number, a revealed secret,
// a one-time code counting down, and the kinds still shown as text): comfortable cards and compact
// rows in the light appearance, compact cards and comfortable rows in the dark one, all seen from
// a fixed moment. Built with a library, its clips take the samples' place, its sensitive clips
// revealed, seen from the current time and analysed as they come on screen. Every preview is
// the entry view, so each is one accessibility element named by its spoken label, and every card
// counts the clicks it receives ("Taps: N" under it).
#pragma once

#include "TavloUIGallery/GalleryPage.h"

namespace tavlo::gallery {

GalleryPage cardsPage();

} // namespace tavlo::gallery
