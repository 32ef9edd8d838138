// Writes rich text blocks as plain text: the plain-text paste shape, merged clips, reading a
// clip's text from its rich forms, table cells of the HTML conversion, and "html.toText" and
// "markdown.toText".
//
// One blank line between blocks; blocks that write nothing (a rule, an empty paragraph) leave no
// blank line behind. Headings lose their level, quotes their prefix and code its language; lists
// get "• " or numbers, tables a tab between cells.
#pragma once

#include "TavloTransforms/RichBlock.h"

#include <string>
#include <vector>

namespace tavlo {

std::string renderPlainText(const std::vector<RichBlock>& blocks);
std::string plainTextBlock(const RichBlock& block);

} // namespace tavlo
