// The detail of a CSV or TSV table: a grid in an unpadded well that scrolls along both axes. The
// header row (section-header style on the moss fill, a hairline under it) leads; body rows follow
// in the meta style, every second one on the well colour. Rows are 24 points high and as wide as
// their own cells: a short row ends early, and cells past the last column width take their natural
// width. Each column is as wide as the most characters of its cell among the first 50 rows allow
// (0.7 of the meta size per character, 20 points of insets), at most 240 points, whatever the text
// scale; longer cells are cut to one line.
#pragma once

#include "TavloPreviews/CSVTable.h"

#include "Platform/UI/View.h"

#include <vector>

namespace tavlo {

struct CSVDetail {
    static constexpr std::size_t sampledRows = 50;
    static constexpr double maximumColumnWidth = 240;
    static constexpr double rowHeight = 24;

    CSVTable table;

    static std::vector<double> columnWidths(const CSVTable& table);

    ui::View body(ui::Context& context) const;

    bool operator==(const CSVDetail&) const = default;
};

} // namespace tavlo
