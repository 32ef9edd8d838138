// The small coloured square with a pane's symbol that stands before each pane in the sidebar: 20
// points, corner radius 5, filled with the pane's tint, the symbol at 12 points semibold, dark at
// 85 % on the yellow of pinboards and snippets and light on every other tint. It takes no clicks
// and is hidden from accessibility; the sidebar row's title speaks for it.
#pragma once

#include "TavloAppCore/SettingsActions.h"

namespace tavlo::ui {
class Context;
class View;
} // namespace tavlo::ui

namespace tavlo::settingsui {

struct SettingsTile {
    SettingsPane pane = SettingsPane::general;

    ui::View body(ui::Context& context) const;
    bool operator==(const SettingsTile&) const = default;
};

} // namespace tavlo::settingsui
