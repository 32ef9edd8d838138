// Grids: columns as wide as their widest cell, rows as tall as their tallest, cells aligned in
// them; a cell that may grow fills its column and row, so cells line up.
#include "LayoutTesting.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

// Two rows of four cells of different sizes; the cell in row r and column c is tagged "r,c".
const Size cellSizes[2][4] = {
    {{10, 5}, {30, 8}, {20, 12}, {5, 5}},
    {{25, 10}, {10, 4}, {15, 20}, {40, 6}},
};

View cell(int row, int column)
{
    Size size = cellSizes[row][column];
    return Rectangle().frame({.width = size.width, .height = size.height}).testTag(std::to_string(row) + "," + std::to_string(column));
}

View twoByFour(GridLayout layout)
{
    std::vector<View> rows;
    for (int row = 0; row < 2; ++row) {
        std::vector<int> columns{0, 1, 2, 3};
        rows.push_back(GridRow({ForEach(
            columns, [](int column) { return column; }, [row](int column) { return cell(row, column); })}));
    }
    return Grid(layout, rows);
}

TEST(GridLayout, ColumnsAreAsWideAsTheirWidestCell)
{
    LayoutDump dump = layOut(twoByFour({.alignment = Alignment::topLeading, .horizontalSpacing = 1, .verticalSpacing = 1}), {50, 50});

    // Columns 25, 30, 20, 40 and rows 12, 20, with one point between them, whatever the offer.
    expectFrame(dump.root(), {{0, 0}, {118, 33}});
    const double columnX[] = {0, 26, 57, 78};
    const double rowY[] = {0, 13};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            expectFrame(dump.find(std::to_string(row) + "," + std::to_string(column)),
                        {{columnX[column], rowY[row]}, cellSizes[row][column]});
    }
    // The rows span the grid.
    expectFrame(dump.root().children[1], {{0, 13}, {118, 20}});
}

TEST(GridLayout, CellsAlignInTheirColumnAndRowAndMirrorRightToLeft)
{
    LayoutDump centred = layOut(twoByFour({.horizontalSpacing = 1, .verticalSpacing = 1}), {});
    expectFrame(centred.find("1,3"), {{78, 13 + 7}, {40, 6}});

    LayoutDump mirrored = layOut(twoByFour({.alignment = Alignment::topLeading, .horizontalSpacing = 1, .verticalSpacing = 1}), {},
                                 EnvironmentValues().with(env::layoutDirection, LayoutDirection::rightToLeft));
    expectFrame(mirrored.find("0,0"), {{118 - 10, 0}, {10, 5}});
}

TEST(GridLayout, CellsThatMayGrowFillTheirColumnAndRow)
{
    // The preview matrix's cells: small content in a frame with no upper bound, aligned top leading.
    auto growing = [](double width, double height, std::string tag) {
        return Rectangle()
            .frame({.width = width, .height = height})
            .testTag(tag + " content")
            .frame({.maxWidth = Proposal::infinity, .maxHeight = Proposal::infinity, .alignment = Alignment::topLeading})
            .testTag(tag);
    };
    LayoutDump dump = layOut(
        Grid({GridRow({growing(30, 10, "a"), growing(10, 10, "b")}), GridRow({growing(10, 25, "c"), growing(50, 5, "d")})}).fixedSize(),
        {200, 200});

    expectFrame(dump.find("b"), {{38, 0}, {50, 10}});
    expectFrame(dump.find("c"), {{0, 18}, {30, 25}});
    expectFrame(dump.find("b content"), {{38, 0}, {10, 10}});
}

} // namespace
} // namespace tavlo::ui
