// Writes rich text blocks as an HTML fragment: the markup of the HTML paste shape, of merged clips
// and of "markdown.toHTML".
//
// A fragment only (no document type, html, head, body or style, no final line feed), laid out to
// the character so that the same blocks always give the same bytes. Text and code are escaped
// for "&", "<" and ">"; attribute values for the quotes too; other characters, non-ASCII
// included, are written as they are.
#pragma once

#include "TavloTransforms/RichBlock.h"

#include <string>
#include <vector>

namespace tavlo {

// The blocks, one line feed between neighbours.
std::string renderHTML(const std::vector<RichBlock>& blocks);
std::string renderHTMLBlock(const RichBlock& block);
// An item of one paragraph is tight: its inlines stand in the <li> without a <p>.
std::string renderHTMLListItem(const RichBlock::ListItem& item);
// Normalised first, so empty texts and empty marks write nothing and adjacent equal marks
// come out as one element.
std::string renderHTMLInlines(const std::vector<RichInline>& inlines);
std::string renderHTMLInline(const RichInline& element);

} // namespace tavlo
