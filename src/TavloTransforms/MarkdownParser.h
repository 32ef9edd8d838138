// Reading Markdown into rich text, and telling whether a plain text looks like Markdown.
//
// The block reader splits the text into lines and recognises headings, code blocks, quotes,
// lists, pipe tables, rules and paragraphs; the inline parser reads the text inside them (escapes,
// code spans, autolinks, links, images, emphasis, strong and struck text). Neither ever fails:
// text that completes no construct stays text. Counts and positions are in characters (extended
// grapheme clusters), compared up to canonical equivalence; input that is not valid UTF-8 is
// repaired at entry.
//
// Both are pure functions, safe on any thread. Work is bounded: block nesting stops at
// `maximumBlockDepth` (deeper content is kept as raw text), inline nesting at
// `maximumInlineDepth`, and every scan is linear in its line, hostile lines of "[" or "*a "
// included.
#pragma once

#include "TavloTransforms/CharacterView.h"
#include "TavloTransforms/RichBlock.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::MarkdownParser {

constexpr int maximumBlockDepth = 31;
constexpr int maximumInlineDepth = 15;

std::vector<RichBlock> blocks(std::string_view markdown);

// Whether the text scores 3 points of Markdown features within its first 200 non-empty lines:
// headings, code fences and links count 2, quotes, list items, pipe rows and strong text 1.
bool looksLikeMarkdown(std::string_view text);

// The inlines of a run of characters (one line's worth), not normalised.
std::vector<RichInline> parseInlines(const CharacterView& characters, int depth);

// Where the inlines of consecutive runs gather: text at the end of one run and at the start of
// the next share one buffer, so a paragraph's lines need not be merged again afterwards.
struct InlineSink {
    std::vector<RichInline> inlines;
    // Text read but not yet appended as an inline.
    std::string pendingText;

    // Appends the pending text, if any, as one text inline.
    void flush();
};

// Parses the run into the sink, leaving the text at its end pending.
void parseInlines(const CharacterView& characters, int depth, InlineSink& sink);

} // namespace tavlo::MarkdownParser
