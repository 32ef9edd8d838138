/*
 * Computes a grid in two steps that measuring and placing share: columnWidth settles one width for
 * all columns, and rowHeights measures the children at that width. Placing repeats both from the
 * final bounds, which may differ from the size proposed earlier.
 */
#include "TavloOnboardingUI/FlexibleColumnsLayout.h"

#include "Platform/UI/Layout/Proposal.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace tavlo {

double FlexibleColumnsLayout::columnWidth(std::optional<double> width, const ui::LayoutSubviews& subviews) const
{
    assert(columns_ > 0);
    const double spacing = columnSpacing_ * static_cast<double>(columns_ - 1);
    // With 3 columns, a spacing of 10 and a width of 320, each column gets (320 - 20) / 3 = 100. A
    // minimum of 120 wins over that, and the grid then reports 380, wider than it was offered.
    if (width && *width < ui::Proposal::infinity)
        return std::max(minimumColumnWidth_, (*width - spacing) / static_cast<double>(columns_));
    double widest = minimumColumnWidth_;
    for (const ui::LayoutSubview& subview : subviews)
        widest = std::max(widest, subview.sizeThatFits({}).width);
    return widest;
}

std::vector<double> FlexibleColumnsLayout::rowHeights(double columnWidth, const ui::LayoutSubviews& subviews) const
{
    // Rounds up, so a last row that isn't full counts too: 7 children in 3 columns give (7 + 2) /
    // 3 = 3 rows.
    std::vector<double> heights((subviews.size() + columns_ - 1) / columns_, 0.0);
    for (std::size_t index = 0; index < subviews.size(); ++index)
        heights[index / columns_] = std::max(heights[index / columns_], subviews[index].sizeThatFits({columnWidth, std::nullopt}).height);
    return heights;
}

ui::Size FlexibleColumnsLayout::sizeThatFits(ui::Proposal proposal, const ui::LayoutSubviews& subviews) const
{
    const double column = columnWidth(proposal.width, subviews);
    const std::vector<double> heights = rowHeights(column, subviews);
    // An empty grid needs its own case, because 0 - 1 would wrap round in an unsigned size.
    const double height =
        std::accumulate(heights.begin(), heights.end(), 0.0) + rowSpacing_ * static_cast<double>(heights.empty() ? 0 : heights.size() - 1);
    return {column * static_cast<double>(columns_) + columnSpacing_ * static_cast<double>(columns_ - 1), height};
}

void FlexibleColumnsLayout::placeSubviews(ui::Rect bounds, const ui::LayoutSubviews& subviews) const
{
    const double column = columnWidth(bounds.size.width, subviews);
    const std::vector<double> heights = rowHeights(column, subviews);
    double y = bounds.minY();
    for (std::size_t row = 0; row < heights.size(); ++row) {
        // The second condition ends a last row that isn't full.
        for (std::size_t place = 0; place < columns_ && row * columns_ + place < subviews.size(); ++place) {
            const double x = bounds.minX() + static_cast<double>(place) * (column + columnSpacing_);
            subviews[row * columns_ + place].place({x, y}, {column, heights[row]});
        }
        y += heights[row] + rowSpacing_;
    }
}

} // namespace tavlo
