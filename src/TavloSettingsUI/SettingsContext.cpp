/*
 * Answers questions about key combinations by asking the shell's actions first, with a fallback
 * for each action that is not set.
 */
#include "TavloSettingsUI/SettingsContext.h"

#include "TavloAppCore/AppModel.h"

#include <vector>

namespace tavlo::settingsui {

// The layout member is declared first and so reads the actions before they are moved from.
SettingsContext::SettingsContext(std::shared_ptr<AppModel> app, SettingsActions actions)
    : layout(actions.keyboardLayout ? actions.keyboardLayout() : KeyboardLayoutInfo::fallback()), app_(std::move(app)),
      actions_(std::move(actions))
{
}

Task<std::string> SettingsContext::displayString(KeyCombo combo) const
{
    if (actions_.displayString)
        co_return co_await actions_.displayString(combo);
    // This copy keeps the model alive while the refresh is suspended.
    const std::shared_ptr<AppModel> app = app_;
    std::vector<KeyCombo> combos(1, combo);
    co_await app->refreshKeyNames(std::move(combos));
    co_return app->keyName(combo);
}

Task<bool> SettingsContext::isOffLayout(KeyCombo combo) const
{
    if (!actions_.isOffLayout)
        co_return false;
    const bool offLayout = co_await actions_.isOffLayout(combo);
    co_return offLayout;
}

} // namespace tavlo::settingsui
