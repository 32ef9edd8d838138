// The row builder that measuring and placing share, and the two answers built on it.
#include "TavloPreviews/FlowLayout.h"

#include <algorithm>

namespace tavlo {

namespace {

ui::Size idealSize(const ui::LayoutSubview& subview)
{
    // An empty proposal asks for the ideal size. Measuring and placing both go through here, so
    // they work from the same question.
    return subview.sizeThatFits(ui::Proposal{});
}

} // namespace

// The clamp runs before the cast, since a negative count would turn into a huge unsigned limit.
FlowLayout::FlowLayout(double spacing, double lineSpacing, int maximumLines)
    : spacing_(spacing), lineSpacing_(lineSpacing), maximumLines_(static_cast<std::size_t>(std::max(maximumLines, 1)))
{
}

std::vector<FlowLayout::Row> FlowLayout::rows(const ui::LayoutSubviews& subviews, double maxWidth) const
{
    std::vector<Row> rows;
    Row current;
    for (std::size_t index = 0; index < subviews.size(); ++index) {
        const ui::Size size = idealSize(subviews[index]);
        const double candidateWidth = current.indices.empty() ? size.width : spacing_ + current.width + size.width;
        // With spacing 3 and width 90, items of 40, 40 and 30 reach 40, then 83, then 116, so the
        // third starts a new row. The check for an empty row lets an oversized item in and
        // prevents empty rows.
        if (candidateWidth > maxWidth && !current.indices.empty()) {
            rows.push_back(std::move(current));
            if (rows.size() == maximumLines_)
                return rows;
            // The old row was moved from, and its width and height would otherwise carry over.
            current = Row{};
        }
        current.width = current.indices.empty() ? std::min(maxWidth, size.width) : current.width + spacing_ + size.width;
        current.height = std::max(current.height, size.height);
        current.indices.push_back(index);
    }
    if (!current.indices.empty() && rows.size() < maximumLines_)
        rows.push_back(std::move(current));
    return rows;
}

ui::Size FlowLayout::sizeThatFits(ui::Proposal proposal, const ui::LayoutSubviews& subviews) const
{
    const double maxWidth = proposal.width.value_or(ui::Proposal::infinity);
    const std::vector<Row> built = rows(subviews, maxWidth);
    if (built.empty())
        return {0, 0};
    double width = 0;
    // The early return above matters here: with no rows, the unsigned `size() - 1` would wrap.
    double height = lineSpacing_ * static_cast<double>(built.size() - 1);
    for (const Row& row : built) {
        width = std::max(width, row.width);
        height += row.height;
    }
    if (proposal.width)
        width = std::min(*proposal.width, width);
    return {width, height};
}

void FlowLayout::placeSubviews(ui::Rect bounds, const ui::LayoutSubviews& subviews) const
{
    double y = bounds.minY();
    for (const Row& row : rows(subviews, bounds.width())) {
        double x = bounds.minX();
        for (std::size_t index : row.indices) {
            const ui::Size size = idealSize(subviews[index]);
            // Repeats the cap used in `rows`, so `x` advances by the width that was counted there.
            // An item 10 high in a row 16 high starts 3 below the row's top.
            const double placedWidth = std::min(bounds.width(), size.width);
            subviews[index].place({x, y + (row.height - size.height) * 0.5}, ui::Proposal{placedWidth, size.height});
            x += placedWidth + spacing_;
        }
        y += row.height + lineSpacing_;
    }
}

} // namespace tavlo
