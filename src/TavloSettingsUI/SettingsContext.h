// What every pane of one settings window shares: the application model, the shell's actions and
// the keyboard layout, which any view of the window may replace (an equal value notifies nobody).
// One per window root; main thread only.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/SettingsActions.h"

#include <memory>
#include <string>

namespace tavlo {
class AppModel;
struct KeyCombo;
} // namespace tavlo

namespace tavlo::settingsui {

class SettingsContext {
public:
    // Reads the layout once, through the actions; the fallback when they have no reader.
    SettingsContext(std::shared_ptr<AppModel> app, SettingsActions actions);

    AppModel& app() const { return *app_; }
    const SettingsActions& actions() const { return actions_; }

    Observable<KeyboardLayoutInfo> layout;

    // The combination's text under the current layout: the shell's answer, else the application
    // model's key names, refreshed for this combination first so an unseen one is named too.
    Task<std::string> displayString(KeyCombo combo) const;
    // Whether no key of the current layout types the combination's symbol; false when the shell
    // cannot tell.
    Task<bool> isOffLayout(KeyCombo combo) const;

private:
    std::shared_ptr<AppModel> app_;
    SettingsActions actions_;
};

} // namespace tavlo::settingsui
