#include "TavloPanelUI/Keys/PanelKeyMap.h"

#include "TavloDomain/RawValueEnum.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tavlo {

namespace {

using Mods = PanelKeyPress::Modifiers;
using KeyCase = PanelKeyPress::Key::Case;
using C = PanelCommand::Case;

constexpr Mods noModifiers{};
constexpr Mods commandKey = Mods::command;
constexpr Mods optionKey = Mods::option;
constexpr Mods controlKey = Mods::control;
constexpr Mods shiftKey = Mods::shift;

bool isCharacter(const PanelKeyPress& press, std::string_view character)
{
    return press.key.keyCase == KeyCase::character && press.key.character == character;
}

// Keys the query field needs for editing: no command, whatever a binding says.
bool isLeftToQueryField(const PanelKeyPress& press, PanelKeyMap::Context context)
{
    const bool isDelete = press.key.keyCase == KeyCase::backspace;
    if (press.modifiers == commandKey && (isCharacter(press, "v") || isCharacter(press, "x")))
        return true;
    if (press.modifiers == commandKey && isCharacter(press, "c") && context.hasQueryTextSelection)
        return true;
    if (isDelete && press.modifiers == optionKey)
        return true;
    return isDelete && press.modifiers == commandKey && !context.isQueryEmpty;
}

std::optional<PanelCommand> boundCommand(const CommandBindings& bindings, const PanelKeyPress& press)
{
    // Sorted by name, so a combination stored for two commands always yields the same one.
    std::vector<std::pair<std::string_view, CommandID>> ordered;
    ordered.reserve(bindings.size());
    for (const auto& [id, combo] : bindings)
        ordered.emplace_back(rawValue(id), id);
    std::ranges::sort(ordered);
    for (const auto& [name, id] : ordered) {
        const KeyCombo& combo = bindings.at(id);
        if (panelModifiers(combo.modifiers) != press.modifiers)
            continue;
        const std::optional<PanelKeyPress::Key> key = PanelKeyCodes::key(combo.keyCode);
        if (!key || *key != press.key)
            continue;
        if (std::optional<PanelCommand> bound = panelCommand(id))
            return bound;
    }
    return std::nullopt;
}

std::optional<PanelCommand> digitCommand(int digit, Mods modifiers, Mods quick)
{
    if (modifiers == quick)
        return digit == 0 ? PanelCommand(C::pasteCode) : PanelCommand::pasteAt(digit);
    if (digit == 0)
        return std::nullopt;
    if (modifiers == (quick | optionKey))
        return PanelCommand::pastePlainAt(digit);
    if (modifiers == (controlKey | commandKey))
        return PanelCommand::selectScope(digit);
    return std::nullopt;
}

std::optional<PanelCommand> verticalCommand(bool down, Mods modifiers)
{
    if (modifiers == noModifiers)
        return PanelCommand::move(down ? FocusMove::next() : FocusMove::previous());
    if (modifiers == commandKey)
        return PanelCommand::move(down ? FocusMove::last() : FocusMove::first());
    if (modifiers == shiftKey)
        return PanelCommand::extend(down ? FocusMove::next() : FocusMove::previous());
    if (modifiers == optionKey)
        return PanelCommand::dayOrMove(down);
    if (modifiers == (optionKey | commandKey))
        return PanelCommand::moveToEnd(!down);
    if (modifiers == (controlKey | commandKey))
        return down ? PanelCommand(C::smaller) : PanelCommand(C::larger);
    return std::nullopt;
}

// Left and Right; right-to-left layouts swap the logical directions, and the visual moves carry
// the layout they were read in, to be mirrored when they are performed.
std::optional<PanelCommand> horizontalCommand(bool right, Mods modifiers, PanelKeyMap::Context context)
{
    const bool forward = right != context.isRightToLeft;
    if (modifiers == (optionKey | commandKey))
        return PanelCommand::cycleScope(forward);
    if (!context.isShelf)
        return std::nullopt;
    const auto visual = right ? PanelCommand::VisualDirection::right : PanelCommand::VisualDirection::left;
    const auto layout = context.isRightToLeft ? ui::LayoutDirection::rightToLeft : ui::LayoutDirection::leftToRight;
    if (modifiers == noModifiers)
        return PanelCommand::moveVisual(visual, layout);
    if (modifiers == commandKey)
        return PanelCommand::move(forward ? FocusMove::last() : FocusMove::first());
    if (modifiers == shiftKey)
        return PanelCommand::extendVisual(visual, layout);
    if (modifiers == optionKey)
        return PanelCommand::dayOrMove(forward);
    return std::nullopt;
}

struct CharacterChord {
    std::string_view character;
    Mods modifiers;
    PanelCommand command;
};

const std::vector<CharacterChord>& characterChords()
{
    static const std::vector<CharacterChord> chords{
        {"n", controlKey, PanelCommand::move(FocusMove::next())},
        {"j", controlKey, PanelCommand::move(FocusMove::next())},
        {"p", controlKey, PanelCommand::move(FocusMove::previous())},
        {"k", controlKey, PanelCommand::move(FocusMove::previous())},
        {"f", commandKey, C::selectQuery},
        {"f", shiftKey | commandKey, C::toggleFilterTray},
        {"s", commandKey, C::saveSmartPinboard},
        {"s", shiftKey | commandKey, C::saveAsSnippet},
        {"g", commandKey, C::showInHistory},
        {"t", commandKey, C::transforms},
        {"t", shiftKey | commandKey, C::tags},
        {"n", optionKey | commandKey, C::note},
        {"n", shiftKey | commandKey, C::newSnippet},
        {"i", commandKey, C::info},
        {"b", shiftKey | commandKey, C::removeFromPinboard},
        {"b", optionKey | commandKey, C::newPinboard},
        {"z", commandKey, C::undo},
        {"z", shiftKey | commandKey, C::redo},
        {"m", commandKey, C::mark},
        {"a", commandKey, C::selectAll},
        {"w", commandKey, C::close},
        {".", commandKey, C::close},
        {"p", shiftKey | commandKey, C::togglePause},
        {"p", optionKey | commandKey, C::togglePreviewPane},
        {"\\", commandKey, C::togglePreviewPane},
        {"l", commandKey, C::keepOpen},
        {"l", optionKey | commandKey, C::switchLayout},
        {"/", commandKey, C::shortcutSheet},
        {"k", shiftKey | commandKey, C::shortcutSheet},
        {"+", commandKey, C::larger},
        {"+", shiftKey | commandKey, C::larger},
        {"=", commandKey, C::larger},
        {"-", commandKey, C::smaller},
        {",", commandKey, C::settings},
        {"q", commandKey, C::quit},
    };
    return chords;
}

} // namespace

PanelKeyPress::Modifiers panelModifiers(KeyCombo::Modifiers mask)
{
    Mods result;
    if (mask.contains(KeyCombo::Modifiers::command))
        result = result | commandKey;
    if (mask.contains(KeyCombo::Modifiers::option))
        result = result | optionKey;
    if (mask.contains(KeyCombo::Modifiers::control))
        result = result | controlKey;
    if (mask.contains(KeyCombo::Modifiers::shift))
        result = result | shiftKey;
    return result;
}

PanelKeyPress::Modifiers panelModifiers(QuickPasteModifier modifier)
{
    return panelModifiers(modifiers(modifier));
}

std::string_view symbol(QuickPasteModifier modifier)
{
    return modifier == QuickPasteModifier::command ? "Ctrl" : "Super";
}

const std::vector<PanelKeyPress::Key>& PanelKeyMap::builtInKeys()
{
    static const std::vector<PanelKeyPress::Key> keys = [] {
        std::vector<PanelKeyPress::Key> all;
        for (const KeyCase special :
             {KeyCase::returnKey, KeyCase::tab, KeyCase::escape, KeyCase::backspace, KeyCase::forwardDelete, KeyCase::space, KeyCase::up,
              KeyCase::down, KeyCase::left, KeyCase::right, KeyCase::pageUp, KeyCase::pageDown, KeyCase::home, KeyCase::end})
            all.emplace_back(special);
        for (int digit = 1; digit <= 10; ++digit)
            all.push_back(PanelKeyPress::Key::digitKey(digit % 10));
        for (const CharacterChord& chord : characterChords()) {
            PanelKeyPress::Key key = PanelKeyPress::Key::characterKey(chord.character);
            if (std::ranges::find(all, key) == all.end())
                all.push_back(std::move(key));
        }
        return all;
    }();
    return keys;
}

PanelKeyMap PanelKeyMap::fromPreferences(const Preferences& preferences)
{
    PanelKeyMap map;
    map.bindings = preferences.commandBindings.get();
    map.quickPasteModifier = preferences.quickPasteModifier.get();
    return map;
}

std::optional<PanelCommand> PanelKeyMap::command(const PanelKeyPress& press, Context context) const
{
    if (isLeftToQueryField(press, context))
        return std::nullopt;
    if (press.key.keyCase == KeyCase::backspace && press.modifiers == noModifiers)
        return context.isQueryEmpty ? std::optional<PanelCommand>(C::removeLastChip) : std::nullopt;
    if (std::optional<PanelCommand> bound = boundCommand(bindings, press))
        return bound;
    return builtInCommand(press, context);
}

std::optional<PanelCommand> PanelKeyMap::builtInCommand(const PanelKeyPress& press, Context context) const
{
    const Mods modifiers = press.modifiers;
    switch (press.key.keyCase) {
    case KeyCase::digit:
        return digitCommand(press.key.digit, modifiers, panelModifiers(quickPasteModifier));
    case KeyCase::returnKey:
        if (modifiers == commandKey)
            return PanelCommand(C::searchEverywhere);
        if (modifiers == optionKey)
            return PanelCommand(C::pasteKeepOpen);
        if (modifiers == controlKey)
            return PanelCommand(C::pasteOriginalLink);
        return std::nullopt;
    case KeyCase::tab:
        if (modifiers == shiftKey)
            return PanelCommand::cycleShape(false);
        return std::nullopt;
    case KeyCase::escape:
        return modifiers == noModifiers ? std::optional<PanelCommand>(C::peel) : std::nullopt;
    case KeyCase::up:
    case KeyCase::down:
        return verticalCommand(press.key.keyCase == KeyCase::down, modifiers);
    case KeyCase::left:
    case KeyCase::right:
        return horizontalCommand(press.key.keyCase == KeyCase::right, modifiers, context);
    case KeyCase::pageUp:
    case KeyCase::pageDown:
        return modifiers == noModifiers ? std::optional(PanelCommand::page(press.key.keyCase == KeyCase::pageDown)) : std::nullopt;
    case KeyCase::home:
    case KeyCase::end:
        if (modifiers != noModifiers)
            return std::nullopt;
        return PanelCommand::move(press.key.keyCase == KeyCase::end ? FocusMove::last() : FocusMove::first());
    case KeyCase::character: {
        const auto& chords = characterChords();
        auto chord = std::ranges::find_if(chords, [&](const CharacterChord& candidate) {
            return candidate.modifiers == modifiers && candidate.character == press.key.character;
        });
        return chord == chords.end() ? std::nullopt : std::optional(chord->command);
    }
    case KeyCase::backspace:
    case KeyCase::forwardDelete:
    case KeyCase::space:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tavlo
