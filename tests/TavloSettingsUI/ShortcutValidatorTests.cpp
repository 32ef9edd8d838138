#include "TavloSettingsUI/FixedPanelKey.h"
#include "TavloSettingsUI/ShortcutValidator.h"

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

constexpr std::uint32_t ctrl = 256; // command
constexpr std::uint32_t shift = 512;
constexpr std::uint32_t alt = 2048; // option
constexpr std::uint32_t super = 4096; // control

KeyCombo chord(std::uint32_t keyCode, std::uint32_t modifiers)
{
    return KeyCombo{keyCode, KeyCombo::Modifiers(modifiers)};
}

ShortcutVerdict refused(ShortcutRefusal refusal)
{
    return ShortcutVerdict::refused(refusal);
}

ShortcutVerdict reserved(SystemShortcut shortcut)
{
    return refused({ShortcutRefusal::ReservedBySystem{shortcut}});
}

template <typename Owner> ShortcutVerdict takenBy(Owner owner)
{
    return ShortcutVerdict::conflict(ShortcutOwner{std::move(owner)});
}

const HotkeyAction togglePanel{HotkeyAction::Case::togglePanel};
const HotkeyAction openHistory{HotkeyAction::Case::openHistory};
const PinboardID board{UUID::random()};
const HotkeyAction someChain = HotkeyAction::runChain(TransformChainID(UUID::random()));
const HotkeyAction someTransform = HotkeyAction::runTransform(TransformID{"case:upper"});

TEST(ShortcutValidator, JudgesEachCombinationInItsContext)
{
    const ShortcutValidator validator{
        .globalHotkeys = {{togglePanel, chord(9, shift | ctrl)}, {HotkeyAction::pasteRecent(3), chord(20, super | alt)}},
        .itemHotkeys = {{HotkeyAction::openPinboard(board), chord(35, alt | ctrl)}},
        .commandBindings = {{CommandID::paste, chord(36, 0)}, {CommandID::showActions, chord(17, ctrl)}},
    };
    const ShortcutVerdict accepted = ShortcutVerdict::accepted();
    const ShortcutVerdict needsModifier = refused({ShortcutRefusal::NeedsModifier{}});
    struct Row {
        const char* what;
        KeyCombo combo;
        ShortcutContext context;
        ShortcutVerdict verdict;
    };
    const std::vector<Row> rows{
        {"global F5", chord(96, 0), ShortcutContext::global(openHistory), needsModifier},
        {"global Shift+F5", chord(96, shift), ShortcutContext::global(openHistory), needsModifier},
        {"global Shift+A", chord(0, shift), ShortcutContext::global(openHistory), needsModifier},
        {"global Ctrl+Space", chord(49, ctrl), ShortcutContext::global(openHistory), reserved(SystemShortcut::spotlight)},
        {"global Ctrl+Shift+4", chord(21, shift | ctrl), ShortcutContext::global(openHistory), reserved(SystemShortcut::screenshotArea)},
        {"global Super+Ctrl+Q", chord(12, super | ctrl), ShortcutContext::global(openHistory), reserved(SystemShortcut::lockScreen)},
        {"global Ctrl+Q", chord(12, ctrl), ShortcutContext::global(openHistory), takenBy(SystemShortcut::quit)},
        {"global Super+2", chord(19, super), ShortcutContext::global(openHistory), takenBy(SystemShortcut::switchToDesktop)},
        {"global Ctrl+W, system before panel", chord(13, ctrl), ShortcutContext::global(someChain), takenBy(SystemShortcut::closeWindow)},
        {"global another action's hotkey", chord(9, shift | ctrl), ShortcutContext::global(openHistory), takenBy(togglePanel)},
        {"global its own hotkey", chord(9, shift | ctrl), ShortcutContext::global(togglePanel), accepted},
        {"global another recent slot", chord(20, super | alt), ShortcutContext::global(HotkeyAction::pasteRecent(4)),
         takenBy(HotkeyAction::pasteRecent(3))},
        {"global an item's hotkey", chord(35, alt | ctrl), ShortcutContext::global(openHistory),
         takenBy(HotkeyAction::openPinboard(board))},
        {"chain on the fixed Ctrl+F", chord(3, ctrl), ShortcutContext::global(someChain), takenBy(FixedPanelKey::find)},
        {"fixed Ctrl+F for a plain hotkey", chord(3, ctrl), ShortcutContext::global(togglePanel), accepted},
        {"transform on Ctrl+T, a command's and a fixed key", chord(17, ctrl), ShortcutContext::global(someTransform),
         takenBy(CommandID::showActions)},
        {"transform on a free combination", chord(40, alt | ctrl), ShortcutContext::global(someTransform), accepted},
        {"panel Enter for another command", chord(36, 0), ShortcutContext::panel(CommandID::pastePlain), takenBy(CommandID::paste)},
        {"panel Enter for its own command", chord(36, 0), ShortcutContext::panel(CommandID::paste), accepted},
        {"panel Ctrl+Space", chord(49, ctrl), ShortcutContext::panel(CommandID::split), reserved(SystemShortcut::spotlight)},
        {"panel Ctrl+Q", chord(12, ctrl), ShortcutContext::panel(CommandID::split), accepted},
        {"panel Ctrl+W", chord(13, ctrl), ShortcutContext::panel(CommandID::split), takenBy(FixedPanelKey::close)},
        {"panel Ctrl+M", chord(46, ctrl), ShortcutContext::panel(CommandID::split), takenBy(FixedPanelKey::mark)},
        {"panel Ctrl+1", chord(18, ctrl), ShortcutContext::panel(CommandID::split), takenBy(FixedPanelKey::quickPaste)},
        {"panel Ctrl+Alt+9", chord(25, alt | ctrl), ShortcutContext::panel(CommandID::split), takenBy(FixedPanelKey::quickPastePlain)},
        {"panel Super+Ctrl+5", chord(23, super | ctrl), ShortcutContext::panel(CommandID::split), takenBy(FixedPanelKey::scopeJump)},
        {"panel Ctrl+Shift+1", chord(18, shift | ctrl), ShortcutContext::panel(CommandID::split), accepted},
        {"panel Ctrl+0", chord(29, ctrl), ShortcutContext::panel(CommandID::split), takenBy(FixedPanelKey::oneTimeCode)},
        {"panel Super+1", chord(18, super), ShortcutContext::panel(CommandID::split), accepted},
        {"panel bare letter", chord(0, 0), ShortcutContext::panel(CommandID::split), accepted},
    };
    for (const Row& row : rows)
        EXPECT_EQ(validator.validate(row.combo, row.context), row.verdict) << row.what;
}

TEST(ShortcutValidator, RefusesWhatTheDesktopHoldsInBothContexts)
{
    const ShortcutValidator validator{.globalHotkeys = {{togglePanel, chord(40, super | ctrl)}}};
    const ShortcutVerdict held = refused({ShortcutRefusal::HeldByDesktop{}});
    EXPECT_EQ(validator.validate(chord(38, super | ctrl), ShortcutContext::global(openHistory), true), held);
    EXPECT_EQ(validator.validate(chord(38, super | ctrl), ShortcutContext::panel(CommandID::split), true), held);
    // A global hotkey still needs its modifier first.
    EXPECT_EQ(validator.validate(chord(38, 0), ShortcutContext::global(openHistory), true), refused({ShortcutRefusal::NeedsModifier{}}));
    EXPECT_EQ(validator.validate(chord(38, super | ctrl), ShortcutContext::global(openHistory), false), ShortcutVerdict::accepted());
}

TEST(FixedPanelKey, OwnsExactlyItsCombinations)
{
    struct Row {
        KeyCombo combo;
        std::optional<FixedPanelKey> key;
    };
    const std::vector<Row> rows{
        {chord(25, ctrl), FixedPanelKey::quickPaste},
        {chord(18, alt | ctrl), FixedPanelKey::quickPastePlain},
        {chord(28, super | ctrl), FixedPanelKey::scopeJump},
        {chord(18, shift | ctrl), std::nullopt},
        {chord(29, alt | ctrl), std::nullopt},
        {chord(6, ctrl), FixedPanelKey::undo},
        {chord(6, shift | ctrl), FixedPanelKey::redo},
        {chord(47, ctrl), FixedPanelKey::close},
        {chord(13, ctrl), FixedPanelKey::close},
        {chord(37, ctrl), FixedPanelKey::keepOpen},
        {chord(37, alt | ctrl), FixedPanelKey::switchLayout},
        {chord(17, shift | ctrl), FixedPanelKey::tags},
        {chord(44, ctrl), FixedPanelKey::shortcutSheet},
        {chord(44, ctrl | 1), std::nullopt},
        {chord(0, 0), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(matchingFixedPanelKey(row.combo), row.key) << row.combo.keyCode << "/" << row.combo.modifiers.rawValue;
    EXPECT_EQ(fromRawValue<FixedPanelKey>("shortcutSheet"), FixedPanelKey::shortcutSheet);
    EXPECT_EQ(fromRawValue<FixedPanelKey>("ShortcutSheet"), std::nullopt);
}

TEST(ShortcutValidator, SuspendsOnlyTheMovedPunctuationOnALayoutThatMovesIt)
{
    EXPECT_FALSE(ShortcutValidator::isSuspended(30, false));
    EXPECT_TRUE(ShortcutValidator::isSuspended(30, true));
    EXPECT_TRUE(ShortcutValidator::isSuspended(50, true));
    EXPECT_FALSE(ShortcutValidator::isSuspended(0, true));
}

} // namespace
} // namespace tavlo::settingsui
