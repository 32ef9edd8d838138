// Children in rows of a fixed number of equal columns that share the width offered (never narrower
// than a minimum each), filled left to right, then the next row; each row as tall as its tallest
// child, children at the leading top of their cell. Asked for its ideal width, each column takes
// its widest child's ideal. The layout mirrors in right-to-left layouts like every custom layout.
#pragma once

#include "Platform/UI/Layout/CustomLayout.h"

namespace tavlo {

class FlexibleColumnsLayout final : public ui::CustomLayout {
public:
    FlexibleColumnsLayout(std::size_t columns, double minimumColumnWidth, double columnSpacing, double rowSpacing)
        : columns_(columns), minimumColumnWidth_(minimumColumnWidth), columnSpacing_(columnSpacing), rowSpacing_(rowSpacing)
    {
    }

    std::string_view name() const override { return "FlexibleColumns"; }
    ui::Size sizeThatFits(ui::Proposal proposal, const ui::LayoutSubviews& subviews) const override;
    void placeSubviews(ui::Rect bounds, const ui::LayoutSubviews& subviews) const override;

private:
    double columnWidth(std::optional<double> width, const ui::LayoutSubviews& subviews) const;
    std::vector<double> rowHeights(double columnWidth, const ui::LayoutSubviews& subviews) const;

    std::size_t columns_;
    double minimumColumnWidth_;
    double columnSpacing_;
    double rowSpacing_;
};

} // namespace tavlo
