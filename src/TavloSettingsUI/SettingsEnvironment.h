// What the settings window puts into the view environment for its panes: the window's context.
#pragma once

#include "Platform/UI/EnvironmentKey.h"

#include <memory>

namespace tavlo::settingsui {
class SettingsContext;
}

namespace tavlo::settingsui::env {

inline const ui::EnvironmentKey<std::shared_ptr<SettingsContext>> settingsContext{"settingsContext", nullptr};

} // namespace tavlo::settingsui::env
