// The pages of the settings window: each pane is a function that builds its page, a fresh widget
// every time the pane is shown (so a pane left starts again from its initial state when it comes
// back). A page reads what the window gives every pane; its findable rows are search anchors
// (SettingsSearchAnchor.h) that the window highlights and scrolls to.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloAppCore/SettingsActions.h"

#include <memory>

class QWidget;

namespace tavlo {
class MainExecutor;
}

namespace tavlo::settingsui {

class SettingsContext;

struct SettingsPaneEnvironment {
    std::shared_ptr<SettingsContext> context;
    Locale locale;
    // Where a page starts the tasks it neither awaits nor cancels; outlives the window.
    MainExecutor* main = nullptr;
};

// The page of `pane`.
QWidget* makeSettingsPaneContent(SettingsPane pane, const SettingsPaneEnvironment& environment);

} // namespace tavlo::settingsui
