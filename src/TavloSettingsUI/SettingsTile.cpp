/*
 * Composes the tile from the pane alone: its tint fills a rounded square, and its symbol goes on
 * top in a label colour picked to stand out from that tint.
 */
#include "TavloSettingsUI/SettingsTile.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Layout/ZStack.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloSettingsUI/SettingsPaneStyle.h"

namespace tavlo::settingsui {

namespace {

// The sidebar's delegate reserves a square of the same 20 for the tile. A 12 point symbol leaves
// about 4 points around it.
constexpr double side = 20;
constexpr double cornerRadius = 5;
constexpr double symbolPointSize = 12;

} // namespace

ui::View SettingsTile::body(ui::Context&) const
{
    // The yellow tint is too light for the light label.
    const TavloColorToken symbolColor =
        pane == SettingsPane::pinboardsSnippets ? TavloColor::contentLabelDark().opacity(0.85) : TavloColor::contentLabelLight();
    return ui::ZStack({ui::RoundedRectangle(cornerRadius).fill(settingsPaneTint(pane)),
                       ui::Symbol(std::string(settingsPaneSymbolName(pane)), symbolPointSize, ui::Font::Weight::semibold)
                           .foregroundStyle(symbolColor)})
        .frame(ui::FixedFrame{side, side})
        .accessibilityHidden();
}

} // namespace tavlo::settingsui
