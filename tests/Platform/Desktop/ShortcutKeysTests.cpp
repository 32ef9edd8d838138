// Where a stored shortcut is pressed on real layouts, and what a press on them is stored as: the
// two directions must meet, or a shortcut recorded on one key fires on another.
#include "Platform/Desktop/ShortcutKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>
#include <string>
#include <utility>

namespace tavlo {
namespace {

using Basis = ShortcutKeys::Basis;

// The design's positions and the evdev codes of the keys used below.
constexpr std::uint32_t positionV = 9;
constexpr std::uint32_t positionK = 40;
constexpr std::uint32_t positionQ = 12;
constexpr std::uint32_t positionY = 16;
constexpr std::uint32_t positionTwo = 19;
constexpr std::uint32_t positionReturn = 36;
constexpr std::uint32_t evdevTwo = 3;
constexpr std::uint32_t evdevA = 30;
constexpr std::uint32_t evdevZ = 44;
constexpr std::uint32_t evdevV = 47;
constexpr std::uint32_t evdevPeriod = 52;
constexpr std::uint32_t evdevReturn = 28;

// Each layout is compiled once and kept for the whole run. The returned reference stays valid
// while other layouts are added, because a std::map does not move its elements.
const XkbKeymap& layoutKeymap(const std::string& layout, const std::string& variant = "")
{
    static std::map<std::pair<std::string, std::string>, XkbKeymap> compiled;
    const auto key = std::make_pair(layout, variant);
    if (!compiled.contains(key)) {
        std::optional<XkbKeymap> keymap = XkbKeymap::fromNames(layout, variant);
        // Throwing makes the test fail with the layout's name, and since nothing has been stored
        // yet, a failed layout leaves no entry behind.
        if (!keymap)
            throw std::runtime_error("xkeyboard-config lacks the layout " + layout);
        compiled.emplace(key, std::move(*keymap));
    }
    return compiled.at(key);
}

TEST(ShortcutKeys, AStoredKeyIsPressedWhereTheLayoutTypesItsSymbol)
{
    // The group counts from zero within the layout list: in "us,ru", group 1 is the Russian one.
    struct Case {
        const char* name;
        const char* layout;
        const char* variant;
        std::uint32_t group;
        std::uint32_t position;
        Basis basis;
        std::vector<ShortcutKeys::Key> keys;
    };
    // The flag of each key says whether Shift is needed to type the symbol. On AZERTY evdev key 3
    // types é alone and 2 with Shift, so the position of 2 yields {3, true} and then {3, false}.
    // The basis is symbol when some group of the keymap types it, even one not in effect, and
    // position when none does.
    const Case cases[] = {
        {"V on the US layout", "us", "", 0, positionV, Basis::symbol, {{evdevV, false}}},
        {"V on Dvorak, where QWERTY has the full stop", "us", "dvorak", 0, positionV, Basis::symbol, {{evdevPeriod, false}}},
        {"Q on AZERTY, where QWERTY has A", "fr", "", 0, positionQ, Basis::symbol, {{evdevA, false}}},
        {"Y on German, where QWERTY has Z", "de", "", 0, positionY, Basis::symbol, {{evdevZ, false}}},
        {"2 on AZERTY: Shift with the é key, and the é key of its place",
         "fr",
         "",
         0,
         positionTwo,
         Basis::symbol,
         {{evdevTwo, true}, {evdevTwo, false}}},
        {"V of the US group while the Russian one is in effect", "us,ru", "", 1, positionV, Basis::symbol, {{evdevV, false}}},
        {"V on a Russian layout alone, which types no V", "ru", "", 0, positionV, Basis::position, {{evdevV, false}}},
        {"Enter, the same key everywhere", "us", "dvorak", 0, positionReturn, Basis::fixed, {{evdevReturn, false}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::optional<ShortcutKeys::Placement> placement =
            ShortcutKeys::place(testCase.position, layoutKeymap(testCase.layout, testCase.variant), testCase.group);
        ASSERT_TRUE(placement);
        EXPECT_EQ(placement->basis, testCase.basis);
        // Vectors compare in order, so for the AZERTY 2 the key with Shift must come before the
        // one without.
        EXPECT_EQ(placement->keys, testCase.keys);
    }
    EXPECT_EQ(ShortcutKeys::place(0x34, layoutKeymap("us"), 0), std::nullopt) << "a position no Linux key stands at";
}

TEST(ShortcutKeys, APressIsStoredAsTheSymbolItTypedAndPlacedBackOnTheSameKey)
{
    struct Case {
        const char* name;
        const char* layout;
        const char* variant;
        std::uint32_t evdevCode;
        bool shiftHeld;
        ShortcutKeys::StoredKey stored;
    };
    // The flag of the stored key tells whether Shift was used up in typing the symbol. Shift with
    // evdev key 3 types 2 on AZERTY, so it is stored as {19, true}; on the US layout the same
    // press types @, so Shift stays part of the shortcut and {19, false} is stored.
    const Case cases[] = {
        {"Dvorak's K, on QWERTY's V", "us", "dvorak", evdevV, false, {positionK, false}},
        {"Shift with AZERTY's é types 2: the layout's Shift", "fr", "", evdevTwo, true, {positionTwo, true}},
        {"AZERTY's é, a symbol the US layout lacks, keeps its place", "fr", "", evdevTwo, false, {positionTwo, false}},
        {"Shift with the US 2 types @: the shortcut's Shift", "us", "", evdevTwo, true, {positionTwo, false}},
        {"The Russian М keeps its place", "ru", "", evdevV, false, {positionV, false}},
        {"Enter", "us", "dvorak", evdevReturn, false, {positionReturn, false}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const XkbKeymap& keymap = layoutKeymap(testCase.layout, testCase.variant);
        const std::optional<ShortcutKeys::StoredKey> stored = ShortcutKeys::stored(testCase.evdevCode, testCase.shiftHeld, keymap, 0);
        ASSERT_TRUE(stored);
        EXPECT_EQ(*stored, testCase.stored);
        // Placed again, the stored key lands on the key that was pressed, with the Shift the layout
        // needed.
        const std::optional<ShortcutKeys::Placement> placement = ShortcutKeys::place(stored->virtualKeyCode, keymap, 0);
        ASSERT_TRUE(placement);
        // The pressed key may stand anywhere in the list, not just first: é on AZERTY is stored as
        // {19, false}, and placing 19 again gives {3, true} before the {3, false} looked for here.
        // Comparing dropsShift as well makes sure that the right one of the two is found.
        EXPECT_NE(std::ranges::find(placement->keys, ShortcutKeys::Key{testCase.evdevCode, stored->dropsShift}), placement->keys.end());
    }
}

} // namespace
} // namespace tavlo
