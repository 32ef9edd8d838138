// A document read by a rich-text importer, before any preview styles it: UTF-8 text and the runs
// that cover it, each with what an importer knows of its characters (point size, bold, italic,
// underline, strikethrough, link address as written).
//
// The common result of the HTML importer (HTMLTextImporter.h) and the previews' RTF reading;
// Qt-free. Paragraphs end in a line feed and table cells are joined by tabs. `append` merges a
// piece into the last run when their styles are equal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::ui {

struct ImportedRichText {
    struct Style {
        std::optional<double> pointSize;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikethrough = false;
        std::optional<std::string> link;

        bool operator==(const Style&) const = default;
    };

    struct Run {
        std::size_t length = 0; // bytes of `text`
        Style style;

        bool operator==(const Run&) const = default;
    };

    std::string text;
    std::vector<Run> runs;

    void append(std::string_view piece, const Style& style);
    // The first `byteCount` bytes with their runs; `byteCount` must stand on a character boundary.
    ImportedRichText prefix(std::size_t byteCount) const;

    bool operator==(const ImportedRichText&) const = default;
};

} // namespace tavlo::ui
