// Control chords on this desktop: read from Ctrl where the panel leaves Ctrl with that key free,
// from Super where it does not, following the quick-paste setting and the user's bindings, with
// keycaps that spell what is read.
#include "TavloPanelUI/Keys/PanelKeyChords.h"

#include "TavloPanelUI/PanelKeyPresses.h"

#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSettings/Preferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavlo {
namespace {

using namespace tavlo::testing;
using C = PanelCommand::Case;

constexpr std::uint16_t f6 = 97;

PanelKeyPress functionKey6(Mods modifiers)
{
    // pressed takes just a key and modifiers, so the code that marks F6 is set on the finished
    // press.
    PanelKeyPress press = pressed(Key::characterKey(""), modifiers);
    press.keyCode = f6;
    return press;
}

// The press goes through the chord reader before the map, so a case checks the two together:
// Ctrl+N is first read as the control chord the map knows and only then becomes a move. The result
// is empty when no command answers.
std::optional<PanelCommand> resolve(const PanelKeyMap& map, const PanelKeyPress& press)
{
    return map.command(PanelKeyChords(map).read(press), PanelKeyMap::Context{});
}

struct ChordCase {
    const char* name;
    PanelKeyPress press;
    std::optional<PanelCommand> expected;
};

void expectResolved(const PanelKeyMap& map, const std::vector<ChordCase>& cases)
{
    for (const ChordCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(resolve(map, testCase.press), testCase.expected);
    }
}

// A control chord is read from Ctrl only while no command holds Ctrl with that key. Ctrl+N is free
// and moves to the next clip; Ctrl+P, Ctrl+K and Ctrl+Enter belong to pin, actions and search
// everywhere, so their control chords are read from Super. Both presses of such a pair are listed,
// since a changed default binding would alter both.
TEST(PanelKeyChordsTest, DefaultBindingsWithQuickPasteOnCtrl)
{
    const auto next = PanelCommand::move(FocusMove::next());
    const auto previous = PanelCommand::move(FocusMove::previous());
    expectResolved(PanelKeyMap{},
                   {
                       // The region steps are the view layer's, after the panel's keys.
                       {"Ctrl+Tab is left to the region steps", pressed(Key(KeyCase::tab), ctrlKey), std::nullopt},
                       {"Ctrl+Shift+Tab too", pressed(Key(KeyCase::tab), ctrlKey | shiftKey), std::nullopt},
                       {"F6 too", functionKey6(noModifier), std::nullopt},
                       {"Shift+F6 too", functionKey6(shiftKey), std::nullopt},
                       {"Ctrl+Alt+F6 is nothing", functionKey6(ctrlKey | altKey), std::nullopt},
                       {"Ctrl+N", pressed(Key::characterKey("n"), ctrlKey), next},
                       {"Ctrl+J", pressed(Key::characterKey("j"), ctrlKey), next},
                       {"Ctrl+P pins", pressed(Key::characterKey("p"), ctrlKey), PanelCommand(C::pin)},
                       {"Super+P", pressed(Key::characterKey("p"), superKey), previous},
                       {"Ctrl+K opens the actions", pressed(Key::characterKey("k"), ctrlKey), PanelCommand(C::actions)},
                       {"Super+K", pressed(Key::characterKey("k"), superKey), previous},
                       {"Ctrl+Enter searches everywhere", pressed(Key(KeyCase::returnKey), ctrlKey), PanelCommand(C::searchEverywhere)},
                       {"Super+Enter", pressed(Key(KeyCase::returnKey), superKey), PanelCommand(C::pasteOriginalLink)},
                       {"Super+Ctrl+2", pressed(Key::digitKey(2), superKey | ctrlKey), PanelCommand::selectScope(2)},
                       {"Super+Ctrl+Up", pressed(Key(KeyCase::up), superKey | ctrlKey), PanelCommand(C::larger)},
                       {"Super+Ctrl+Down", pressed(Key(KeyCase::down), superKey | ctrlKey), PanelCommand(C::smaller)},
                       {"Ctrl+1", pressed(Key::digitKey(1), ctrlKey), PanelCommand::pasteAt(1)},
                       {"Ctrl+0", pressed(Key::digitKey(0), ctrlKey), PanelCommand(C::pasteCode)},
                       {"Ctrl+Alt+1", pressed(Key::digitKey(1), ctrlKey | altKey), PanelCommand::pastePlainAt(1)},
                       {"Ctrl+A stays the field's", pressed(Key::characterKey("a"), ctrlKey), PanelCommand(C::selectAll)},
                       {"Ctrl+H has no use either way", pressed(Key::characterKey("h"), ctrlKey), std::nullopt},
                   });
}

TEST(PanelKeyChordsTest, QuickPasteOnSuperLeavesCtrlDigitsToTheOverlays)
{
    // The control setting means Super on this desktop, so pasting by position goes to Super+1, and
    // Ctrl+1 has to resolve to nothing for the overlays to get it.
    const PanelKeyMap map(defaultCommandBindings(), QuickPasteModifier::control);
    expectResolved(map,
                   {
                       {"Super+1", pressed(Key::digitKey(1), superKey), PanelCommand::pasteAt(1)},
                       {"Ctrl+1 is the overlays'", pressed(Key::digitKey(1), ctrlKey), std::nullopt},
                       {"Ctrl+0", pressed(Key::digitKey(0), ctrlKey), PanelCommand(C::pasteCode)},
                       {"Ctrl+Alt+1", pressed(Key::digitKey(1), ctrlKey | altKey), PanelCommand::pastePlainAt(1)},
                       {"Super+Ctrl+3 still selects a scope", pressed(Key::digitKey(3), superKey | ctrlKey), PanelCommand::selectScope(3)},
                   });
    const PanelKeyChords chords(map);
    // The digits do not move as a block: 1 with Super alone stays on Super, while 0, and 1 with
    // Alt, are spelled with Ctrl, in step with the commands resolved above.
    EXPECT_EQ(chords.keycapText(Key::digitKey(1), superKey), "Super+1");
    EXPECT_EQ(chords.keycapText(Key::digitKey(0), superKey), "Ctrl+0");
    EXPECT_EQ(chords.keycapText(Key::digitKey(1), superKey | altKey), "Ctrl+Alt+1");
}

TEST(PanelKeyChordsTest, RebindingMovesTheControlChords)
{
    Preferences preferences(std::make_shared<InMemoryPreferenceStore>());
    // This is a local copy of the table, so the two changes count only once it is set back, and
    // the map has to be built after that.
    CommandBindings bindings = preferences.commandBindings.get();
    // Pin gives up Ctrl+P, so control-P is now read from Ctrl and moves to the previous clip.
    // Enqueue takes Ctrl+N, as the command modifier is read as Ctrl, and that sends control-N to
    // Super. One binding frees a key and the other claims one, so both directions are covered.
    bindings[CommandID::pin] = KeyCombo{35, KeyCombo::Modifiers::option};
    bindings[CommandID::enqueue] = KeyCombo{45, KeyCombo::Modifiers::command};
    preferences.commandBindings.set(bindings);
    const PanelKeyMap map = PanelKeyMap::fromPreferences(preferences);
    expectResolved(
        map,
        {
            {"Ctrl+P, freed from pin, moves up", pressed(Key::characterKey("p"), ctrlKey), PanelCommand::move(FocusMove::previous())},
            {"Ctrl+N, bound to enqueue, enqueues", pressed(Key::characterKey("n"), ctrlKey), PanelCommand(C::enqueue)},
            {"Super+N moves down", pressed(Key::characterKey("n"), superKey), PanelCommand::move(FocusMove::next())},
        });
    const PanelKeyChords chords(map);
    EXPECT_EQ(chords.keycapText(Key::characterKey("p"), superKey), "Ctrl+P");
    EXPECT_EQ(chords.keycapText(Key::characterKey("n"), superKey), "Super+N");
}

TEST(PanelKeyChordsTest, KeycapsSpellTheChordThatIsRead)
{
    const PanelKeyChords chords{PanelKeyMap{}};
    struct Cap {
        Key key;
        // The modifiers as the key map knows them, not as they are pressed: Super stands for
        // control, which is why n with superKey is spelled Ctrl+N.
        Mods design;
        const char* text;
    };
    // Super and Ctrl together keep both names, and a chord already on Ctrl stays there, so k with
    // ctrlKey is Ctrl+K. Control-P and control-Enter are spelled with Super because pin and search
    // everywhere hold their Ctrl chords. The last cap ends in two plus signs, the separator and
    // the key itself.
    const std::vector<Cap> caps{
        {Key::characterKey("n"), superKey, "Ctrl+N"},
        {Key::characterKey("p"), superKey, "Super+P"},
        {Key(KeyCase::returnKey), superKey, "Super+Enter"},
        {Key(KeyCase::tab), superKey, "Ctrl+Tab"},
        {Key(KeyCase::tab), superKey | shiftKey, "Ctrl+Shift+Tab"},
        {Key::digitKey(4), superKey | ctrlKey, "Super+Ctrl+4"},
        {Key(KeyCase::up), superKey | ctrlKey, "Super+Ctrl+↑"},
        {Key::characterKey("k"), ctrlKey, "Ctrl+K"},
        {Key::characterKey("+"), ctrlKey, "Ctrl++"},
    };
    for (const Cap& cap : caps)
        EXPECT_EQ(chords.keycapText(cap.key, cap.design), cap.text);
}

} // namespace
} // namespace tavlo
