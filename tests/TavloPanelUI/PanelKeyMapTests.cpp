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

// The design's names, as the built-in map's table spells its chords.
constexpr Mods none = noModifier;
constexpr Mods cmd = ctrlKey;
constexpr Mods opt = altKey;
constexpr Mods ctrl = superKey;
constexpr Mods shift = shiftKey;
constexpr Mods every = Mods::fromRaw(15);

Key ch(const char* character)
{
    return Key::characterKey(character);
}

constexpr PanelKeyMap::Context palette{};
constexpr PanelKeyMap::Context shelf{.isShelf = true};
constexpr PanelKeyMap::Context rtlShelf{.isShelf = true, .isRightToLeft = true};

struct Row {
    Key key;
    Mods modifiers;
    PanelKeyMap::Context context;
    std::optional<PanelCommand> expected;
};

TEST(PanelKeyMapTest, EveryBuiltInChordAndNothingWithEveryModifierHeld)
{
    using FM = FocusMove;
    using VD = PanelCommand::VisualDirection;
    constexpr auto ltr = ui::LayoutDirection::leftToRight;
    constexpr auto rtl = ui::LayoutDirection::rightToLeft;
    const std::vector<Row> rows{
        {Key::digitKey(3), cmd, palette, PanelCommand::pasteAt(3)},
        {Key::digitKey(0), cmd, palette, PanelCommand(C::pasteCode)},
        {Key::digitKey(9), cmd | opt, palette, PanelCommand::pastePlainAt(9)},
        {Key::digitKey(2), ctrl | cmd, palette, PanelCommand::selectScope(2)},
        {Key(KeyCase::returnKey), cmd, palette, PanelCommand(C::searchEverywhere)},
        {Key(KeyCase::returnKey), opt, palette, PanelCommand(C::pasteKeepOpen)},
        {Key(KeyCase::returnKey), ctrl, palette, PanelCommand(C::pasteOriginalLink)},
        {Key(KeyCase::tab), shift, palette, PanelCommand::cycleShape(false)},
        // Left to the view layer's region steps.
        {Key(KeyCase::tab), ctrl, palette, std::nullopt},
        {Key(KeyCase::tab), ctrl | shift, palette, std::nullopt},
        {Key(KeyCase::escape), none, palette, PanelCommand(C::peel)},
        {Key(KeyCase::up), none, palette, PanelCommand::move(FM::previous())},
        {Key(KeyCase::up), cmd, palette, PanelCommand::move(FM::first())},
        {Key(KeyCase::up), shift, palette, PanelCommand::extend(FM::previous())},
        {Key(KeyCase::up), opt, palette, PanelCommand::dayOrMove(false)},
        {Key(KeyCase::up), opt | cmd, palette, PanelCommand::moveToEnd(true)},
        {Key(KeyCase::up), ctrl | cmd, palette, PanelCommand(C::larger)},
        {Key(KeyCase::down), none, palette, PanelCommand::move(FM::next())},
        {Key(KeyCase::down), cmd, palette, PanelCommand::move(FM::last())},
        {Key(KeyCase::down), shift, palette, PanelCommand::extend(FM::next())},
        {Key(KeyCase::down), opt, palette, PanelCommand::dayOrMove(true)},
        {Key(KeyCase::down), opt | cmd, palette, PanelCommand::moveToEnd(false)},
        {Key(KeyCase::down), ctrl | cmd, palette, PanelCommand(C::smaller)},
        {Key(KeyCase::left), none, shelf, PanelCommand::moveVisual(VD::left, ltr)},
        {Key(KeyCase::left), none, rtlShelf, PanelCommand::moveVisual(VD::left, rtl)},
        {Key(KeyCase::left), none, palette, std::nullopt},
        {Key(KeyCase::left), cmd, shelf, PanelCommand::move(FM::first())},
        {Key(KeyCase::left), cmd, rtlShelf, PanelCommand::move(FM::last())},
        {Key(KeyCase::left), shift, shelf, PanelCommand::extendVisual(VD::left, ltr)},
        {Key(KeyCase::left), opt, shelf, PanelCommand::dayOrMove(false)},
        {Key(KeyCase::left), opt, rtlShelf, PanelCommand::dayOrMove(true)},
        {Key(KeyCase::left), opt | cmd, palette, PanelCommand::cycleScope(false)},
        {Key(KeyCase::right), none, shelf, PanelCommand::moveVisual(VD::right, ltr)},
        {Key(KeyCase::right), cmd, shelf, PanelCommand::move(FM::last())},
        {Key(KeyCase::right), cmd, rtlShelf, PanelCommand::move(FM::first())},
        {Key(KeyCase::right), shift, shelf, PanelCommand::extendVisual(VD::right, ltr)},
        {Key(KeyCase::right), shift, rtlShelf, PanelCommand::extendVisual(VD::right, rtl)},
        {Key(KeyCase::right), opt, shelf, PanelCommand::dayOrMove(true)},
        {Key(KeyCase::right), opt | cmd, palette, PanelCommand::cycleScope(true)},
        {Key(KeyCase::right), opt | cmd, rtlShelf, PanelCommand::cycleScope(false)},
        {Key(KeyCase::pageUp), none, palette, PanelCommand::page(false)},
        {Key(KeyCase::pageDown), none, palette, PanelCommand::page(true)},
        {Key(KeyCase::home), none, palette, PanelCommand::move(FM::first())},
        {Key(KeyCase::end), none, palette, PanelCommand::move(FM::last())},
        {ch("n"), ctrl, palette, PanelCommand::move(FM::next())},
        {ch("j"), ctrl, palette, PanelCommand::move(FM::next())},
        {ch("p"), ctrl, palette, PanelCommand::move(FM::previous())},
        {ch("k"), ctrl, palette, PanelCommand::move(FM::previous())},
        {ch("f"), cmd, palette, PanelCommand(C::selectQuery)},
        {ch("f"), shift | cmd, palette, PanelCommand(C::toggleFilterTray)},
        {ch("s"), cmd, palette, PanelCommand(C::saveSmartPinboard)},
        {ch("s"), shift | cmd, palette, PanelCommand(C::saveAsSnippet)},
        {ch("g"), cmd, palette, PanelCommand(C::showInHistory)},
        {ch("t"), cmd, palette, PanelCommand(C::transforms)},
        {ch("t"), shift | cmd, palette, PanelCommand(C::tags)},
        {ch("n"), opt | cmd, palette, PanelCommand(C::note)},
        {ch("n"), shift | cmd, palette, PanelCommand(C::newSnippet)},
        {ch("i"), cmd, palette, PanelCommand(C::info)},
        {ch("b"), shift | cmd, palette, PanelCommand(C::removeFromPinboard)},
        {ch("b"), opt | cmd, palette, PanelCommand(C::newPinboard)},
        {ch("z"), cmd, palette, PanelCommand(C::undo)},
        {ch("z"), shift | cmd, palette, PanelCommand(C::redo)},
        {ch("m"), cmd, palette, PanelCommand(C::mark)},
        {ch("a"), cmd, palette, PanelCommand(C::selectAll)},
        {ch("w"), cmd, palette, PanelCommand(C::close)},
        {ch("."), cmd, palette, PanelCommand(C::close)},
        {ch("p"), shift | cmd, palette, PanelCommand(C::togglePause)},
        {ch("p"), opt | cmd, palette, PanelCommand(C::togglePreviewPane)},
        {ch("\\"), cmd, palette, PanelCommand(C::togglePreviewPane)},
        {ch("l"), cmd, palette, PanelCommand(C::keepOpen)},
        {ch("l"), opt | cmd, palette, PanelCommand(C::switchLayout)},
        {ch("/"), cmd, palette, PanelCommand(C::shortcutSheet)},
        {ch("k"), shift | cmd, palette, PanelCommand(C::shortcutSheet)},
        {ch("+"), cmd, palette, PanelCommand(C::larger)},
        {ch("+"), shift | cmd, palette, PanelCommand(C::larger)},
        {ch("="), cmd, palette, PanelCommand(C::larger)},
        {ch("-"), cmd, palette, PanelCommand(C::smaller)},
        {ch(","), cmd, palette, PanelCommand(C::settings)},
        {ch("q"), cmd, palette, PanelCommand(C::quit)},
        // The default bindings complete the map.
        {Key(KeyCase::returnKey), none, palette, PanelCommand(C::paste)},
        {Key(KeyCase::returnKey), shift, palette, PanelCommand(C::pastePlain)},
        {Key(KeyCase::tab), none, palette, PanelCommand::cycleShape(true)},
        {ch("k"), cmd, palette, PanelCommand(C::actions)},
        {ch("]"), cmd, palette, PanelCommand::cycleScope(true)},
        {ch("["), cmd, palette, PanelCommand::cycleScope(false)},
        {ch("y"), cmd, palette, PanelCommand(C::preview)},
        {ch("o"), cmd, palette, PanelCommand(C::open)},
        // Keys that edit the query have no built-in command.
        {Key(KeyCase::space), none, palette, std::nullopt},
        {Key(KeyCase::forwardDelete), none, palette, std::nullopt},
        {ch("e"), none, palette, std::nullopt},
    };
    const PanelKeyMap map;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "key " << static_cast<int>(row.key.keyCase) << " '" << row.key.character << "' "
                                          << row.key.digit << " modifiers " << int(row.modifiers.raw()));
        EXPECT_EQ(map.command(pressed(row.key, row.modifiers), row.context), row.expected);
        EXPECT_EQ(map.command(pressed(row.key, every), row.context), std::nullopt);
    }
}

struct EdgeCase {
    const char* name;
    PanelKeyPress press;
    PanelKeyMap::Context context;
    std::optional<PanelCommand> expected;
    CommandBindings extraBindings{};
    QuickPasteModifier quick = QuickPasteModifier::command;
};

TEST(PanelKeyMapTest, GuardRulesBindingsAndQuickPaste)
{
    const PanelKeyMap::Context typed{.isQueryEmpty = false};
    const PanelKeyMap::Context selected{.isQueryEmpty = false, .hasQueryTextSelection = true};
    const KeyCombo commandV{9, KeyCombo::Modifiers::command};
    const KeyCombo commandM{46, KeyCombo::Modifiers::command};
    const KeyCombo f5{96, KeyCombo::Modifiers::command};
    PanelKeyPress keypadOne = pressed(ch("1"), cmd);
    keypadOne.keyCode = 83;
    PanelKeyPress f5Press = pressed(ch(""), cmd);
    f5Press.keyCode = 96;
    const std::vector<EdgeCase> cases{
        {"a binding cannot take Ctrl+V from the field", pressed(ch("v"), cmd), palette, std::nullopt, {{CommandID::paste, commandV}}},
        {"Ctrl+X stays the field's", pressed(ch("x"), cmd), palette, std::nullopt},
        {"Ctrl+C copies the query's selection", pressed(ch("c"), cmd), selected, std::nullopt},
        {"Ctrl+C without a selection copies the clip", pressed(ch("c"), cmd), typed, PanelCommand(C::copy)},
        {"Alt+Backspace deletes a word", pressed(Key(KeyCase::backspace), opt), palette, std::nullopt},
        {"Backspace in an empty query removes a chip", pressed(Key(KeyCase::backspace), none), palette, PanelCommand(C::removeLastChip)},
        {"Backspace in typed text is the field's", pressed(Key(KeyCase::backspace), none), typed, std::nullopt},
        {"Ctrl+Backspace in typed text is the field's", pressed(Key(KeyCase::backspace), cmd), typed, std::nullopt},
        {"Ctrl+Backspace in an empty query deletes", pressed(Key(KeyCase::backspace), cmd), palette, PanelCommand(C::delete_)},
        {"quick control: Super+3", pressed(Key::digitKey(3), ctrl), palette, PanelCommand::pasteAt(3), {}, QuickPasteModifier::control},
        {"quick control: Ctrl+3 gives nothing", pressed(Key::digitKey(3), cmd), palette, std::nullopt, {}, QuickPasteModifier::control},
        {"quick control: Super+Alt+3",
         pressed(Key::digitKey(3), ctrl | opt),
         palette,
         PanelCommand::pastePlainAt(3),
         {},
         QuickPasteModifier::control},
        {"quick control: Super+Ctrl+3 still selects a scope",
         pressed(Key::digitKey(3), ctrl | cmd),
         palette,
         PanelCommand::selectScope(3),
         {},
         QuickPasteModifier::control},
        {"quick control: Super+0", pressed(Key::digitKey(0), ctrl), palette, PanelCommand(C::pasteCode), {}, QuickPasteModifier::control},
        {"Ctrl+Alt+0 gives nothing", pressed(Key::digitKey(0), cmd | opt), palette, std::nullopt},
        {"keypad 1 with Ctrl is a character", keypadOne, palette, std::nullopt},
        {"a binding over a built-in chord wins", pressed(ch("m"), cmd), palette, PanelCommand(C::merge), {{CommandID::merge, commandM}}},
        {"bindings sort by name: copy before paste",
         pressed(ch("v"), opt),
         palette,
         PanelCommand(C::copy),
         {{CommandID::paste, {9, KeyCombo::Modifiers::option}}, {CommandID::copy, {9, KeyCombo::Modifiers::option}}}},
        {"bindings sort by name: delete before edit",
         pressed(ch("d"), opt),
         palette,
         PanelCommand(C::delete_),
         {{CommandID::edit, {2, KeyCombo::Modifiers::option}}, {CommandID::delete_, {2, KeyCombo::Modifiers::option}}}},
        {"a split binding falls through to the map", pressed(ch("m"), cmd), palette, PanelCommand(C::mark), {{CommandID::split, commandM}}},
        {"paste moved to F5: Return gives nothing",
         pressed(Key(KeyCase::returnKey), none),
         palette,
         std::nullopt,
         {{CommandID::paste, f5}}},
        {"a binding on a function key never matches", f5Press, palette, std::nullopt, {{CommandID::paste, f5}}},
        {"the binding's modifiers must match exactly", pressed(ch("k"), cmd | shift), palette, PanelCommand(C::shortcutSheet)},
    };
    for (const EdgeCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PanelKeyMap map;
        for (const auto& [id, combo] : testCase.extraBindings)
            map.bindings[id] = combo;
        map.quickPasteModifier = testCase.quick;
        EXPECT_EQ(map.command(testCase.press, testCase.context), testCase.expected);
    }
}

TEST(PanelKeyMapTest, KeyCodesAndTheQuickPasteModifier)
{
    EXPECT_EQ(PanelKeyCodes::key(76), Key(KeyCase::returnKey));
    EXPECT_EQ(PanelKeyCodes::key(29), Key::digitKey(0));
    EXPECT_EQ(PanelKeyCodes::key(50), ch("`"));
    EXPECT_EQ(PanelKeyCodes::key(96), std::nullopt);
    EXPECT_EQ(panelModifiers(KeyCombo::Modifiers(0x100 | 0x200 | 0x800 | 0x1000 | 0x10000)), every);
    EXPECT_EQ(panelModifiers(QuickPasteModifier::command), cmd);
    EXPECT_EQ(panelModifiers(QuickPasteModifier::control), ctrl);
    EXPECT_EQ(symbol(QuickPasteModifier::command), "Ctrl");
    EXPECT_EQ(symbol(QuickPasteModifier::control), "Super");
    EXPECT_NE(PanelCommand::cycleScope(true), PanelCommand::cycleScope(false));
    EXPECT_NE(PanelCommand::pasteAt(1), PanelCommand::pasteAt(2));
}

} // namespace
} // namespace tavlo
