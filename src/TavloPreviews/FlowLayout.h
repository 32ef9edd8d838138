// Items placed one after another in rows, like words in a paragraph: as many as fit across the
// width, then a new row, up to a number of rows. Snippet bodies lay out their words and pills with
// it; cards and details their rows of chips, tokens and character groups.
//
// Items are always measured at their ideal size, never against the width. A row takes an item
// while it ends at most at the width (a row ending exactly there still takes it); an item wider
// than the width goes to a row of its own, counted and placed exactly as wide as the width. Items
// are centred vertically in their row. Past `maximumLines` rows the remaining items are in no row:
// the container leaves them out, at its top-leading corner with no size, showing nothing.
//
// Rows fill from the leading edge of the layout's own space; under a right-to-left direction the
// view layer mirrors the placement, so rows run from the right. The layout keeps nothing between
// measuring and placing.
#pragma once

#include "Platform/UI/Layout/CustomLayout.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace tavlo {

class FlowLayout final : public ui::CustomLayout {
public:
    struct Row {
        std::vector<std::size_t> indices; // of the row's items among all items, in order
        double width = 0;
        double height = 0; // of the row's tallest item

        bool operator==(const Row&) const = default;
    };

    static constexpr int noLineLimit = std::numeric_limits<int>::max();

    // `maximumLines` is at least 1; `noLineLimit` lays out every item.
    FlowLayout(double spacing, double lineSpacing, int maximumLines = noLineLimit);

    std::vector<Row> rows(const ui::LayoutSubviews& subviews, double maxWidth) const;

    std::string_view name() const override { return "FlowLayout"; }
    ui::Size sizeThatFits(ui::Proposal proposal, const ui::LayoutSubviews& subviews) const override;
    void placeSubviews(ui::Rect bounds, const ui::LayoutSubviews& subviews) const override;

private:
    double spacing_;
    double lineSpacing_;
    std::size_t maximumLines_;
};

} // namespace tavlo
