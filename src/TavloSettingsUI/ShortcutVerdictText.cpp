/*
 * Picks a localized sentence by unpacking the verdict's nested variants: first a refusal, then
 * acceptance, then the owner behind a conflict. Names of system shortcuts, commands and panel keys
 * are looked up under keys built at run time and then put into the sentence. An accepted verdict
 * gives an empty string.
 */
#include "TavloSettingsUI/ShortcutVerdictText.h"

#include "TavloSettingsUI/HotkeyTitles.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

namespace tavlo::settingsui {

namespace {

std::string verdictString(std::string_view key, const Locale& locale)
{
    return SettingsUIStrings::shared().string(key, locale);
}

std::string verdictFormatted(std::string_view key, const std::string& argument, const Locale& locale)
{
    return SettingsUIStrings::shared().formatted(key, {argument}, locale);
}

// Appends the enum's raw value to `prefix` to form the key, so a changed raw value needs its
// string entries changed with it.
template <typename Enum> std::string verdictCaseText(std::string_view prefix, Enum value, const Locale& locale)
{
    return verdictString(std::string(prefix) + std::string(rawValue(value)), locale);
}

} // namespace

std::string shortcutVerdictText(const ShortcutVerdict& verdict, const SettingsContext* settings, const Locale& locale)
{
    if (const auto* refused = std::get_if<ShortcutRefusal>(&verdict.value)) {
        if (const auto* reserved = std::get_if<ShortcutRefusal::ReservedBySystem>(&refused->value))
            return verdictFormatted("settings.recorder.reserved %@", verdictCaseText("settings.system.", reserved->shortcut, locale),
                                    locale);
        if (std::holds_alternative<ShortcutRefusal::HeldByDesktop>(refused->value))
            return verdictString("settings.recorder.heldByDesktop", locale);
        if (const auto* bound = std::get_if<ShortcutRefusal::BoundByDesktop>(&refused->value))
            return bound->action.empty() ? verdictString("settings.recorder.boundByDesktop", locale)
                                         : verdictFormatted("settings.recorder.boundByDesktop %@", bound->action, locale);
        // Reached by elimination for `NeedsModifier`; a new refusal kind without a branch above
        // would get this sentence too.
        return verdictString("settings.recorder.needsModifier", locale);
    }
    // Must precede the `std::get` below, which throws on a variant that holds no owner.
    if (verdict.isAccepted())
        return {};
    const auto& owner = std::get<ShortcutOwner>(verdict.value);
    if (const auto* system = std::get_if<SystemShortcut>(&owner.value))
        return verdictFormatted("settings.recorder.usedByMacOS %@", verdictCaseText("settings.system.", *system, locale), locale);
    // Stays empty for a hotkey action when `settings` is null, as its title cannot be built then.
    std::string name;
    if (const auto* command = std::get_if<CommandID>(&owner.value))
        name = verdictCaseText("settings.command.", *command, locale);
    else if (const auto* key = std::get_if<FixedPanelKey>(&owner.value))
        name = verdictCaseText("settings.panelKey.", *key, locale);
    else if (settings)
        name = HotkeyTitles::title(std::get<HotkeyAction>(owner.value), *settings, locale);
    return verdictFormatted("settings.recorder.usedByTavlo %@", name, locale);
}

} // namespace tavlo::settingsui
