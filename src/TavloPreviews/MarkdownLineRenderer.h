// One line of Markdown as styled text, for the Markdown preview: a heading ("#" to "######" and a
// space) becomes bold, a list item ("-", "*" or "+" and a space) gets a bullet, and the rest is
// read by the Markdown reader's inline parser, whose strong, emphasis, strike and code become
// intents. A link keeps its text without its address, an image shows its alt text. The inline
// parser never fails, so there is no plain-text fallback.
#pragma once

#include "Platform/UI/Text/AttributedText.h"

#include <string>
#include <string_view>

namespace tavlo::MarkdownLineRenderer {

// The text in the composed form the inline parser compares characters in, ill-formed UTF-8
// repaired.
std::string preparedText(std::string_view text);

// Appends the rendering of one line of prepared text (no newline inside).
void appendLine(ui::AttributedText& rendered, std::string_view line);

} // namespace tavlo::MarkdownLineRenderer
