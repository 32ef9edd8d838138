/*
 * Feeds hand-written key combinations through KeyComboText and compares the text exactly. The
 * first test covers whole combinations, modifier words followed by the key's name. The second
 * passes modifier sets alone, including bits that belong to no modifier.
 */
#include "TavloAppCore/KeyComboText.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Modifiers = KeyCombo::Modifiers;

TEST(KeyComboText, SpellsCombinationsTheDesktopWay)
{
    struct Case {
        KeyCombo combo;
        std::string text;
    };
    // Each row is a key code with its modifiers. The words follow the desktop, not the enumerator
    // names: command gives Ctrl, option gives Alt and control gives Super, so code 9 with command
    // and option reads "Ctrl+Alt+V".
    const std::vector<Case> cases{
        {{49, {}}, "Space"},
        {{0, {}}, "A"},
        {{9, {Modifiers::command, Modifiers::shift}}, "Ctrl+Shift+V"},
        {{9, {Modifiers::command, Modifiers::option}}, "Ctrl+Alt+V"},
        // The words keep their order whatever the order of the bits.
        {{8, {Modifiers::command, Modifiers::control}}, "Super+Ctrl+C"},
        {{36, Modifiers::command}, "Ctrl+Enter"},
        {{53, {}}, "Esc"},
        {{76, {}}, "Enter"},
        {{117, {}}, "Delete"},
        {{51, {}}, "Backspace"},
        {{121, Modifiers::shift}, "Shift+Page Down"},
        {{126, Modifiers::option}, "Alt+↑"},
        {{122, {}}, "F1"},
        {{111, {}}, "F12"},
        {{42, {}}, "\\"},
        {{50, Modifiers::control}, "Super+`"},
        // Neither a special nor a character key: the code in decimal.
        {{200, {}}, "#200"},
        {{10, Modifiers::command}, "Ctrl+#10"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(KeyComboText::string(item.combo), item.text);
    }
}

TEST(KeyComboText, ModifierWordsIgnoreBitsOfNoModifier)
{
    // Of these three bits just 4096 yields a word, and it is also part of 0x1b00 below, whose four
    // set bits give all four words.
    EXPECT_EQ(KeyComboText::modifierSymbols(Modifiers(4096 | 1 | 0x10000)), "Super");
    EXPECT_EQ(KeyComboText::modifierSymbols(Modifiers(0x1b00)), "Super+Ctrl+Alt+Shift");
    EXPECT_EQ(KeyComboText::modifierSymbols({}), "");
}

} // namespace
} // namespace tavlo
