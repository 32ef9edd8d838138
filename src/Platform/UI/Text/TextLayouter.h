// Text layout, the same for every measurer:
//
// - Lines break where the Unicode line-breaking rules allow (after spaces, after hyphens, between
//   ideographs) and always at line breaks of the text; a word wider than the line is cut between
//   characters. White space at the end of a line takes no room. An offer without a width asks for
//   the ideal: one line per paragraph.
// - A text takes at most its line limit, and no more lines than fit the offered height (at least
//   one). Cut short, its last line shows what fits with the ellipsis "…": the start of its
//   paragraph (tail), the end of the text (head), or both ends (middle); line breaks in the part
//   shown become spaces.
// - With a minimum scale factor below 1, a text that would be cut short shrinks its font, as
//   little as it can, until it fits; at the minimum it is cut short after all.
// - The text is as wide as its widest line and as high as its lines with the line spacing between
//   them; lines line up by the multi-line alignment within that width. An empty text is empty.
#pragma once

#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Text/TextAttributes.h"
#include "Platform/UI/Text/TextLayout.h"

#include <string_view>
#include <vector>

namespace tavlo::ui {

class TextMeasurer;
struct FontSpan;

// `spans` set parts of the text in fonts of their own (TextRunFonts.h); the line height stays the
// attributes' font's.
TextLayout layoutText(std::string_view text, const TextAttributes& attributes, Proposal proposal, const TextMeasurer& measurer,
                      const std::vector<FontSpan>* spans = nullptr);

} // namespace tavlo::ui
