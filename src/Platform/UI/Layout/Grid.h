// A grid of rows and columns: every column as wide as its widest cell, every row as tall as its
// tallest, each cell offered its column's width and row's height and aligned in them.
//
// This grid sizes itself at its ideal: cells are measured at their ideal sizes and the grid keeps
// that size whatever it is offered (it neither shares out extra room nor shrinks). A view in the
// grid that is not a GridRow is a row of one cell. Columns run from the trailing edge in a
// right-to-left layout. A grid aligned on a text baseline lines up each row's cells on their first
// (or last) baselines; the row is as tall as the most its cells reach above and below that line,
// and each cell is offered its column's width and takes its own height.
#pragma once

#include "Platform/UI/Layout/Alignment.h"
#include "Platform/UI/View.h"

#include <optional>
#include <vector>

namespace tavlo::ui {

struct GridLayout {
    Alignment alignment = Alignment::center;
    std::optional<double> horizontalSpacing;
    std::optional<double> verticalSpacing;
};

View Grid(std::vector<View> rows);
View Grid(GridLayout layout, std::vector<View> rows);
// The cells of one row; ForEach and groups among them open into cells of their own.
View GridRow(std::vector<View> cells);

} // namespace tavlo::ui
