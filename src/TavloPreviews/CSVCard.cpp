#include "TavloPreviews/CSVCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloTypeColor.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/TextCard.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr double csvWidthPerCharacter = 0.7;
constexpr double csvCellPadding = 4;
// The estimate's allowance beside the padding on both sides.
constexpr double csvEstimateSlack = 8;
constexpr double csvCellExtraHeight = 4;
constexpr double csvCornerRadius = 4;
constexpr double csvHairline = 1;

ui::View csvRowView(const std::vector<std::string>& fields, const std::vector<double>& widths, bool isHeader, ui::Context& context)
{
    const TavloTextStyle& style = isHeader ? TavloFont::sectionHeader : TavloFont::meta;
    std::vector<ui::View> cells;
    for (std::size_t column = 0; column < fields.size(); ++column) {
        cells.push_back(ui::Text(fields[column])
                            .modifier(tavloFont(style))
                            .foregroundStyle(TavloColor::textPrimary().resolve(context))
                            .lineLimit(1)
                            .padding(ui::EdgeInsets{.leading = csvCellPadding, .trailing = csvCellPadding})
                            .frame(ui::FixedFrame{.width = widths[column],
                                                  .height = TavloFont::meta.lineHeight + csvCellExtraHeight,
                                                  .alignment = ui::Alignment::leading}));
    }
    ui::View row = ui::HStack({.spacing = 0}, std::move(cells));
    if (isHeader)
        row = row.background(ui::Rectangle().fill(TavloTypeColor::moss().fill.resolve(context)).testTag("headerBand"));
    return row.overlay(ui::Rectangle().fill(TavloColor::lineHairline().resolve(context)).frame(ui::FixedFrame{.height = csvHairline}),
                       ui::Alignment::bottom);
}

} // namespace

CSVCard::Rows CSVCard::visibleRows(const Rows& rows, bool isCompact)
{
    Rows visible(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), isCompact ? compactRowLimit : rowLimit)));
    for (auto& row : visible) {
        if (row.size() > columnLimit)
            row.resize(columnLimit);
    }
    return visible;
}

std::vector<double> CSVCard::columnWidths(const Rows& rows)
{
    std::size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    std::vector<double> widths;
    for (std::size_t column = 0; column < columns; ++column) {
        std::size_t longest = 0;
        for (const auto& row : rows) {
            if (column < row.size())
                longest = std::max(longest, characterCount(row[column]));
        }
        const double estimate =
            csvWidthPerCharacter * static_cast<double>(longest) * TavloFont::meta.size + csvEstimateSlack + csvCellPadding;
        widths.push_back(std::min(estimate, widestColumn));
    }
    return widths;
}

ui::View CSVCard::body(ui::Context& context) const
{
    const ClipAnalysis* analysis = descriptor.analysis();
    if (analysis == nullptr || !analysis->csv || analysis->csv->columnCount <= 0)
        return TextCard{descriptor, metrics};
    const Rows rows = visibleRows(analysis->csv->rows, metrics.isCompact);
    const std::vector<double> widths = columnWidths(rows);
    std::vector<ui::View> rowViews;
    for (std::size_t index = 0; index < rows.size(); ++index)
        rowViews.push_back(csvRowView(rows[index], widths, index == 0, context));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(rowViews))
        .clipShape(ui::RoundedRectangle(csvCornerRadius))
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

} // namespace tavlo
