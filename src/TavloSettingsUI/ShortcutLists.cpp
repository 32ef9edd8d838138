/*
 * Holds the rules behind the shortcut lists as free functions with no state of their own. The
 * readers turn a filter, an action or a map of bindings into the words, string keys and rows to
 * show. The two writers store whole binding maps in the preferences and then call the optional
 * hotkeysDidChange hook. Filtering splits the text once and tests each title against the same
 * words.
 */
#include "TavloSettingsUI/ShortcutLists.h"

#include "Platform/Concurrency/Duration.h"
#include "Platform/Text/Collator.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/SettingsSearch.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <algorithm>
#include <cmath>

namespace tavlo::settingsui {

// Runs of spaces give no empty words. For the folded text "copy  as" (8 characters), start 0 finds
// the space at 4 and yields "copy", start 5 finds one at 5 and yields nothing, start 6 runs to 8
// and yields "as", and start 9 ends the loop. An empty filter yields no words.
std::vector<std::string> titleFilterWords(std::string_view filter)
{
    const std::string foldedFilter = settingsSearchFold(filter);
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= foldedFilter.size()) {
        // Without a further space find returns npos; capping it at the size makes the last word
        // end there and keeps `end + 1` from wrapping to zero.
        const std::size_t end = std::min(foldedFilter.find(' ', start), foldedFilter.size());
        if (end > start)
            words.push_back(foldedFilter.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

bool passesTitleFilter(std::string_view title, const std::vector<std::string>& words)
{
    if (words.empty())
        return true;
    const std::string foldedTitle = settingsSearchFold(title);
    // Words match anywhere in the title and in any order, so "as co" passes "copy as".
    return std::ranges::all_of(words, [&](const std::string& word) { return foldedTitle.find(word) != std::string::npos; });
}

std::vector<CommandID> filteredCommands(std::string_view filter, const Locale& locale)
{
    const std::vector<std::string> words = titleFilterWords(filter);
    std::vector<CommandID> commands;
    for (CommandID command : allCases<CommandID>()) {
        const std::string title = SettingsUIStrings::shared().string("settings.command." + std::string(rawValue(command)), locale);
        if (passesTitleFilter(title, words))
            commands.push_back(command);
    }
    return commands;
}

// Returns a string key, not text. Only togglePanel looks at `combo`; an unbound one compares
// unequal to the shipped combination and so gets no note.
std::optional<std::string> hotkeyNoteKey(const HotkeyAction& action, const std::optional<KeyCombo>& combo)
{
    using Case = HotkeyAction::Case;
    switch (action.actionCase()) {
    case Case::togglePanel:
        // Only the shipped Ctrl+Shift+V, which terminals read as their paste.
        if (combo == KeyCombo{9, KeyCombo::Modifiers{KeyCombo::Modifiers::shift, KeyCombo::Modifiers::command}})
            return "settings.hotkey.togglePanel.note";
        return std::nullopt;
    case Case::toggleQueueCollect:
        return "settings.hotkey.toggleQueueCollect.note";
    case Case::pasteNextInQueue:
    case Case::skipInQueue:
    case Case::backInQueue:
        return "settings.hotkey.pasteNextInQueue.note";
    case Case::openShelf:
    case Case::openPalette:
        return "settings.hotkey.openShelf.note";
    case Case::panicWipe:
        return "settings.hotkey.panicWipe.note";
    default:
        return std::nullopt;
    }
}

std::string hotkeyAnchorKey(const HotkeyAction& action)
{
    if (std::optional<std::string> key = HotkeyTitles::titleKey(action))
        return *key;
    // Without a title key the key is built from the case name, and an integer target is appended
    // so that each slot has a key of its own. Other kinds of target add nothing.
    std::string key = "settings.hotkey." + std::string(HotkeyAction::caseName(action.actionCase()));
    if (const auto* slot = std::get_if<std::int64_t>(&action.target()))
        key += "(" + std::to_string(*slot) + ")";
    return key;
}

std::string passThroughTitle(const std::optional<KeyCombo>& panelShortcut, const Locale& locale)
{
    const SettingsUIStrings& strings = SettingsUIStrings::shared();
    if (!panelShortcut)
        return strings.string("settings.shortcuts.passThrough", locale);
    return strings.formatted("settings.shortcuts.passThrough.combo %@", {KeyComboText::string(*panelShortcut)}, locale);
}

// The recorder's note about suspended punctuation keys spells out the same two combinations, so a
// change here must be made there too.
std::optional<KeyCombo> alternateCombo(CommandID command)
{
    const KeyCombo::Modifiers optionCommand{KeyCombo::Modifiers::option, KeyCombo::Modifiers::command};
    if (command == CommandID::nextFilter)
        return KeyCombo{124, optionCommand};
    if (command == CommandID::previousFilter)
        return KeyCombo{123, optionCommand};
    return std::nullopt;
}

void setGlobalHotkey(Preferences& preferences, const SettingsActions& actions, const HotkeyAction& action, std::optional<KeyCombo> combo)
{
    // Works on a copy and stores the map as a whole. Removing an action that has no entry leaves
    // the map as it was, yet the hook still runs.
    HotkeyBindings bindings = preferences.globalHotkeys.get();
    if (combo)
        bindings.insert_or_assign(action, *combo);
    else
        bindings.erase(action);
    preferences.globalHotkeys.set(std::move(bindings));
    // Called after the store, so a handler that reads the preferences finds the new bindings.
    if (actions.hotkeysDidChange)
        actions.hotkeysDidChange();
}

void restoreShortcutDefaults(Preferences& preferences, const SettingsActions& actions)
{
    preferences.commandBindings.set(defaultCommandBindings());
    preferences.globalHotkeys.set(defaultGlobalHotkeys());
    // One call after both stores, so a handler does not meet new hotkeys beside old command
    // bindings.
    if (actions.hotkeysDidChange)
        actions.hotkeysDidChange();
}

namespace {

bool isShownUnder(HotkeyTitles::ItemKind kind, HotkeyAction::Case actionCase)
{
    using Case = HotkeyAction::Case;
    using Kind = HotkeyTitles::ItemKind;
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added later.
    switch (kind) {
    case Kind::all:
        return true;
    case Kind::clips:
        return actionCase == Case::pasteClip;
    case Kind::snippets:
        return actionCase == Case::pasteSnippet;
    case Kind::pinboards:
        return actionCase == Case::openPinboard;
    case Kind::chains:
        return actionCase == Case::runChain;
    case Kind::transforms:
        return actionCase == Case::runTransform;
    }
    return false;
}

} // namespace

std::vector<PerItemRow> perItemRows(const std::unordered_map<HotkeyAction, KeyCombo>& bindings, HotkeyTitles::ItemKind kind,
                                    const std::function<std::string(const HotkeyAction&)>& title, const Locale& locale)
{
    // The map has no order of its own, so the sort below alone decides how rows appear. Titles are
    // fetched once per row beforehand rather than on every comparison.
    std::vector<PerItemRow> rows;
    for (const auto& [action, combo] : bindings) {
        // The global hotkeys have rows of their own.
        if (HotkeyTitles::titleKey(action) || !isShownUnder(kind, action.actionCase()))
            continue;
        rows.push_back({action, combo, title(action)});
    }
    const Collator collator(locale.identifier());
    std::ranges::sort(rows, [&](const PerItemRow& left, const PerItemRow& right) { return collator.compare(left.title, right.title) < 0; });
    return rows;
}

double delayMilliseconds(const Duration& delay)
{
    // A millisecond is 1e15 attoseconds: 1.25 s is one whole second and 2.5e17 attoseconds, giving
    // 1000 + 250 = 1250.
    return static_cast<double>(delay.wholeSeconds()) * 1000 + static_cast<double>(delay.attosecondRemainder()) / 1e15;
}

Duration delayForSlider(double milliseconds)
{
    // Rounds to the nearest millisecond instead of cutting off: 349.6 is stored as 350.
    return Duration::milliseconds(static_cast<std::int64_t>(std::round(milliseconds)));
}

} // namespace tavlo::settingsui
