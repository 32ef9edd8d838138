/*
 * Draws the tile of each settings pane into a display list and checks its fill, symbol and ink
 * against the pane's style, with colours resolved in one default environment.
 */
#include "TavloDesign/DesignTesting.h"
#include "TavloDesign/TavloColor.h"
#include "TavloSettingsUI/SettingsPaneStyle.h"
#include "TavloSettingsUI/SettingsTile.h"

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

TEST(SettingsTile, DrawsTheSymbolDarkOnlyOnTheYellowTile)
{
    const ui::EnvironmentValues environment;
    for (const SettingsPane pane : allSettingsPanes()) {
        SCOPED_TRACE(std::string(rawValue(pane)));
        const ui::DisplayList list = testing::drawnList(ui::View(SettingsTile{pane}), {20, 20});
        const auto fills = list.all<ui::FillItem>();
        // Asserted, since front() below needs an element.
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills.front()->paint, ui::Paint(settingsPaneTint(pane).resolve(environment)));
        const auto symbols = list.all<ui::SymbolItem>();
        ASSERT_EQ(symbols.size(), 1u);
        EXPECT_EQ(symbols.front()->name, settingsPaneSymbolName(pane));
        // The pinboards pane takes the dark label colour at 0.85 opacity, the other panes the
        // light one.
        const TavloColorToken ink =
            pane == SettingsPane::pinboardsSnippets ? TavloColor::contentLabelDark().opacity(0.85) : TavloColor::contentLabelLight();
        EXPECT_EQ(symbols.front()->paint, ui::Paint(ink.resolve(environment)));
    }
}

} // namespace
} // namespace tavlo::settingsui
