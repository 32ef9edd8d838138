/*
 * Draws a parsed table as one header row and a lazy stack of body rows. The column widths are
 * worked out once from the table and handed to every row, so cells of one column line up although
 * each row is a separate stack. Colours are resolved once per pass and shared by the rows in the
 * same way. The first table row becomes the header, and the body starts at the second.
 */
#include "TavloPreviews/CSVDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloTypeColor.h"
#include "TavloPreviews/DetailWell.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/Layout/LazyVStack.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr double csvCharacterShare = 0.7;
// The 16 equals csvCellInset on both sides and the other 4 is spare room. The padding lies inside
// the fixed cell width, so a larger csvCellInset without a larger sum here leaves less room for
// text.
constexpr double csvCellInsets = 16 + 4;
constexpr double csvCellInset = 8;
constexpr double csvHairlineHeight = 1;

ui::View csvRow(const std::vector<std::string>& cells, const std::vector<double>& widths, const TavloTextStyle& style, ui::Color ink)
{
    std::vector<ui::View> views;
    views.reserve(cells.size());
    for (std::size_t index = 0; index < cells.size(); ++index) {
        ui::View cell = ui::Text(cells[index])
                            .modifier(tavloFont(style))
                            .foregroundStyle(ink)
                            .lineLimit(1)
                            .textSelection(true)
                            .padding(ui::EdgeInsets{.leading = csvCellInset, .trailing = csvCellInset});
        // A row may hold more cells than there are widths, so the index is checked before the
        // lookup. Tables from CSVTable::parse have rows of exactly columnCount cells.
        if (index < widths.size())
            cell = cell.frame(ui::FixedFrame{.width = widths[index], .alignment = ui::Alignment::leading});
        views.push_back(std::move(cell));
    }
    return ui::HStack({.spacing = 0}, std::move(views)).frame(ui::FixedFrame{.height = CSVDetail::rowHeight});
}

} // namespace

std::vector<double> CSVDetail::columnWidths(const CSVTable& table)
{
    // The sample starts at row 0, so the header text counts towards the widths too.
    const std::size_t sampled = std::min(table.rows.size(), sampledRows);
    std::vector<double> widths;
    // A negative count would turn into a huge size in the cast, so it is raised to 0 first. The
    // loop below then doesn't run and the result is empty.
    widths.reserve(static_cast<std::size_t>(std::max<std::int64_t>(table.columnCount, 0)));
    for (std::int64_t column = 0; column < table.columnCount; ++column) {
        std::size_t most = 0;
        for (std::size_t index = 0; index < sampled; ++index) {
            const auto& cells = table.rows[index];
            if (static_cast<std::size_t>(column) < cells.size())
                most = std::max(most, characterCount(cells[static_cast<std::size_t>(column)]));
        }
        // A column whose sampled cells are all empty still gets 0 + 20 = 20 points, so it stays
        // visible as a gap.
        widths.push_back(
            std::min(static_cast<double>(most) * TavloFont::meta.size * csvCharacterShare + csvCellInsets, maximumColumnWidth));
    }
    return widths;
}

ui::View CSVDetail::body(ui::Context& context) const
{
    const std::vector<double> widths = columnWidths(table);
    const ui::Color ink = TavloColor::textPrimary().resolve(context);
    ui::View header;
    // An empty table has no front row to read, so the header stays a default view.
    if (!table.rows.empty()) {
        header =
            (csvRow(table.rows.front(), widths, TavloFont::sectionHeader, ink)
                 .background(ui::Rectangle().fill(TavloTypeColor::moss().fill.resolve(context)))
                 .overlay(
                     ui::Rectangle().fill(TavloColor::lineHairline().resolve(context)).frame(ui::FixedFrame{.height = csvHairlineHeight}),
                     ui::Alignment::bottom)
                 .testTag("csv.header"));
    }
    std::vector<ui::View> rows;
    rows.reserve(table.rows.size());
    const ui::Color stripe = TavloColor::surfaceWell().resolve(context);
    // Writing the bound as offset + 1 < size avoids size - 1, which would wrap round to a huge
    // number for an empty table.
    for (std::size_t offset = 0; offset + 1 < table.rows.size(); ++offset) {
        ui::View body = csvRow(table.rows[offset + 1], widths, TavloFont::meta, ink);
        // Offsets count body rows from 0, so the first one is plain and the stripe falls on
        // offsets 1, 3 and so on, which are table rows 2, 4 and so on.
        rows.push_back(offset % 2 == 1 ? body.background(ui::Rectangle().fill(stripe)) : body);
    }
    return ui::LazyVStack({.estimatedRowHeight = rowHeight}, std::move(rows), std::move(header))
        .modifier(DetailWell{.isPadded = false, .axes = ui::ScrollAxes::both, .tracksVisibleRows = true});
}

} // namespace tavlo
