/*
 * Finds the command for a key press by asking several sources in turn and stopping at the first
 * that answers. The bindings and the table's chords are resolved in advance into the flat lists of
 * a `Build`, while arrows and digits are worked out from the modifiers at each press. A `Build` is
 * const once made, so copies of a key map share it without a lock. The mutex in `fromPreferences`
 * guards only the pointer to the last build.
 */
#include "TavloPanelUI/Keys/PanelKeyMap.h"

#include "TavloDomain/RawValueEnum.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace tavlo {

namespace {

using Mods = PanelKeyPress::Modifiers;
using KeyCase = PanelKeyPress::Key::Case;
using C = PanelCommand::Case;

constexpr Mods noModifiers{};

bool isCharacter(const PanelKeyPress& press, std::string_view character)
{
    return press.key.keyCase == KeyCase::character && press.key.character == character;
}

// Keys the query field needs for editing: no command, whatever a binding says.
bool isLeftToQueryField(const PanelKeyPress& press, PanelKeyMap::Context context)
{
    const bool isDelete = press.key.keyCase == KeyCase::backspace;
    // Modifiers must match exactly: Ctrl+V is kept for the field, but Ctrl+Shift+V passes this
    // guard and can be bound.
    if (press.modifiers == Mods::ctrl && (isCharacter(press, "v") || isCharacter(press, "x")))
        return true;
    if (press.modifiers == Mods::ctrl && isCharacter(press, "c") && context.hasQueryTextSelection)
        return true;
    if (isDelete && press.modifiers == Mods::alt)
        return true;
    // Ctrl+Backspace belongs to the field only while there is text to delete. On an empty query it
    // goes on to the bindings and the built-in map.
    return isDelete && press.modifiers == Mods::ctrl && !context.isQueryEmpty;
}

std::optional<PanelCommand> digitCommand(int digit, Mods modifiers, Mods quick)
{
    // With quick paste on Ctrl, Ctrl+3 gives `pasteAt(3)`, Ctrl+0 `pasteCode`, Ctrl+Alt+3
    // `pastePlainAt(3)` and Super+Ctrl+3 `selectScope(3)`.
    if (modifiers == quick)
        return digit == 0 ? PanelCommand(C::pasteCode) : PanelCommand::pasteAt(digit);
    // Zero has a meaning only with the bare quick-paste modifier, so the cases below never receive
    // it.
    if (digit == 0)
        return std::nullopt;
    if (modifiers == (quick | Mods::alt))
        return PanelCommand::pastePlainAt(digit);
    if (modifiers == (Mods::super | Mods::ctrl))
        return PanelCommand::selectScope(digit);
    return std::nullopt;
}

std::optional<PanelCommand> verticalCommand(bool down, Mods modifiers)
{
    if (modifiers == noModifiers)
        return PanelCommand::move(down ? FocusMove::next() : FocusMove::previous());
    if (modifiers == Mods::ctrl)
        return PanelCommand::move(down ? FocusMove::last() : FocusMove::first());
    if (modifiers == Mods::shift)
        return PanelCommand::extend(down ? FocusMove::next() : FocusMove::previous());
    if (modifiers == Mods::alt)
        return PanelCommand::dayOrMove(down);
    // The flag is true for Up here, the reverse of the one given to `dayOrMove` above.
    if (modifiers == (Mods::alt | Mods::ctrl))
        return PanelCommand::moveToEnd(!down);
    return std::nullopt;
}

// Left and Right; right-to-left layouts swap the logical directions, and the visual moves carry
// the layout they were read in, to be mirrored when they are performed.
std::optional<PanelCommand> horizontalCommand(bool right, Mods modifiers, PanelKeyMap::Context context)
{
    // Right in a right-to-left layout compares true with true and gives false, so it goes
    // backward; Left there goes forward.
    const bool forward = right != context.isRightToLeft;
    // Tested before the shelf check, so scopes can be cycled in a layout that is no shelf too.
    if (modifiers == (Mods::alt | Mods::ctrl))
        return PanelCommand::cycleScope(forward);
    if (!context.isShelf)
        return std::nullopt;
    const auto visual = right ? PanelCommand::VisualDirection::right : PanelCommand::VisualDirection::left;
    const auto layout = context.isRightToLeft ? ui::LayoutDirection::rightToLeft : ui::LayoutDirection::leftToRight;
    if (modifiers == noModifiers)
        return PanelCommand::moveVisual(visual, layout);
    // This move uses the direction already swapped for the layout: Ctrl+Left in a right-to-left
    // shelf goes to the last item.
    if (modifiers == Mods::ctrl)
        return PanelCommand::move(forward ? FocusMove::last() : FocusMove::first());
    if (modifiers == Mods::shift)
        return PanelCommand::extendVisual(visual, layout);
    if (modifiers == Mods::alt)
        return PanelCommand::dayOrMove(forward);
    return std::nullopt;
}

} // namespace

PanelKeyPress::Modifiers panelModifiers(KeyCombo::Modifiers mask)
{
    Mods result;
    if (mask.contains(KeyCombo::Modifiers::command))
        result = result | Mods::ctrl;
    if (mask.contains(KeyCombo::Modifiers::option))
        result = result | Mods::alt;
    if (mask.contains(KeyCombo::Modifiers::control))
        result = result | Mods::super;
    if (mask.contains(KeyCombo::Modifiers::shift))
        result = result | Mods::shift;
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

// The inputs of a key map together with the lists derived from them. `shortcuts` must not be null,
// since the initialiser of `fixed` dereferences it.
struct PanelKeyMap::Build {
    // One chord and the command it is read as: a binding, or a chord of the table.
    struct Chord {
        PanelKeyPress::Key key;
        Mods modifiers;
        PanelCommand command;
    };

    CommandBindings bindings;
    QuickPasteModifier quickPasteModifier;
    std::shared_ptr<const PanelShortcutTable> shortcuts;
    // Members are initialised in the order they are declared, and these three read the ones above
    // them. Moving `bindings`, `shortcuts` or `fixed` below its reader would use it before it
    // exists.
    std::vector<Chord> bound = boundChords(bindings);
    std::vector<Chord> fixed = tableChords(*shortcuts);
    std::vector<PanelKeyPress::Key> keys = keysRead(fixed);

    bool isMadeOf(const CommandBindings& otherBindings, QuickPasteModifier otherModifier, const PanelShortcutTable* table) const
    {
        // The table is compared by address, so an equal table in another object counts as a
        // different one. The bindings come last because comparing them costs the most.
        return quickPasteModifier == otherModifier && shortcuts.get() == table && bindings == otherBindings;
    }

    static std::optional<PanelCommand> commandOf(const std::vector<Chord>& chords, const PanelKeyPress& press);
    static std::vector<Chord> boundChords(const CommandBindings& bindings);
    static std::vector<Chord> tableChords(const PanelShortcutTable& table);
    static std::vector<PanelKeyPress::Key> keysRead(const std::vector<Chord>& fixed);
};

std::optional<PanelCommand> PanelKeyMap::Build::commandOf(const std::vector<Chord>& chords, const PanelKeyPress& press)
{
    // The first match wins, so the order of the list settles duplicates. The key code plays no
    // part: Return and keypad Enter are both `returnKey` and find the same chord.
    const auto found =
        std::ranges::find_if(chords, [&](const Chord& chord) { return chord.modifiers == press.modifiers && chord.key == press.key; });
    return found == chords.end() ? std::nullopt : std::optional(found->command);
}

// Sorted by name, so a combination stored for two commands always yields the same one; bindings
// on keys the panel does not read (function keys) and of commands that are no panel command drop out.
std::vector<PanelKeyMap::Build::Chord> PanelKeyMap::Build::boundChords(const CommandBindings& bindings)
{
    std::vector<std::pair<std::string_view, CommandID>> ordered;
    ordered.reserve(bindings.size());
    for (const auto& [id, combo] : bindings)
        ordered.emplace_back(rawValue(id), id);
    std::ranges::sort(ordered);
    std::vector<Chord> chords;
    for (const auto& [name, id] : ordered) {
        const KeyCombo& combo = bindings.at(id);
        // Bindings are stored by key code but presses are matched by key, so the code is
        // translated once here.
        const std::optional<PanelKeyPress::Key> key = PanelKeyCodes::key(combo.keyCode);
        const std::optional<PanelCommand> command = panelCommand(id);
        if (key && command)
            chords.push_back({*key, panelModifiers(combo.modifiers), *command});
    }
    return chords;
}

std::vector<PanelKeyMap::Build::Chord> PanelKeyMap::Build::tableChords(const PanelShortcutTable& table)
{
    std::vector<Chord> chords;
    for (const PanelShortcut& shortcut : table)
        for (const PanelShortcutKey& key : shortcut.keys)
            if (key.kind == PanelShortcutKey::Kind::chord && key.command)
                chords.push_back({key.key, key.modifiers, *key.command});
    return chords;
}

std::vector<PanelKeyPress::Key> PanelKeyMap::Build::keysRead(const std::vector<Chord>& fixed)
{
    std::vector<PanelKeyPress::Key> all;
    for (const KeyCase special :
         {KeyCase::returnKey, KeyCase::tab, KeyCase::escape, KeyCase::backspace, KeyCase::forwardDelete, KeyCase::space, KeyCase::up,
          KeyCase::down, KeyCase::left, KeyCase::right, KeyCase::pageUp, KeyCase::pageDown, KeyCase::home, KeyCase::end})
        all.emplace_back(special);
    // Counting to 10 and taking the remainder puts 0 after 9, as on the keyboard's top row.
    for (int digit = 1; digit <= 10; ++digit)
        all.push_back(PanelKeyPress::Key::digitKey(digit % 10));
    for (const Chord& chord : fixed) {
        // Special keys and digits are listed already. A character used with several modifier sets
        // is added once.
        if (chord.key.keyCase == KeyCase::character && std::ranges::find(all, chord.key) == all.end())
            all.push_back(chord.key);
    }
    return all;
}

// One build of the defaults serves every default key map.
PanelKeyMap::PanelKeyMap()
    : build_([] {
          // This must name its arguments: a default-constructed map here would enter the same
          // initialiser again while it is still running.
          static const PanelKeyMap defaults(defaultCommandBindings(), QuickPasteModifier::command);
          return defaults.build_;
      }())
{
}

PanelKeyMap::PanelKeyMap(CommandBindings bindings, QuickPasteModifier quickPasteModifier,
                         std::shared_ptr<const PanelShortcutTable> shortcuts)
    : build_(std::make_shared<const Build>(
        Build{.bindings = std::move(bindings), .quickPasteModifier = quickPasteModifier, .shortcuts = std::move(shortcuts)}))
{
}

PanelKeyMap PanelKeyMap::fromPreferences(const Preferences& preferences)
{
    // The panel, Settings and onboarding read the user's one key map; the last build serves them
    // all until the bindings or the modifier change.
    static std::mutex mutex;
    static std::shared_ptr<const Build> last;
    CommandBindings bindings = preferences.commandBindings.get();
    const QuickPasteModifier modifier = preferences.quickPasteModifier.get();
    const PanelShortcutTable* table = PanelShortcuts::builtIn().get();
    {
        const std::scoped_lock lock(mutex);
        // A hit copies only the shared pointer. The returned map keeps its build alive even after
        // `last` moves on to a newer one.
        if (last && last->isMadeOf(bindings, modifier, table))
            return PanelKeyMap(last);
    }
    // Built outside the lock, so other callers do not wait for it. Two threads may both miss and
    // both build; each gets a complete map, and the later one stays in `last`.
    PanelKeyMap made(std::move(bindings), modifier);
    const std::scoped_lock lock(mutex);
    last = made.build_;
    return made;
}

const CommandBindings& PanelKeyMap::bindings() const
{
    return build_->bindings;
}

QuickPasteModifier PanelKeyMap::quickPasteModifier() const
{
    return build_->quickPasteModifier;
}

const PanelShortcutTable& PanelKeyMap::shortcuts() const
{
    return *build_->shortcuts;
}

const std::vector<PanelKeyPress::Key>& PanelKeyMap::builtInKeys() const
{
    return build_->keys;
}

bool PanelKeyMap::operator==(const PanelKeyMap& other) const
{
    // Sharing a build settles it at once. Otherwise comparing the inputs is enough, because the
    // chord lists follow from them.
    return build_ == other.build_ || build_->isMadeOf(other.bindings(), other.quickPasteModifier(), other.build_->shortcuts.get());
}

std::optional<PanelCommand> PanelKeyMap::command(const PanelKeyPress& press, Context context) const
{
    // Runs before the bindings, so a command bound to Ctrl+V is not reached from here.
    if (isLeftToQueryField(press, context))
        return std::nullopt;
    // Plain Backspace is decided here either way, ahead of bindings and table: with text in the
    // query it yields no command, and on an empty one it removes the last chip. `builtInCommand`
    // called directly skips this rule and the guard above.
    if (press.key.keyCase == KeyCase::backspace && press.modifiers == noModifiers)
        return context.isQueryEmpty ? std::optional<PanelCommand>(C::removeLastChip) : std::nullopt;
    if (std::optional<PanelCommand> bound = Build::commandOf(build_->bound, press))
        return bound;
    return builtInCommand(press, context);
}

std::optional<PanelCommand> PanelKeyMap::builtInCommand(const PanelKeyPress& press, Context context) const
{
    // A table chord hides the computed command for the same key and modifiers. One for Ctrl+Up,
    // for instance, would replace the move to the first item.
    if (std::optional<PanelCommand> fixed = Build::commandOf(build_->fixed, press))
        return fixed;
    switch (press.key.keyCase) {
    case KeyCase::digit:
        return digitCommand(press.key.digit, press.modifiers, panelModifiers(build_->quickPasteModifier));
    case KeyCase::up:
    case KeyCase::down:
        return verticalCommand(press.key.keyCase == KeyCase::down, press.modifiers);
    case KeyCase::left:
    case KeyCase::right:
        return horizontalCommand(press.key.keyCase == KeyCase::right, press.modifiers, context);
    // Any other key has a command only through a binding or a table chord.
    default:
        return std::nullopt;
    }
}

} // namespace tavlo
