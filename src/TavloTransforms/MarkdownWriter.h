// Writes rich text blocks as Markdown that the Markdown reader gives back: the Markdown paste
// shape, merged clips and "html.toMarkdown".
//
// One blank line between blocks, none after the last. Text is escaped where Markdown would read
// it as markup: the inline delimiters everywhere, and line starts that would open a heading,
// quote, list or rule.
#pragma once

#include "TavloTransforms/RichBlock.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

std::string renderMarkdown(const std::vector<RichBlock>& blocks);

// A fenced code block: a backtick fence longer than any backtick run of the text (at least
// three), the language after the opening fence, the text without its final line feeds.
std::string markdownCodeBlock(std::string_view text, const std::optional<std::string>& language);

} // namespace tavlo
