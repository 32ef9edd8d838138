// The normal form of inline lists that every reader delivers and every writer starts from.
//
// In a normalised list no text or inline code is empty, no mark or link has an empty child list,
// no two texts stand next to each other, nor two equal marks (strong, emphasis, strike), nor two
// links to the same url; the same holds inside every child list. Inline code, images and line
// breaks never merge with a neighbour.
#pragma once

#include "TavloTransforms/RichInline.h"

#include <vector>

namespace tavlo {

std::vector<RichInline> normalizeInlines(std::vector<RichInline> inlines);

// Whether the list is normalised already, found without building anything.
bool isNormalized(const std::vector<RichInline>& inlines);

// Whether the element may stand in a normalised list after `previous` (none at the start of the
// list): it is not empty and does not merge with its neighbour. Its children are not looked at.
bool mayFollow(const RichInline* previous, const RichInline& element);

} // namespace tavlo
