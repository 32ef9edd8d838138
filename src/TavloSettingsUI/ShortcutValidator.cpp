/*
 * Runs a combination through an ordered chain of checks in which the first objection decides. Each
 * helper returns a verdict, or nullopt to let the next check run, and `validate` accepts only when
 * none objected. The desktop's claims are tested before the conflicts, so a key it takes is
 * refused and not offered for use anyway.
 */
#include "TavloSettingsUI/ShortcutValidator.h"

#include "TavloSettingsUI/KeyComboNames.h"

#include <algorithm>
#include <optional>

namespace tavlo::settingsui {

namespace {

std::optional<ShortcutVerdict> systemVerdict(const KeyCombo& combo, bool conflictsWhenUsed)
{
    const std::optional<SystemShortcut> shortcut = matchingSystemShortcut(combo);
    if (!shortcut)
        return std::nullopt;
    if (isAlwaysReserved(*shortcut))
        return ShortcutVerdict::refused({ShortcutRefusal::ReservedBySystem{*shortcut}});
    // A system shortcut that is not always reserved matters only to a global hotkey; for a panel
    // command the caller passes false and the later checks go on.
    if (conflictsWhenUsed)
        return ShortcutVerdict::conflict({*shortcut});
    return std::nullopt;
}

template <typename Key>
std::optional<Key> holderOf(const std::unordered_map<Key, KeyCombo>& bindings, const KeyCombo& combo, const Key& skipped)
{
    // The action being recorded is skipped, so pressing its present combination again is no
    // conflict. Map order is unspecified: with two other holders, either may be returned.
    for (const auto& [key, bound] : bindings) {
        if (bound == combo && !(key == skipped))
            return key;
    }
    return std::nullopt;
}

std::optional<ShortcutVerdict> panelVerdict(const std::unordered_map<CommandID, KeyCombo>& commands, const KeyCombo& combo,
                                            std::optional<CommandID> skipped)
{
    for (const auto& [command, bound] : commands) {
        if (bound == combo && command != skipped)
            return ShortcutVerdict::conflict({command});
    }
    if (const std::optional<FixedPanelKey> key = matchingFixedPanelKey(combo))
        return ShortcutVerdict::conflict({*key});
    return std::nullopt;
}

} // namespace

std::optional<ShortcutVerdict> ShortcutValidator::desktopVerdict(const KeyCombo& combo, bool heldByDesktop) const
{
    // Published bindings go first because they can name the action; a combination both published
    // and grabbed gets the named refusal.
    if (const auto bound = desktopBindings.find(combo); bound != desktopBindings.end())
        return ShortcutVerdict::refused({ShortcutRefusal::BoundByDesktop{bound->second}});
    if (heldByDesktop)
        return ShortcutVerdict::refused({ShortcutRefusal::HeldByDesktop{}});
    return std::nullopt;
}

ShortcutVerdict ShortcutValidator::validate(const KeyCombo& combo, const ShortcutContext& context, bool heldByDesktop) const
{
    if (const auto* global = std::get_if<ShortcutContext::Global>(&context.value)) {
        // At least one of these three is required, so a plain letter is refused here. Panel
        // commands have no such check.
        if (combo.modifiers.isDisjoint({KeyCombo::Modifiers::command, KeyCombo::Modifiers::option, KeyCombo::Modifiers::control}))
            return ShortcutVerdict::refused({ShortcutRefusal::NeedsModifier{}});
        if (std::optional<ShortcutVerdict> verdict = desktopVerdict(combo, heldByDesktop))
            return *verdict;
        if (std::optional<ShortcutVerdict> verdict = systemVerdict(combo, true))
            return *verdict;
        // Where both maps bind one action, the global binding is the one that counts.
        std::unordered_map<HotkeyAction, KeyCombo> hotkeys = globalHotkeys;
        // `insert` leaves present keys alone: an action bound to A in `globalHotkeys` and to B in
        // `itemHotkeys` keeps A, and B does not count as taken by it.
        hotkeys.insert(itemHotkeys.begin(), itemHotkeys.end());
        if (const std::optional<HotkeyAction> holder = holderOf(hotkeys, combo, global->action))
            return ShortcutVerdict::conflict({*holder});
        const HotkeyAction::Case actionCase = global->action.actionCase();
        // Only these two kinds are also held against the panel's keys. Nullopt skips no command,
        // since an empty optional differs from each of them.
        if (actionCase == HotkeyAction::Case::runChain || actionCase == HotkeyAction::Case::runTransform) {
            if (std::optional<ShortcutVerdict> verdict = panelVerdict(commandBindings, combo, std::nullopt))
                return *verdict;
        }
        return ShortcutVerdict::accepted();
    }
    const CommandID command = std::get<ShortcutContext::Panel>(context.value).command;
    if (std::optional<ShortcutVerdict> verdict = desktopVerdict(combo, heldByDesktop))
        return *verdict;
    if (std::optional<ShortcutVerdict> verdict = systemVerdict(combo, false))
        return *verdict;
    if (std::optional<ShortcutVerdict> verdict = panelVerdict(commandBindings, combo, command))
        return *verdict;
    return ShortcutVerdict::accepted();
}

bool ShortcutValidator::isSuspended(std::uint32_t keyCode, bool suspendsPunctuation)
{
    return suspendsPunctuation && std::ranges::find(layoutDependentPunctuationKeys, keyCode) != layoutDependentPunctuationKeys.end();
}

} // namespace tavlo::settingsui
