/*
 * Breaks children into rows and places them from that same division. Measuring and placing each
 * compute the rows anew, so they agree only when the bounds are as wide as the width measured for.
 * Both take child sizes from one helper, which keeps the growing child at its minimum until it is
 * placed.
 */
#include "TavloPanelUI/InsertBarFlowLayout.h"

#include <algorithm>

namespace tavlo {

ui::Size InsertBarFlowLayout::sizeOf(const ui::LayoutSubviews& subviews, std::size_t index) const
{
    // Without a growing child the optional is empty and equals no index.
    if (index == growing_)
        return subviews[index].sizeThatFits(ui::Proposal{0, std::nullopt});
    return subviews[index].sizeThatFits(ui::Proposal{});
}

std::vector<InsertBarFlowLayout::Row> InsertBarFlowLayout::rows(const ui::LayoutSubviews& subviews, double maxWidth) const
{
    std::vector<Row> result(1);
    for (std::size_t index = 0; index < subviews.size(); ++index) {
        const ui::Size size = sizeOf(subviews, index);
        // With spacing 8 and width 100, children of 40 and 50 make 98 and share a row; a third of
        // 30 would make 136 and starts the next. The test for an empty row lets an overwide child
        // in.
        if (!result.back().indices.empty() && result.back().width + spacing_ + size.width > maxWidth)
            result.emplace_back();
        Row& row = result.back();
        row.width += row.indices.empty() ? size.width : spacing_ + size.width;
        row.height = std::max(row.height, size.height);
        row.indices.push_back(index);
    }
    std::erase_if(result, [](const Row& row) { return row.indices.empty(); });
    return result;
}

ui::Size InsertBarFlowLayout::sizeThatFits(ui::Proposal proposal, const ui::LayoutSubviews& subviews) const
{
    const std::vector<Row> built = rows(subviews, proposal.width.value_or(ui::Proposal::infinity));
    if (built.empty())
        return {0, 0};
    double width = 0;
    double height = rowSpacing_ * static_cast<double>(built.size() - 1);
    for (const Row& row : built) {
        width = std::max(width, row.width);
        height += row.height;
    }
    // The growing child will fill its row, so the whole finite width is claimed.
    if (growing_ && *growing_ < subviews.size() && proposal.width && *proposal.width != ui::Proposal::infinity)
        width = *proposal.width;
    return {proposal.width ? std::min(width, *proposal.width) : width, height};
}

void InsertBarFlowLayout::placeSubviews(ui::Rect bounds, const ui::LayoutSubviews& subviews) const
{
    double y = bounds.minY();
    for (const Row& row : rows(subviews, bounds.width())) {
        double x = bounds.minX();
        // Never negative, so an overwide row does not shrink its growing child.
        const double left = std::max(0.0, bounds.width() - row.width);
        for (const std::size_t index : row.indices) {
            ui::Size size = sizeOf(subviews, index);
            if (index == growing_)
                size.width += left;
            subviews[index].place({x, y + (row.height - size.height) / 2}, ui::Proposal{size.width, size.height});
            x += size.width + spacing_;
        }
        y += row.height + rowSpacing_;
    }
}

} // namespace tavlo
