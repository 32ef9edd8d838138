// The table of the panel's fixed shortcuts, in the shortcut sheet's order.
#include "TavloPanelUI/Keys/PanelShortcuts.h"

#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <utility>

// Named apart from the module's other sources, which share a translation unit with this one.
namespace tavlo::PanelShortcuts {

namespace {

using Mods = PanelKeyPress::Modifiers;
using Key = PanelKeyPress::Key;
using KeyCase = Key::Case;
using Kind = PanelShortcutKey::Kind;
using C = PanelCommand::Case;

// No modifier held; also the default of `byBinding`, `later` and `earlier`, so plain keys need not
// spell it out.
constexpr Mods none{};
constexpr Mods ctrl = Mods::ctrl;
constexpr Mods alt = Mods::alt;
constexpr Mods super = Mods::super;
constexpr Mods shift = Mods::shift;

// A chord the key map reads as `command`.
PanelShortcutKey chord(Key key, Mods modifiers, PanelCommand command)
{
    // The entry carries its command itself, so the row needs no command ID for it: Ctrl+F holds
    // `selectQuery` and its row's ID list is empty.
    return {.kind = Kind::chord, .key = std::move(key), .modifiers = modifiers, .command = std::move(command)};
}
// String literals arrive here, while a `Key::Case` such as `escape` picks the overload above
// through Key's implicit constructor.
PanelShortcutKey chord(std::string_view character, Mods modifiers, PanelCommand command)
{
    return chord(Key::characterKey(character), modifiers, std::move(command));
}
// The default of a rebindable command, which the user's binding stands in for.
PanelShortcutKey byBinding(Key key, Mods modifiers = none)
{
    // Leaves `command` at its default: the row's command IDs name it instead, in the order of
    // these entries. In the cmdScope row, `]` goes with `nextFilter` and `[` with
    // `previousFilter`.
    return {.kind = Kind::chord, .key = std::move(key), .modifiers = modifiers};
}
PanelShortcutKey byBinding(std::string_view character, Mods modifiers)
{
    return byBinding(Key::characterKey(character), modifiers);
}
// A chord whose command the layout or the reading direction decides, or that another layer of the
// panel reads (the regions' Super+Tab).
PanelShortcutKey byContext(Key key, Mods modifiers)
{
    // The same data as a default binding; the difference is that no command ID in the row stands
    // for it, as in cmdRegion, whose ID list is empty.
    return byBinding(std::move(key), modifiers);
}
// An alternative the key map reads and the sheet leaves out.
PanelShortcutKey unlisted(PanelShortcutKey key)
{
    // The argument is taken by value, so only the returned entry is marked; it still belongs to
    // its row.
    key.listed = false;
    return key;
}
// The list runs down in the palette and across in the shelf: ↓ and ↑ there, → and ← here.
PanelShortcutKey later(Mods modifiers = none)
{
    // `key` is left unset because only the layout settles which arrow is meant. `forward` carries
    // the direction, so a reader must go by `kind` before looking at `key`.
    return {.kind = Kind::alongList, .modifiers = modifiers, .forward = true};
}
// The mirror of `later`; with `alt` the two make up the cmdDay row.
PanelShortcutKey earlier(Mods modifiers = none)
{
    return {.kind = Kind::alongList, .modifiers = modifiers, .forward = false};
}
// One entry stands for the whole run of digit keys, so `key` names none of them and only their
// shared modifiers are kept.
PanelShortcutKey digits(Mods modifiers)
{
    return {.kind = Kind::digits, .modifiers = modifiers};
}
// A modifier held by itself, with no key. It goes into `stored`, which has the key combo's
// modifier type (`option`, `command`) and not the view layer's (`alt`, `super`), so the two fields
// cannot stand in for each other.
PanelShortcutKey held(KeyCombo::Modifiers modifiers)
{
    return {.kind = Kind::held, .stored = modifiers};
}
// F6 has no case in `Key::Case`, so it needs a kind of its own; like `held`, it keeps its
// modifiers in `stored`.
PanelShortcutKey functionF6(KeyCombo::Modifiers modifiers = {})
{
    return {.kind = Kind::functionF6, .stored = modifiers};
}
// `extra` comes on top of the user's quick-paste modifier, which the entry does not hold: none for
// cmdPasteN, `alt` for cmdPastePlainN.
PanelShortcutKey quickPaste(Mods extra)
{
    return {.kind = Kind::quickPaste, .modifiers = extra};
}
// Neither key nor modifiers are set here; the kind alone tells a reader what to look up.
PanelShortcutKey quickCode()
{
    return {.kind = Kind::quickCode};
}

// A row gives its section, its title, its keys, the command IDs whose bindings stand in for its
// defaults and, if needed, how its keys are joined. The rows of a section follow one another, so a
// new shortcut belongs inside its section's run.
PanelShortcutTable makeTable()
{
    namespace P = PanelUIStrings;
    using Text = PanelShortcut::Text;
    const Text navigation = P::sheetNavigation;
    const Text paste = P::sheetPaste;
    const Text clip = P::sheetClip;
    const Text multi = P::sheetMulti;
    const Text panel = P::sheetPanel;
    // Rows joined in pairs list their visible keys two by two and put unlisted ones last. In
    // cmdSize the pairs are plus and minus, then up and down; an entry slipped in between would
    // shift the pairs after it.
    constexpr PanelShortcut::KeyJoin pairs = PanelShortcut::KeyJoin::pairs;
    // Shared by the letter alternatives to the arrows: Super+N and Super+J both carry `next`,
    // Super+P and Super+K `previous`.
    const PanelCommand next = PanelCommand::move(FocusMove::next());
    const PanelCommand previous = PanelCommand::move(FocusMove::previous());
    // Built ahead of the table because `chord` has no parameter for `drawnAs`.
    PanelShortcutKey smaller = chord("-", ctrl, C::smaller);
    // The key itself stays the ASCII hyphen; only the drawn text is the minus sign, U+2212.
    smaller.drawnAs = "\u2212";
    // A row may mix kinds: cmdShape pairs a rebindable Tab with a fixed Shift+Tab, so its single
    // command ID covers only the first. The last two rows, for `showInHistory` and `quit`, have a
    // null section and title, so code that walks the table must allow for both.
    return PanelShortcutTable{
        {navigation, P::cmdNext, {later(), chord("n", super, next), unlisted(chord("j", super, next))}, {}},
        {navigation, P::cmdPrevious, {earlier(), chord("p", super, previous), unlisted(chord("k", super, previous))}, {}},
        {navigation,
         P::cmdFirstLast,
         {earlier(ctrl), later(ctrl), unlisted(chord(KeyCase::home, none, PanelCommand::move(FocusMove::first()))),
          unlisted(chord(KeyCase::end, none, PanelCommand::move(FocusMove::last())))},
         {},
         pairs},
        {navigation,
         P::cmdPage,
         {chord(KeyCase::pageUp, none, PanelCommand::page(false)), chord(KeyCase::pageDown, none, PanelCommand::page(true))},
         {},
         pairs},
        {navigation, P::cmdDay, {earlier(alt), later(alt)}, {}, pairs},
        {navigation,
         P::cmdScope,
         {byBinding("]", ctrl), byBinding("[", ctrl), byContext(KeyCase::right, ctrl | alt), byContext(KeyCase::left, ctrl | alt)},
         {CommandID::nextFilter, CommandID::previousFilter},
         pairs},
        {navigation, P::cmdJumpScope, {digits(super | ctrl)}, {}},
        {navigation, P::cmdSelectQuery, {chord("f", ctrl, C::selectQuery)}, {}},
        {navigation, P::cmdFilterTray, {chord("f", ctrl | shift, C::toggleFilterTray)}, {}},
        {navigation, P::cmdSearchEverywhere, {chord(KeyCase::returnKey, ctrl, C::searchEverywhere)}, {}},
        {navigation, P::cmdSaveSmart, {chord("s", ctrl, C::saveSmartPinboard)}, {}},
        {paste, P::cmdPaste, {byBinding(KeyCase::returnKey)}, {CommandID::paste}},
        {paste, P::cmdPastePlain, {byBinding(KeyCase::returnKey, shift)}, {CommandID::pastePlain}},
        {paste, P::cmdPasteKeepOpen, {chord(KeyCase::returnKey, alt, C::pasteKeepOpen)}, {}},
        {paste, P::toolsLinkPasteOriginal, {chord(KeyCase::returnKey, super, C::pasteOriginalLink)}, {}},
        {paste, P::cmdCopy, {byBinding("c", ctrl)}, {CommandID::copy}},
        {paste, P::cmdPasteN, {quickPaste(none)}, {}},
        {paste, P::cmdPastePlainN, {quickPaste(alt)}, {}},
        {paste, P::cmdPasteCode, {quickCode()}, {}},
        {paste,
         P::cmdShape,
         {byBinding(KeyCase::tab), chord(KeyCase::tab, shift, PanelCommand::cycleShape(false))},
         {CommandID::cycleShape},
         pairs},
        {paste, P::cmdTransforms, {chord("t", ctrl, C::transforms)}, {}},
        {clip, P::cmdActions, {byBinding("k", ctrl)}, {CommandID::showActions}},
        {clip, P::cmdPreview, {byBinding("y", ctrl)}, {CommandID::quickLook}},
        {clip, P::cmdEdit, {byBinding("e", ctrl)}, {CommandID::edit}},
        {clip, P::cmdRename, {byBinding("r", ctrl)}, {CommandID::rename}},
        {clip, P::cmdNote, {chord("n", ctrl | alt, C::note)}, {}},
        {clip, P::cmdInfo, {chord("i", ctrl, C::info)}, {}},
        {clip, P::cmdOpen, {byBinding("o", ctrl)}, {CommandID::openSource}},
        {clip, P::cmdPin, {byBinding("p", ctrl)}, {CommandID::pin}},
        {clip, P::cmdAddToPinboard, {byBinding("b", ctrl)}, {CommandID::addToPinboard}},
        {clip, P::cmdRemoveFromPinboard, {chord("b", ctrl | shift, C::removeFromPinboard)}, {}},
        {clip, P::cmdNewPinboard, {chord("b", ctrl | alt, C::newPinboard)}, {}},
        {clip, P::cmdTags, {chord("t", ctrl | shift, C::tags)}, {}},
        {clip, P::cmdSaveSnippet, {chord("s", ctrl | shift, C::saveAsSnippet)}, {}},
        {clip, P::cmdQueue, {byBinding("u", ctrl)}, {CommandID::enqueue}},
        {clip, P::cmdMerge, {byBinding("m", ctrl | shift)}, {CommandID::merge}},
        {clip, P::cmdDelete, {byBinding(KeyCase::backspace, ctrl)}, {CommandID::delete_}},
        {clip, P::cmdUndo, {chord("z", ctrl, C::undo), chord("z", ctrl | shift, C::redo)}, {}, pairs},
        {clip, P::cmdReveal, {held(KeyCombo::Modifiers::option)}, {}},
        {multi, P::cmdExtend, {later(shift), earlier(shift)}, {}},
        {multi, P::cmdMark, {chord("m", ctrl, C::mark)}, {}},
        {multi, P::cmdSelectAll, {chord("a", ctrl, C::selectAll)}, {}},
        {panel, P::cmdPeel, {chord(KeyCase::escape, none, C::peel)}, {}},
        {panel, P::cmdClose, {chord("w", ctrl, C::close), chord(".", ctrl, C::close)}, {}},
        {panel, P::cmdNewSnippet, {chord("n", ctrl | shift, C::newSnippet)}, {}},
        {panel, P::cmdPause, {chord("p", ctrl | shift, C::togglePause)}, {}},
        {panel, P::cmdKeepOpen, {chord("l", ctrl, C::keepOpen)}, {}},
        {panel, P::cmdLayout, {chord("l", ctrl | alt, C::switchLayout)}, {}},
        {panel, P::cmdPane, {chord("\\", ctrl, C::togglePreviewPane), chord("p", ctrl | alt, C::togglePreviewPane)}, {}},
        {panel,
         P::cmdSize,
         {chord("+", ctrl, C::larger), smaller, chord(KeyCase::up, super | ctrl, C::larger), chord(KeyCase::down, super | ctrl, C::smaller),
          unlisted(chord("+", ctrl | shift, C::larger)), unlisted(chord("=", ctrl, C::larger))},
         {},
         pairs},
        {panel, P::cmdSettings, {chord(",", ctrl, C::settings)}, {}},
        {panel, P::cmdSheet, {chord("/", ctrl, C::shortcutSheet), chord("k", ctrl | shift, C::shortcutSheet)}, {}},
        {panel,
         P::cmdRegion,
         {byContext(KeyCase::tab, super), byContext(KeyCase::tab, super | shift), functionF6(), functionF6(KeyCombo::Modifiers::shift)},
         {},
         pairs},
        {panel, P::cmdHints, {held(KeyCombo::Modifiers::command)}, {}},
        {nullptr, nullptr, {chord("g", ctrl, C::showInHistory)}, {}},
        {nullptr, nullptr, {chord("q", ctrl, C::quit)}, {}},
    };
}

} // namespace

// Hands out one shared table for the whole run; it is const, so holders can keep the pointer and
// read it without a lock.
const std::shared_ptr<const PanelShortcutTable>& builtIn()
{
    // Made on the first call: the language lets one thread build it while others wait, and later
    // calls only return the reference.
    static const std::shared_ptr<const PanelShortcutTable> table = std::make_shared<const PanelShortcutTable>(makeTable());
    return table;
}

} // namespace tavlo::PanelShortcuts
