// The marks of Markdown in a text, counted line by line, and whether they make it Markdown. The
// text analyser reads the fence, link and table-rule counts itself when it weighs Markdown against
// source code.
//
// Only the first 400 lines (empty ones not counted) are read, whatever the text's length, with
// byte tests on UTF-8. A line counts towards each mark at most once (a task item twice); its
// leading spaces are passed over.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavlo {

struct MarkdownSignals {
    std::int64_t headings = 0; // "#" to "######", a space, then a letter
    std::int64_t listItems = 0; // "* ", "+ ", "- " (twice with a task box) or up to 3 digits and ". "
    std::int64_t fenceMarkers = 0; // lines that open or close a fenced code block
    std::int64_t links = 0; // "](http", "](/", "](#" or "](./"
    std::int64_t boldRuns = 0; // "**", at least one byte, "**"
    std::int64_t inlineCode = 0; // two backquotes at least two bytes apart
    std::int64_t tableRules = 0; // separator rows of tables
    std::int64_t quotes = 0; // "> "

    static MarkdownSignals scan(std::string_view bytes);

    // Two fence lines, a table rule, or a link with one other kind of mark; otherwise three kinds
    // of mark, or two with a heading.
    bool isMarkdown() const;
};

} // namespace tavlo
