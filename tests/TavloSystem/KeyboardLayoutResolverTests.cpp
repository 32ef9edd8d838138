// Keys of real layouts compiled from the installed xkeyboard-config.
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Desktop/XkbKeymap.h"
#include "TavloSystem/KeyboardLayoutResolver.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

KeyboardLayoutSnapshot snapshotOf(const std::string& layout, const std::string& variant = {}, std::string id = {})
{
    const std::optional<XkbKeymap> keymap = XkbKeymap::fromNames(layout, variant);
    EXPECT_TRUE(keymap.has_value()) << layout << " " << variant << " does not compile";
    const std::string text = keymap ? keymap->text() : std::string();
    return {id.empty() ? layout + variant : id, {text.begin(), text.end()}, 0};
}

KeyboardLayoutResolver resolverFor(KeyboardLayoutSnapshot snapshot)
{
    return KeyboardLayoutResolver([snapshot] { return std::optional<KeyboardLayoutSnapshot>(snapshot); });
}

TEST(KeyboardLayoutResolverTest, FindsTheKeyThatTypesVInEachLayout)
{
    struct Case {
        std::string layout;
        std::string variant;
        std::uint32_t keyCode;
    };
    for (const Case& testCase : {Case{"us", "", 9}, Case{"de", "", 9}, Case{"fr", "", 9}, Case{"us", "dvorak", 47}, Case{"tr", "", 9}}) {
        SCOPED_TRACE(testCase.layout + " " + testCase.variant);
        KeyboardLayoutResolver resolver = resolverFor(snapshotOf(testCase.layout, testCase.variant));
        EXPECT_EQ(syncWait(resolver.keyCode("v")), testCase.keyCode);
    }
}

TEST(KeyboardLayoutResolverTest, SearchesPlainAndCommandKeysBeforeShiftedOnes)
{
    KeyboardLayoutResolver us = resolverFor(snapshotOf("us"));
    EXPECT_EQ(syncWait(us.keyCode("8")), 28u);
    EXPECT_EQ(syncWait(us.keyCode("*")), 28u) << "the shifted 8 wins over the keypad's plain *";
    EXPECT_EQ(syncWait(us.keyCode("é")), std::nullopt);
    KeyboardLayoutResolver french = resolverFor(snapshotOf("fr"));
    EXPECT_EQ(syncWait(french.keyCode("e\u0301")), 19u) << "characters compare by canonical equivalence";
}

TEST(KeyboardLayoutResolverTest, ShowsCombinationsWithModifierWordsInTheDesktopsOrderAndKeyLabels)
{
    struct Case {
        std::string layout;
        KeyCombo combo;
        std::string shown;
        std::string variant = {};
    };
    using Modifiers = KeyCombo::Modifiers;
    const std::vector<Case> cases{
        {"us", {36, Modifiers::command}, "Ctrl+Enter"},
        {"us", {49, {}}, "Space"},
        {"us", {53, {}}, "Esc"},
        {"us", {116, Modifiers::option}, "Alt+Page Up"},
        {"us", {123, Modifiers::command}, "Ctrl+←"},
        {"us", {200, Modifiers::shift}, "Shift+#200"},
        {"us", {9, {Modifiers::command, Modifiers::shift}}, "Ctrl+Shift+V"},
        {"us", {9, {Modifiers::option, Modifiers::command}}, "Ctrl+Alt+V"},
        {"us", {0, {Modifiers::shift, Modifiers::option, Modifiers::command, Modifiers::control}}, "Super+Ctrl+Alt+Shift+A"},
        // A key is named by the symbol it stands for, as the key that types it is labelled.
        {"tr", {34, {}}, "İ"}, // the Turkish i key shifts to the dotted capital
        {"us", {9, {Modifiers::option, Modifiers::command}}, "Ctrl+Alt+V", "dvorak"},
        {"fr", {19, Modifiers::command}, "Ctrl+2"}, // typed with Shift and the é key
        // A symbol on no key of the layout: the key at its place, as this layout labels it.
        {"ru", {9, {Modifiers::option, Modifiers::command}}, "Ctrl+Alt+М"},
        {"de", {50, {}}, "^"}, // a dead key shows its accent
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.shown);
        KeyboardLayoutResolver resolver = resolverFor(snapshotOf(testCase.layout, testCase.variant));
        EXPECT_EQ(syncWait(resolver.displayString(testCase.combo)), testCase.shown);
    }
}

// Where a stored combination is pressed: on the key that types its symbol, with the Shift the
// layout needs, or at its place when no key of the layout types it.
TEST(KeyboardLayoutResolverTest, StoredCombinationsArePressedWhereTheLayoutTypesTheirSymbol)
{
    using Modifiers = KeyCombo::Modifiers;
    using Pressed = KeyboardLayoutResolving::PressedCombo;
    struct Case {
        std::string layout;
        std::string variant;
        KeyCombo stored;
        Pressed pressed;
    };
    const Modifiers ctrlAlt{Modifiers::option, Modifiers::command};
    const std::vector<Case> cases{
        {"us", "", {9, ctrlAlt}, {{9, ctrlAlt}}},
        {"us", "dvorak", {9, ctrlAlt}, {{47, ctrlAlt}}},
        {"fr", "", {19, Modifiers::command}, {{19, {Modifiers::command, Modifiers::shift}}}},
        {"ru", "", {9, ctrlAlt}, {{9, ctrlAlt}, true}},
        {"us", "dvorak", {36, Modifiers::command}, {{36, Modifiers::command}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.layout + " " + testCase.variant + " " + std::to_string(testCase.stored.keyCode));
        KeyboardLayoutResolver resolver = resolverFor(snapshotOf(testCase.layout, testCase.variant));
        EXPECT_EQ(syncWait(resolver.pressedCombo(testCase.stored)), testCase.pressed);
    }
}

TEST(KeyboardLayoutResolverTest, ALayoutThatCannotBeBuiltIsNotCached)
{
    KeyboardLayoutSnapshot current{"broken", std::vector<std::uint8_t>(39, 'x'), 0};
    KeyboardLayoutResolver resolver([&current] { return std::optional<KeyboardLayoutSnapshot>(current); });
    EXPECT_EQ(syncWait(resolver.keyCode("v")), std::nullopt);
    EXPECT_EQ(syncWait(resolver.displayString({9, {}})), "#9");

    current.layoutData.assign(400, 'x');
    EXPECT_EQ(syncWait(resolver.keyCode("v")), std::nullopt) << "a keymap that does not compile gives no layout";

    current = snapshotOf("us", "", "broken");
    EXPECT_EQ(syncWait(resolver.keyCode("v")), 9u);
}

TEST(KeyboardLayoutResolverTest, LayoutsAreCachedByNameAndGroup)
{
    KeyboardLayoutSnapshot current = snapshotOf("us", "", "shared");
    KeyboardLayoutResolver resolver([&current] { return std::optional<KeyboardLayoutSnapshot>(current); });
    EXPECT_EQ(syncWait(resolver.keyCode("z")), 6u);

    current = snapshotOf("de", "", "shared");
    EXPECT_EQ(syncWait(resolver.keyCode("z")), 6u) << "same name and group: the cached layout answers";
    current.keyboardType = 1;
    EXPECT_EQ(syncWait(resolver.keyCode("z")), 16u);
}

} // namespace
} // namespace tavlo
