// Trimming spaces and line breaks at the edges of inline content, as the HTML conversion and the
// RTF reader do around paragraphs, headings and line breaks.
//
// Only U+0020 spaces are trimmed (tabs, newlines in text and no-break spaces stay), line breaks at
// an edge go, and inline code and images are never touched.
#pragma once

#include "TavloTransforms/RichInline.h"

#include <optional>
#include <vector>

namespace tavlo {

// The list without leading and trailing spaces and line breaks; a list of nothing else trims to
// the empty list.
std::vector<RichInline> trimInlines(std::vector<RichInline> inlines);

// The inline without its leading spaces (a mark or link trimmed through its first children), or
// none when nothing is left.
std::optional<RichInline> trimLeadingSpaces(const RichInline& element);
// The mirror image, at the end.
std::optional<RichInline> trimTrailingSpaces(const RichInline& element);

} // namespace tavlo
