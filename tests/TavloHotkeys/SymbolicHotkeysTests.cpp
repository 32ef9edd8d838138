// The system's reserved shortcuts: reading the list of dictionaries and the combinations it
// reserves.
#include "TavloHotkeys/SymbolicHotkeys.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Dictionary = PropertyListValue::Dictionary;
using SymbolicHotkeys::Entry;

Dictionary shortcut(PropertyListValue code, PropertyListValue modifiers)
{
    return {{"kHISymbolicHotKeyCode", std::move(code)}, {"kHISymbolicHotKeyModifiers", std::move(modifiers)}};
}

TEST(SymbolicHotkeysTest, ReadsTheEntriesTheListHolds)
{
    Dictionary disabled = shortcut(5, 256);
    disabled.emplace("kHISymbolicHotKeyEnabled", false);
    Dictionary enabledAsNumber = shortcut(6, 256);
    enabledAsNumber.emplace("kHISymbolicHotKeyEnabled", 1);
    Dictionary enabledNotANumber = shortcut(7, 256);
    enabledNotANumber.emplace("kHISymbolicHotKeyEnabled", "no");
    const std::vector<PropertyListValue> list{
        "not a dictionary", shortcut(1, 256),  Dictionary{{"kHISymbolicHotKeyModifiers", 256}},
        shortcut("9", 256), shortcut(2, 1.9),  disabled,
        enabledAsNumber,    enabledNotANumber, shortcut(std::int64_t{0x1'0000'0003}, 512),
    };
    EXPECT_EQ(SymbolicHotkeys::entries([&] { return list; }),
              (std::vector<Entry>{{1, 256, true}, {2, 1, true}, {5, 256, false}, {6, 256, true}, {7, 256, true}, {3, 512, true}}));
    EXPECT_TRUE(SymbolicHotkeys::entries(SymbolicHotkeys::liveSource()).empty());
}

TEST(SymbolicHotkeysTest, EnabledEntriesWithAKeyReserveTheirMaskedCombination)
{
    using Modifiers = KeyCombo::Modifiers;
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::unordered_set<KeyCombo> reserved;
    };
    const std::vector<Case> cases{
        {"nothing listed", {}, {}},
        {"disabled", {{9, 256, false}}, {}},
        {"no key", {{SymbolicHotkeys::noKey, 256, true}}, {}},
        {"Fn on F5 keeps the key, drops the bit", {{96, 256 | SymbolicHotkeys::functionBit, true}}, {{96, Modifiers::command}}},
        {"Fn on a letter", {{0, 256 | SymbolicHotkeys::functionBit, true}}, {}},
        {"bits outside the four", {{49, 256 | 1024, true}}, {{49, Modifiers::command}}},
        {"equal after masking", {{49, 256, true}, {49, 256 | 1024, true}}, {{49, Modifiers::command}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(SymbolicHotkeys::reservedCombos(testCase.entries), testCase.reserved);
    }
}

} // namespace
} // namespace tavlo
