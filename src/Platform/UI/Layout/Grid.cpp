// The grid's columns and rows at the cells' ideal sizes.
#include "Platform/UI/Layout/Grid.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/GroupNode.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/Layout/Stack.h"

#include <algorithm>
#include <numeric>

namespace tavlo::ui {
namespace {

// Outside a grid a row lays its cells over each other, as a group does; inside one it stays a
// row instead of opening.
class GridRowNode final : public GroupNode {
public:
    using GroupNode::GroupNode;

    std::string_view kind() const override { return "GridRow"; }
    void appendLayoutChildren(Element& element, std::vector<Element*>& children) const override { children.push_back(&element); }
};

struct GridMetrics {
    std::vector<std::vector<Element*>> cells;
    std::vector<double> columnWidths;
    std::vector<double> rowHeights;
    // From each row's top, when the rows line up baselines.
    std::vector<double> rowBaselines;
};

double lengthWithSpacing(const std::vector<double>& lengths, double spacing)
{
    double total = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    return lengths.empty() ? 0 : total + spacing * static_cast<double>(lengths.size() - 1);
}

class GridNode final : public ContainerNode {
public:
    GridNode(GridLayout layout, std::vector<View> rows)
        : ContainerNode(std::move(rows)), alignment_(layout.alignment),
          horizontalSpacing_(layout.horizontalSpacing.value_or(defaultSpacing)),
          verticalSpacing_(layout.verticalSpacing.value_or(defaultSpacing))
    {
    }

    std::string_view kind() const override { return "Grid"; }

    Size measure(Element& element, Proposal, LayoutPass& pass) const override
    {
        GridMetrics grid = metrics(element, pass);
        return {lengthWithSpacing(grid.columnWidths, horizontalSpacing_), lengthWithSpacing(grid.rowHeights, verticalSpacing_)};
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        GridMetrics grid = metrics(element, pass);
        LayoutDirection direction = layoutDirectionOf(element);
        double width = lengthWithSpacing(grid.columnWidths, horizontalSpacing_);
        double y = frame.minY();
        const auto& rows = pass.layoutChildren(element);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            double height = grid.rowHeights[row];
            rows[row]->frame = Rect{{mirroredX(frame, 0, width, direction), y}, {width, height}};
            double x = 0;
            for (std::size_t column = 0; column < grid.cells[row].size(); ++column) {
                double columnWidth = grid.columnWidths[column];
                Rect cell{{mirroredX(frame, x, columnWidth, direction), y}, {columnWidth, height}};
                Element& child = *grid.cells[row][column];
                if (linesUpBaselines()) {
                    const Proposal offer = baselineOffer(columnWidth);
                    const Size size = pass.measure(child, offer);
                    const double top = y + grid.rowBaselines[row] - baselineOrBottom(pass, child, offer, alignment_.vertical, size.height);
                    const double left =
                        mirroredX(cell, alignmentOffset(alignment_.horizontal, columnWidth, size.width), size.width, direction);
                    pass.place(child, Rect{{left, top}, size});
                } else {
                    placeAligned(pass, child, Proposal::exactly(cell.size), cell, alignment_, direction);
                }
                x += columnWidth + horizontalSpacing_;
            }
            y += height + verticalSpacing_;
        }
    }

private:
    bool linesUpBaselines() const { return isTextBaseline(alignment_.vertical); }
    static Proposal baselineOffer(double columnWidth) { return {columnWidth, std::nullopt}; }

    GridMetrics metrics(Element& element, LayoutPass& pass) const
    {
        GridMetrics grid;
        for (Element* row : pass.layoutChildren(element)) {
            bool isRow = dynamic_cast<const GridRowNode*>(row->node.get()) != nullptr;
            grid.cells.push_back(isRow ? pass.layoutChildren(*row) : std::vector<Element*>{row});
            double rowHeight = 0;
            const auto& cells = grid.cells.back();
            if (grid.columnWidths.size() < cells.size())
                grid.columnWidths.resize(cells.size());
            for (std::size_t column = 0; column < cells.size(); ++column) {
                Size size = pass.measure(*cells[column], Proposal{});
                grid.columnWidths[column] = std::max(grid.columnWidths[column], size.width);
                rowHeight = std::max(rowHeight, size.height);
            }
            grid.rowHeights.push_back(rowHeight);
        }
        if (linesUpBaselines()) {
            for (std::size_t row = 0; row < grid.cells.size(); ++row) {
                BaselineSpan span;
                for (std::size_t column = 0; column < grid.cells[row].size(); ++column) {
                    Element& cell = *grid.cells[row][column];
                    const Proposal offer = baselineOffer(grid.columnWidths[column]);
                    const double height = pass.measure(cell, offer).height;
                    span.add(baselineOrBottom(pass, cell, offer, alignment_.vertical, height), height);
                }
                grid.rowHeights[row] = span.height();
                grid.rowBaselines.push_back(span.above);
            }
        }
        return grid;
    }

    Alignment alignment_;
    double horizontalSpacing_;
    double verticalSpacing_;
};

} // namespace

View Grid(std::vector<View> rows)
{
    return Grid(GridLayout{}, std::move(rows));
}

View Grid(GridLayout layout, std::vector<View> rows)
{
    return View(std::make_shared<const GridNode>(layout, std::move(rows)));
}

View GridRow(std::vector<View> cells)
{
    return View(std::make_shared<const GridRowNode>(std::move(cells)));
}

} // namespace tavlo::ui
