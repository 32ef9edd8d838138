// The snippet editor's flow of insert-bar controls: children left to right at their ideal sizes,
// a new row when the next would not fit. A child fits while the row ends at most at the width; a
// child wider than the width sits alone on its row at its own width (the reported width is capped
// at a proposed one). Children are centred vertically on their row's tallest; rows start at the
// left edge, `rowSpacing` apart, and no space is handed out. An open width puts every child on one
// row. Nothing is kept between passes.
//
// With a growing child (the snippet editor's header: its name field), that child counts at its
// minimum width when rows break and takes whatever width its row leaves when placed, so one row
// spans the width and a width too narrow for every child wraps the rest below instead of cutting.
//
// Not the previews' flow of words and pills (TavloPreviews/FlowLayout.h), which caps wide items,
// limits its rows and mirrors under right-to-left.
#pragma once

#include "Platform/UI/Layout/CustomLayout.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavlo {

class InsertBarFlowLayout final : public ui::CustomLayout {
public:
    struct Row {
        std::vector<std::size_t> indices;
        double width = 0;
        double height = 0;
        bool operator==(const Row&) const = default;
    };

    InsertBarFlowLayout(double spacing, double rowSpacing, std::optional<std::size_t> growing = std::nullopt)
        : spacing_(spacing), rowSpacing_(rowSpacing), growing_(growing)
    {
    }

    std::vector<Row> rows(const ui::LayoutSubviews& subviews, double maxWidth) const;

    std::string_view name() const override { return "InsertBarFlowLayout"; }
    ui::Size sizeThatFits(ui::Proposal proposal, const ui::LayoutSubviews& subviews) const override;
    void placeSubviews(ui::Rect bounds, const ui::LayoutSubviews& subviews) const override;

private:
    double spacing_;
    double rowSpacing_;
    std::optional<std::size_t> growing_;

    // The child's ideal size; the growing child's minimum width.
    ui::Size sizeOf(const ui::LayoutSubviews& subviews, std::size_t index) const;
};

} // namespace tavlo
