// The card of CSV and TSV tables: the top-left corner of the table the clip's analysis parsed, at
// most 4 rows (3 on compact cards) of at most 4 fields, the first row as the header on a band of
// the table kinds' fill, a hairline under every row, each cell one line in a column as wide as its
// widest visible cell needs, at most 64 points (estimated from the unscaled meta style, so larger
// text cuts more of each cell). The grid follows the interface's direction. Without a parsed
// table with columns, the text card.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavlo {

struct CSVCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    static constexpr std::size_t rowLimit = 4;
    static constexpr std::size_t compactRowLimit = 3;
    static constexpr std::size_t columnLimit = 4;
    static constexpr double widestColumn = 64;

    using Rows = std::vector<std::vector<std::string>>;

    // The first rows of the table, each its first 4 fields.
    static Rows visibleRows(const Rows& rows, bool isCompact);
    // 0.7 × the longest cell's characters × the meta style's point size, plus the padding, at most
    // 64 points, for each column.
    static std::vector<double> columnWidths(const Rows& rows);

    ui::View body(ui::Context& context) const;

    bool operator==(const CSVCard&) const = default;
};

} // namespace tavlo
