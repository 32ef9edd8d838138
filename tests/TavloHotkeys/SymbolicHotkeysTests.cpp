// The desktop's reserved shortcuts: the bindings it publishes as entries, and the combinations the
// entries reserve.
#include "TavloHotkeys/SymbolicHotkeys.h"

#include "Platform/Desktop/DesktopKeyBindings.h"
#include "TestSupport/CallCounter.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

using SymbolicHotkeys::Entry;

TEST(SymbolicHotkeysTest, TheDesktopsPublishedBindingsAreItsSwitchedOnEntries)
{
    testing::TemporaryDirectory folder;
    std::ofstream(folder / "kglobalshortcutsrc") << "[kwin]\nWindow Close=Alt+F4,Alt+F4,Close Window\n"
                                                 << "[ksmserver]\nLock Session=Meta+L\\tScreensaver,Meta+L,Lock Session\n";
    testing::CallCounter reads;
    const auto bindings = std::make_shared<const DesktopKeyBindings>(
        DesktopKeyBindings::Sources{.kdeShortcuts = folder / "kglobalshortcutsrc",
                                    .keymap =
                                        [] {
                                            return XkbKeymap::InEffect{std::make_shared<XkbKeymap>(*XkbKeymap::fromNames("us", "")), 0};
                                        }},
        reads.callback());
    // The callback must have reported one read before the source is asked; the assertion ends the
    // test here if it never does.
    ASSERT_TRUE(reads.waitFor(1));
    // Alt+F4 (F4 is 118) and Super+L (L is 37); the screen-saver key is none of ours.
    EXPECT_EQ(SymbolicHotkeys::desktopSource(bindings)(), (std::vector<Entry>{{37, 4096, true}, {118, 2048, true}}));
    EXPECT_TRUE(SymbolicHotkeys::noShortcuts()().empty());
}

// Each case passes a list of entries through reservedCombos and compares the result as a set, so
// order does not matter and two entries that mask to the same combination count once.
TEST(SymbolicHotkeysTest, EnabledEntriesWithAKeyReserveTheirMaskedCombination)
{
    using Modifiers = KeyCombo::Modifiers;
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::unordered_set<KeyCombo> reserved;
    };
    // Masks are sums of bits. 256 alone is command; 256 | 1024 is 1280, and masking drops the
    // 1024, leaving key 49 with command, the same combination as a plain 256. The Fn bit is
    // dropped for key 96 but makes the entry for key 0 reserve nothing.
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
