// The marks of Markdown in a text, counted line by line, and whether they make it Markdown. The
// text analyser reads the fence, link and table-rule counts itself when it weighs Markdown against
// source code.
//
// Until the scan is built every count is zero, and a text without marks is no Markdown.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavlo {

struct MarkdownSignals {
    std::int64_t headings = 0;
    std::int64_t listItems = 0;
    std::int64_t fenceMarkers = 0; // lines that open or close a fenced code block
    std::int64_t links = 0;
    std::int64_t boldRuns = 0;
    std::int64_t inlineCode = 0;
    std::int64_t tableRules = 0; // separator rows of tables
    std::int64_t quotes = 0;

    static MarkdownSignals scan(std::string_view bytes);

    bool isMarkdown() const;
};

} // namespace tavlo
