/*
 * Builds the text that makes a compositor start the tool on a shortcut. In configurationLine the
 * words from toolWords follow the backend's invocation, which is quoted for a shell; for sway the
 * command is then wrapped in a bindsym line, with the key combination translated into sway's
 * names. Where no line is needed or the action has no words, it returns before building anything.
 */
#include "TavloAppCore/CompositorShortcut.h"

#include "Platform/Desktop/DesktopKeyNames.h"
#include "TavloAppCore/KeyComboText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavlo {

namespace {

// sway names keys by their xkb keysyms and Super by its modifier, Mod4.
std::string swayKey(std::string_view keyName)
{
    // The array size must change with the rows: a larger size than rows would leave empty pairs,
    // and an empty key name would match them.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 24> keysyms{{
        {"Enter", "Return"},  {"Esc", "Escape"},     {"Space", "space"},    {"Backspace", "BackSpace"},
        {"Page Up", "Prior"}, {"Page Down", "Next"}, {"Delete", "Delete"},  {"Num Lock", "Num_Lock"},
        {"←", "Left"},        {"→", "Right"},        {"↓", "Down"},         {"↑", "Up"},
        {",", "comma"},       {".", "period"},       {"/", "slash"},        {";", "semicolon"},
        {"'", "apostrophe"},  {"[", "bracketleft"},  {"]", "bracketright"}, {"\\", "backslash"},
        {"-", "minus"},       {"=", "equal"},        {"`", "grave"},        {"+", "plus"},
    }};
    for (const auto& [shown, keysym] : keysyms)
        if (shown == keyName)
            return std::string(keysym);
    // A name outside the table, such as a letter, is passed on unchanged.
    return std::string(keyName);
}

// Compositors hand the command to a shell: a word with anything but the plain characters of paths
// goes in single quotes.
std::string shellWord(std::string_view word)
{
    // An empty word does not count as plain, because unquoted it would vanish from the command; it
    // becomes '' instead.
    const bool plain = !word.empty() && std::ranges::all_of(word, [](char byte) {
        return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
            || std::string_view("/._-+=:,@").find(byte) != std::string_view::npos;
    });
    if (plain)
        return std::string(word);
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (const char byte : word)
        quoted += byte == '\'' ? std::string("'\\''") : std::string(1, byte);
    return quoted + "'";
}

} // namespace

std::optional<std::string> CompositorShortcut::toolWords(const HotkeyAction& action)
{
    using Case = HotkeyAction::Case;
    if (HotkeyAction::carriesTarget(action.actionCase()))
        return std::nullopt;
    if (action.actionCase() == Case::togglePanel)
        return "open";
    if (action.actionCase() == Case::pasteNextInQueue)
        return "queue next";
    return "shortcut " + std::string(HotkeyAction::caseName(action.actionCase()));
}

std::optional<std::string> CompositorShortcut::configurationLine(const DesktopBackend& backend, const KeyCombo& shortcut,
                                                                 const HotkeyAction& action)
{
    const std::optional<std::string> words = toolWords(action);
    if (!backend.isWaylandSession() || backend.desktopTakesShortcuts || !words)
        return std::nullopt;
    std::string command;
    // Quoting each word separately keeps a path with a space as one argument. The action's words
    // are added unquoted below, since "queue next" must stay two arguments.
    for (const std::string& word : backend.toolInvocation)
        command += shellWord(word) + " ";
    command += *words;
    if (!backend.isSway)
        return command;
    std::string modifiers = DesktopKeyNames::modifierWords(shortcut.modifiers.rawValue);
    // The 5 is the length of "Super"; modifiers without it stay as they are.
    if (const auto super = modifiers.find("Super"); super != std::string::npos)
        modifiers.replace(super, 5, "Mod4");
    const std::string key = swayKey(KeyComboText::keyName(shortcut.keyCode));
    // Without modifiers the plus sign is left out too, so the line holds the bare key.
    return "bindsym " + (modifiers.empty() ? key : modifiers + "+" + key) + " exec " + command;
}

} // namespace tavlo
