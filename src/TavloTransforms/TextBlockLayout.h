// How the Markdown and plain-text writers lay blocks out: one writer per block, the results joined
// with blank lines, and list items after their markers with their later lines indented.
#pragma once

#include "TavloTransforms/RichBlock.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

using BlockWriter = std::string (*)(const RichBlock& block);

// Each block written, those that write nothing dropped, the rest joined by `separator`: so a rule
// or an empty paragraph leaves no blank line behind.
std::string joinedBlocks(const std::vector<RichBlock>& blocks, BlockWriter write, std::string_view separator);

// The list's items, one after another without blank lines. An item's blocks are written and
// joined by line feeds; its first line follows the marker (`bullet`, or for a numbered list the
// item's number and ". ", the number taken in 128 bits so a start near the 64-bit limit still
// numbers every item), and every later non-empty line is indented by the marker's width.
std::string listLines(const RichBlock& list, std::string_view bullet, BlockWriter write);

} // namespace tavlo
