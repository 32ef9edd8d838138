// The panel's key map: every built-in chord, the guard rules that leave editing keys to the query
// field, the user's bindings over the built-in map, and the quick-paste modifier.
#include "TavloPanelUI/Keys/PanelKeyMap.h"

#include "TavloPanelUI/PanelKeyPresses.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using namespace tavlo::testing;
using C = PanelCommand::Case;

// Short names for the tables below.
constexpr Mods none = noModifier;
constexpr Mods ctrl = ctrlKey;
constexpr Mods alt = altKey;
constexpr Mods super = superKey;
constexpr Mods shift = shiftKey;
// 15 is binary 1111, the four modifiers together. The built-in table presses each key once more
// with this set, and the flag conversion in the last test must yield it too.
constexpr Mods every = Mods::fromRaw(15);

// The text need not be one letter: the function key case passes an empty string and is told apart
// by its key code alone.
Key ch(const char* character)
{
    return Key::characterKey(character);
}

// The defaults matter here: not a shelf, left to right, and an empty query. The Backspace cases
// lean on the last one, since Backspace in this context removes a chip, while a context with
// isQueryEmpty set to false leaves the key to the field.
constexpr PanelKeyMap::Context palette{};
constexpr PanelKeyMap::Context shelf{.isShelf = true};
// The mirrored shelf turns the same press round: Ctrl+Left moves to the first clip in the plain
// shelf and to the last one here.
constexpr PanelKeyMap::Context rtlShelf{.isShelf = true, .isRightToLeft = true};

// One press and the map's answer to it. An empty expected value means that the map gives no
// command, so the press is left to the query field or the view layer.
struct Row {
    Key key;
    Mods modifiers;
    PanelKeyMap::Context context;
    std::optional<PanelCommand> expected;
};

// Runs on a default map, so the table covers the built-in chords and the default bindings
// together. A changed chord shows up as a failing row, but a new one goes unnoticed until it gets
// a row of its own.
TEST(PanelKeyMapTest, EveryBuiltInChordAndNothingWithEveryModifierHeld)
{
    using FM = FocusMove;
    using VD = PanelCommand::VisualDirection;
    // Plain and Shift arrows in a shelf are expected as a visual side plus a layout direction, so
    // the direction is written into the row. Ctrl and Alt arrows are expected already turned
    // round: Alt+Left is dayOrMove(false) in the plain shelf and dayOrMove(true) in the mirrored
    // one.
    constexpr auto ltr = ui::LayoutDirection::leftToRight;
    constexpr auto rtl = ui::LayoutDirection::rightToLeft;
    const std::vector<Row> rows{
        {Key::digitKey(3), ctrl, palette, PanelCommand::pasteAt(3)},
        {Key::digitKey(0), ctrl, palette, PanelCommand(C::pasteCode)},
        {Key::digitKey(9), ctrl | alt, palette, PanelCommand::pastePlainAt(9)},
        {Key::digitKey(2), super | ctrl, palette, PanelCommand::selectScope(2)},
        {Key(KeyCase::returnKey), ctrl, palette, PanelCommand(C::searchEverywhere)},
        {Key(KeyCase::returnKey), alt, palette, PanelCommand(C::pasteKeepOpen)},
        {Key(KeyCase::returnKey), super, palette, PanelCommand(C::pasteOriginalLink)},
        {Key(KeyCase::tab), shift, palette, PanelCommand::cycleShape(false)},
        // Left to the view layer's region steps.
        {Key(KeyCase::tab), super, palette, std::nullopt},
        {Key(KeyCase::tab), super | shift, palette, std::nullopt},
        {Key(KeyCase::escape), none, palette, PanelCommand(C::peel)},
        {Key(KeyCase::up), none, palette, PanelCommand::move(FM::previous())},
        {Key(KeyCase::up), ctrl, palette, PanelCommand::move(FM::first())},
        {Key(KeyCase::up), shift, palette, PanelCommand::extend(FM::previous())},
        {Key(KeyCase::up), alt, palette, PanelCommand::dayOrMove(false)},
        {Key(KeyCase::up), alt | ctrl, palette, PanelCommand::moveToEnd(true)},
        {Key(KeyCase::up), super | ctrl, palette, PanelCommand(C::larger)},
        {Key(KeyCase::down), none, palette, PanelCommand::move(FM::next())},
        {Key(KeyCase::down), ctrl, palette, PanelCommand::move(FM::last())},
        {Key(KeyCase::down), shift, palette, PanelCommand::extend(FM::next())},
        {Key(KeyCase::down), alt, palette, PanelCommand::dayOrMove(true)},
        {Key(KeyCase::down), alt | ctrl, palette, PanelCommand::moveToEnd(false)},
        {Key(KeyCase::down), super | ctrl, palette, PanelCommand(C::smaller)},
        {Key(KeyCase::left), none, shelf, PanelCommand::moveVisual(VD::left, ltr)},
        {Key(KeyCase::left), none, rtlShelf, PanelCommand::moveVisual(VD::left, rtl)},
        {Key(KeyCase::left), none, palette, std::nullopt},
        {Key(KeyCase::left), ctrl, shelf, PanelCommand::move(FM::first())},
        {Key(KeyCase::left), ctrl, rtlShelf, PanelCommand::move(FM::last())},
        {Key(KeyCase::left), shift, shelf, PanelCommand::extendVisual(VD::left, ltr)},
        {Key(KeyCase::left), alt, shelf, PanelCommand::dayOrMove(false)},
        {Key(KeyCase::left), alt, rtlShelf, PanelCommand::dayOrMove(true)},
        {Key(KeyCase::left), alt | ctrl, palette, PanelCommand::cycleScope(false)},
        {Key(KeyCase::right), none, shelf, PanelCommand::moveVisual(VD::right, ltr)},
        {Key(KeyCase::right), ctrl, shelf, PanelCommand::move(FM::last())},
        {Key(KeyCase::right), ctrl, rtlShelf, PanelCommand::move(FM::first())},
        {Key(KeyCase::right), shift, shelf, PanelCommand::extendVisual(VD::right, ltr)},
        {Key(KeyCase::right), shift, rtlShelf, PanelCommand::extendVisual(VD::right, rtl)},
        {Key(KeyCase::right), alt, shelf, PanelCommand::dayOrMove(true)},
        {Key(KeyCase::right), alt | ctrl, palette, PanelCommand::cycleScope(true)},
        {Key(KeyCase::right), alt | ctrl, rtlShelf, PanelCommand::cycleScope(false)},
        {Key(KeyCase::pageUp), none, palette, PanelCommand::page(false)},
        {Key(KeyCase::pageDown), none, palette, PanelCommand::page(true)},
        {Key(KeyCase::home), none, palette, PanelCommand::move(FM::first())},
        {Key(KeyCase::end), none, palette, PanelCommand::move(FM::last())},
        {ch("n"), super, palette, PanelCommand::move(FM::next())},
        {ch("j"), super, palette, PanelCommand::move(FM::next())},
        {ch("p"), super, palette, PanelCommand::move(FM::previous())},
        {ch("k"), super, palette, PanelCommand::move(FM::previous())},
        {ch("f"), ctrl, palette, PanelCommand(C::selectQuery)},
        {ch("f"), shift | ctrl, palette, PanelCommand(C::toggleFilterTray)},
        {ch("s"), ctrl, palette, PanelCommand(C::saveSmartPinboard)},
        {ch("s"), shift | ctrl, palette, PanelCommand(C::saveAsSnippet)},
        {ch("g"), ctrl, palette, PanelCommand(C::showInHistory)},
        {ch("t"), ctrl, palette, PanelCommand(C::transforms)},
        {ch("t"), shift | ctrl, palette, PanelCommand(C::tags)},
        {ch("n"), alt | ctrl, palette, PanelCommand(C::note)},
        {ch("n"), shift | ctrl, palette, PanelCommand(C::newSnippet)},
        {ch("i"), ctrl, palette, PanelCommand(C::info)},
        {ch("b"), shift | ctrl, palette, PanelCommand(C::removeFromPinboard)},
        {ch("b"), alt | ctrl, palette, PanelCommand(C::newPinboard)},
        {ch("z"), ctrl, palette, PanelCommand(C::undo)},
        {ch("z"), shift | ctrl, palette, PanelCommand(C::redo)},
        {ch("m"), ctrl, palette, PanelCommand(C::mark)},
        {ch("a"), ctrl, palette, PanelCommand(C::selectAll)},
        {ch("w"), ctrl, palette, PanelCommand(C::close)},
        {ch("."), ctrl, palette, PanelCommand(C::close)},
        {ch("p"), shift | ctrl, palette, PanelCommand(C::togglePause)},
        {ch("p"), alt | ctrl, palette, PanelCommand(C::togglePreviewPane)},
        {ch("\\"), ctrl, palette, PanelCommand(C::togglePreviewPane)},
        {ch("l"), ctrl, palette, PanelCommand(C::keepOpen)},
        {ch("l"), alt | ctrl, palette, PanelCommand(C::switchLayout)},
        {ch("/"), ctrl, palette, PanelCommand(C::shortcutSheet)},
        {ch("k"), shift | ctrl, palette, PanelCommand(C::shortcutSheet)},
        {ch("+"), ctrl, palette, PanelCommand(C::larger)},
        {ch("+"), shift | ctrl, palette, PanelCommand(C::larger)},
        {ch("="), ctrl, palette, PanelCommand(C::larger)},
        {ch("-"), ctrl, palette, PanelCommand(C::smaller)},
        {ch(","), ctrl, palette, PanelCommand(C::settings)},
        {ch("q"), ctrl, palette, PanelCommand(C::quit)},
        // The default bindings complete the map.
        {Key(KeyCase::returnKey), none, palette, PanelCommand(C::paste)},
        {Key(KeyCase::returnKey), shift, palette, PanelCommand(C::pastePlain)},
        {Key(KeyCase::tab), none, palette, PanelCommand::cycleShape(true)},
        {ch("k"), ctrl, palette, PanelCommand(C::actions)},
        {ch("]"), ctrl, palette, PanelCommand::cycleScope(true)},
        {ch("["), ctrl, palette, PanelCommand::cycleScope(false)},
        {ch("y"), ctrl, palette, PanelCommand(C::preview)},
        {ch("o"), ctrl, palette, PanelCommand(C::open)},
        // Keys that edit the query have no built-in command.
        {Key(KeyCase::space), none, palette, std::nullopt},
        {Key(KeyCase::forwardDelete), none, palette, std::nullopt},
        {ch("e"), none, palette, std::nullopt},
    };
    // No bindings and no quick-paste modifier are passed, so the map uses its own defaults: Return
    // pastes, and Ctrl with a digit pastes by position.
    const PanelKeyMap map;
    for (const Row& row : rows) {
        // Names the row on failure, since the two checks below serve the whole table. All three
        // parts of the key are printed because each kind of key is told by another one: the digit
        // for 3, the character for n, the case for Tab.
        SCOPED_TRACE(::testing::Message() << "key " << static_cast<int>(row.key.keyCase) << " '" << row.key.character << "' "
                                          << row.key.digit << " modifiers " << int(row.modifiers.raw()));
        // pressed() takes the key code from the fixed tables, or the unknown code where they have
        // none, so key and code agree in these presses.
        EXPECT_EQ(map.command(pressed(row.key, row.modifiers), row.context), row.expected);
        // Modifiers must match as a whole set. If the map only asked whether Ctrl was down, Ctrl+3
        // would still paste clip 3 with all four held, and this second press would show it.
        EXPECT_EQ(map.command(pressed(row.key, every), row.context), std::nullopt);
    }
}

// The rows fill these members by position, so their order is part of the table: a row that changes
// only the quick-paste modifier has to pass empty braces for the bindings first.
struct EdgeCase {
    const char* name;
    PanelKeyPress press;
    PanelKeyMap::Context context;
    std::optional<PanelCommand> expected;
    CommandBindings extraBindings{};
    QuickPasteModifier quick = QuickPasteModifier::command;
};

// Bindings and the quick-paste modifier are given when a map is built, so each case builds its
// own. The cases pin down an order of precedence: the field's editing keys come first, then the
// bindings, then the built-in chords.
TEST(PanelKeyMapTest, GuardRulesBindingsAndQuickPaste)
{
    // Text in the query but none of it selected: Ctrl+C copies the clip, while Backspace belongs
    // to the field.
    const PanelKeyMap::Context typed{.isQueryEmpty = false};
    // With a selection the same Ctrl+C gives no command, which leaves the field to copy the
    // selected text.
    const PanelKeyMap::Context selected{.isQueryEmpty = false, .hasQueryTextSelection = true};
    // A combo holds a key code instead of a letter, and its command modifier is matched by a Ctrl
    // press, its option modifier by Alt. So 9 with command is Ctrl+V, and 46 with command is
    // Ctrl+M.
    const KeyCombo commandV{9, KeyCombo::Modifiers::command};
    const KeyCombo commandM{46, KeyCombo::Modifiers::command};
    // PanelKeyCodes::key has no key for code 96, as the last test checks. Paste moved to this
    // combo loses Return and gains no working chord in its place.
    const KeyCombo f5{96, KeyCombo::Modifiers::command};
    // The 1 goes in as a character key, not a digit key, and its code is then replaced by hand.
    // The chords that paste by position are written for digit keys, so Ctrl with this press gives
    // nothing.
    PanelKeyPress keypadOne = pressed(ch("1"), ctrl);
    keypadOne.keyCode = 83;
    // The key types nothing, so its text is empty, and only the code set by hand says which key it
    // is.
    PanelKeyPress f5Press = pressed(ch(""), ctrl);
    f5Press.keyCode = 96;
    // Two bindings on one chord are settled by command name, not by the order written: paste comes
    // first in its case, yet copy wins Alt+V. A split binding takes no chord at all, so Ctrl+M
    // still marks. In the last case the default Ctrl+K binding must not catch Ctrl+Shift+K, which
    // opens the shortcut sheet.
    const std::vector<EdgeCase> cases{
        {"a binding cannot take Ctrl+V from the field", pressed(ch("v"), ctrl), palette, std::nullopt, {{CommandID::paste, commandV}}},
        {"Ctrl+X stays the field's", pressed(ch("x"), ctrl), palette, std::nullopt},
        {"Ctrl+C copies the query's selection", pressed(ch("c"), ctrl), selected, std::nullopt},
        {"Ctrl+C without a selection copies the clip", pressed(ch("c"), ctrl), typed, PanelCommand(C::copy)},
        {"Alt+Backspace deletes a word", pressed(Key(KeyCase::backspace), alt), palette, std::nullopt},
        {"Backspace in an empty query removes a chip", pressed(Key(KeyCase::backspace), none), palette, PanelCommand(C::removeLastChip)},
        {"Backspace in typed text is the field's", pressed(Key(KeyCase::backspace), none), typed, std::nullopt},
        {"Ctrl+Backspace in typed text is the field's", pressed(Key(KeyCase::backspace), ctrl), typed, std::nullopt},
        {"Ctrl+Backspace in an empty query deletes", pressed(Key(KeyCase::backspace), ctrl), palette, PanelCommand(C::delete_)},
        {"quick control: Super+3", pressed(Key::digitKey(3), super), palette, PanelCommand::pasteAt(3), {}, QuickPasteModifier::control},
        {"quick control: Ctrl+3 gives nothing", pressed(Key::digitKey(3), ctrl), palette, std::nullopt, {}, QuickPasteModifier::control},
        {"quick control: Super+Alt+3",
         pressed(Key::digitKey(3), super | alt),
         palette,
         PanelCommand::pastePlainAt(3),
         {},
         QuickPasteModifier::control},
        {"quick control: Super+Ctrl+3 still selects a scope",
         pressed(Key::digitKey(3), super | ctrl),
         palette,
         PanelCommand::selectScope(3),
         {},
         QuickPasteModifier::control},
        {"quick control: Super+0", pressed(Key::digitKey(0), super), palette, PanelCommand(C::pasteCode), {}, QuickPasteModifier::control},
        {"Ctrl+Alt+0 gives nothing", pressed(Key::digitKey(0), ctrl | alt), palette, std::nullopt},
        {"keypad 1 with Ctrl is a character", keypadOne, palette, std::nullopt},
        {"a binding over a built-in chord wins", pressed(ch("m"), ctrl), palette, PanelCommand(C::merge), {{CommandID::merge, commandM}}},
        {"bindings sort by name: copy before paste",
         pressed(ch("v"), alt),
         palette,
         PanelCommand(C::copy),
         {{CommandID::paste, {9, KeyCombo::Modifiers::option}}, {CommandID::copy, {9, KeyCombo::Modifiers::option}}}},
        {"bindings sort by name: delete before edit",
         pressed(ch("d"), alt),
         palette,
         PanelCommand(C::delete_),
         {{CommandID::edit, {2, KeyCombo::Modifiers::option}}, {CommandID::delete_, {2, KeyCombo::Modifiers::option}}}},
        {"a split binding falls through to the map",
         pressed(ch("m"), ctrl),
         palette,
         PanelCommand(C::mark),
         {{CommandID::split, commandM}}},
        {"paste moved to F5: Return gives nothing",
         pressed(Key(KeyCase::returnKey), none),
         palette,
         std::nullopt,
         {{CommandID::paste, f5}}},
        {"a binding on a function key never matches", f5Press, palette, std::nullopt, {{CommandID::paste, f5}}},
        {"the binding's modifiers must match exactly", pressed(ch("k"), ctrl | shift), palette, PanelCommand(C::shortcutSheet)},
    };
    for (const EdgeCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Starting from the defaults lets a case state only its changes: Return goes on pasting
        // unless the case itself moves paste.
        CommandBindings bindings = defaultCommandBindings();
        // Assignment replaces a combo that is already there. An insert would keep the default for
        // paste, and Return would still paste in the F5 case.
        for (const auto& [id, combo] : testCase.extraBindings)
            bindings[id] = combo;
        // The bindings are moved from and not read again; the next case takes a new set of
        // defaults.
        const PanelKeyMap map(std::move(bindings), testCase.quick);
        EXPECT_EQ(map.command(testCase.press, testCase.context), testCase.expected);
    }
}

// Checks the conversions beneath the map on their own. The tables above can fail for the same
// reason, but here the wrong code or modifier is named directly.
TEST(PanelKeyMapTest, KeyCodesAndTheQuickPasteModifier)
{
    EXPECT_EQ(PanelKeyCodes::key(76), Key(KeyCase::returnKey));
    // Zero comes back as a digit key, not as the character, which is the form the Ctrl+0 row
    // expects.
    EXPECT_EQ(PanelKeyCodes::key(29), Key::digitKey(0));
    EXPECT_EQ(PanelKeyCodes::key(50), ch("`"));
    // A code without a key gives an empty result, not some default key that a binding could then
    // match.
    EXPECT_EQ(PanelKeyCodes::key(96), std::nullopt);
    // Five flags go in and exactly the four bits of every come out, so nothing beyond the four
    // modifiers may get through the conversion.
    EXPECT_EQ(panelModifiers(KeyCombo::Modifiers(0x100 | 0x200 | 0x800 | 0x1000 | 0x10000)), every);
    // The names do not carry over: command is Ctrl, and control is Super. That is why the quick
    // control cases press Super+3, and why Ctrl+3 gives nothing there.
    EXPECT_EQ(panelModifiers(QuickPasteModifier::command), ctrl);
    EXPECT_EQ(panelModifiers(QuickPasteModifier::control), super);
    EXPECT_EQ(symbol(QuickPasteModifier::command), "Ctrl");
    EXPECT_EQ(symbol(QuickPasteModifier::control), "Super");
    // The tables compare whole commands, so equality has to include the arguments. If it looked at
    // the kind alone, a reversed direction or a wrong position would pass in every row.
    EXPECT_NE(PanelCommand::cycleScope(true), PanelCommand::cycleScope(false));
    EXPECT_NE(PanelCommand::pasteAt(1), PanelCommand::pasteAt(2));
}

} // namespace
} // namespace tavlo
