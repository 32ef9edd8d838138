#include "TavloDesign/TavloPreviewMatrix.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloPreviewBackdrop.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <limits>

namespace tavlo {

TavloPreviewMatrix::TavloPreviewMatrix(bool showsBackdrop, std::function<ui::View(const Locale&)> content)
    : showsBackdrop(showsBackdrop), content(std::move(content))
{
}

TavloPreviewMatrix::TavloPreviewMatrix(bool showsBackdrop, std::function<ui::View()> content)
    : showsBackdrop(showsBackdrop), content([content = std::move(content)](const Locale&) { return content(); })
{
}

const std::array<TavloPreviewMatrix::Row, 2>& TavloPreviewMatrix::rows()
{
    static const std::array<Row, 2> table{{
        {{{0, "Light", TavloAppearance::light, "en", false},
          {1, "Dark", TavloAppearance::dark, "en", false},
          {2, "IC Light", TavloAppearance::increasedContrastLight, "en", false},
          {3, "IC Dark", TavloAppearance::increasedContrastDark, "en", false}}},
        {{{4, "Türkçe Light", TavloAppearance::light, "tr", false},
          {5, "Türkçe Dark", TavloAppearance::dark, "tr", false},
          {6, "Solid Light", TavloAppearance::light, "en", true},
          {7, "Solid Dark", TavloAppearance::dark, "en", true}}},
    }};
    return table;
}

ui::View TavloPreviewMatrix::view() const
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    std::vector<ui::View> gridRows;
    for (const Row& row : rows()) {
        std::vector<ui::View> cells;
        for (const Cell& cell : row) {
            const Locale locale(cell.locale);
            const ui::View caption =
                ui::Text(std::string(cell.caption)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textTertiary());
            const ui::View background = showsBackdrop ? ui::View(TavloPreviewBackdrop{}) : ui::Rectangle().fill(TavloColor::surfaceSolid());
            const ui::View stack =
                ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 8}, {caption, content(locale)})
                    .padding(16)
                    .frame(ui::FrameLimits{.maxWidth = infinity, .maxHeight = infinity, .alignment = ui::Alignment::topLeading})
                    .background(background);
            const ui::View localised = stack.environment(ui::env::locale, locale).modifier(tavloSolidBackground(cell.solid));
            cells.push_back(localised.modifier(tavloAppearance(cell.appearance)).id(cell.id));
        }
        gridRows.push_back(ui::GridRow(std::move(cells)));
    }
    return ui::Grid({.alignment = ui::Alignment::center, .horizontalSpacing = 1, .verticalSpacing = 1}, std::move(gridRows)).fixedSize();
}

} // namespace tavlo
