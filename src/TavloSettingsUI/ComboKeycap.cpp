/*
 * Draws a combination as a keycap, with text from the fixed tables until a task has fetched the
 * settings context's spelling into the view's state.
 */
#include "TavloSettingsUI/ComboKeycap.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/View.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloSettingsUI/KeyComboNames.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsEnvironment.h"

#include <optional>
#include <string>

namespace tavlo::settingsui {

namespace {

// Without a settings context the state is left alone and the table spelling remains. The arguments
// are taken by value, so they last across the wait.
Task<void> fetchDisplayString(std::shared_ptr<SettingsContext> settings, KeyCombo combo, ui::State<std::optional<std::string>> shown)
{
    if (!settings)
        co_return;
    std::string text = co_await settings->displayString(combo);
    shown.set(std::move(text));
}

} // namespace

ui::View ComboKeycap::body(ui::Context& context) const
{
    const ui::State<std::optional<std::string>> shown = context.state<std::optional<std::string>>(std::nullopt);
    const std::string label = shown->value_or(KeyComboText::string(combo));
    const std::shared_ptr<SettingsContext>& settings = context.environment(env::settingsContext);
    const std::string spoken = modifierDisplayNames(combo, context.environment(ui::env::locale));
    // Identifies the fetch by its combination. The slash keeps pairs apart: code 1 with modifiers
    // 23 gives "1/23", code 12 with modifiers 3 gives "12/3".
    const std::string taskKey = std::to_string(combo.keyCode) + "/" + std::to_string(combo.modifiers.rawValue);
    return ui::View(TavloKeycap{label, TavloKeycap::Style::standard(), spoken}).task(ui::ViewID(taskKey), [settings, combo = combo, shown] {
        return fetchDisplayString(settings, combo, shown);
    });
}

} // namespace tavlo::settingsui
