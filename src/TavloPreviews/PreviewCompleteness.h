// Whether a clip's preview text is the clip's whole text.
//
// The clip store cuts every preview at ClipSummary::previewLimit characters, so a preview shorter
// than that is the whole text. The clip's byte size cannot tell: it counts every stored format
// (the HTML beside a text, the source marker), so a short text with rich text beside it would
// read as cut and be announced as "Showing the first 17 bytes of 143 bytes".
#pragma once

#include "TavloDomain/ClipSummary.h"

namespace tavlo {

bool previewIsWholeText(const ClipSummary& summary);

} // namespace tavlo
