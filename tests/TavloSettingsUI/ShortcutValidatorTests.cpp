/*
 * Checks the verdict on a key combination from its value to the sentence the user reads, and the
 * table of keys the panel keeps for itself. A validator is a set of known bindings; it judges one
 * combination for a global hotkey or a panel command and answers with acceptance, a refusal or a
 * conflict that names the owner. Many combinations break more than one rule, so the expected
 * verdicts also fix which rule speaks first. The wording is derived from the verdict afterwards,
 * in English and Turkish.
 */
#include "TavloSettingsUI/FixedPanelKey.h"
#include "TavloSettingsUI/ShortcutValidator.h"
#include "TavloSettingsUI/ShortcutVerdictText.h"

#include "Platform/Text/Locale.h"

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

// One bit for each modifier, joined with |. Mind the remarks: the bit called control there is
// super, while ctrl is the one called command. Swapping them changes what a row tests.
constexpr std::uint32_t ctrl = 256; // command
constexpr std::uint32_t shift = 512;
constexpr std::uint32_t alt = 2048; // option
constexpr std::uint32_t super = 4096; // control

// Key code 0 is a real key, A, and does not mean that no key is given.
KeyCombo chord(std::uint32_t keyCode, std::uint32_t modifiers)
{
    return KeyCombo{keyCode, KeyCombo::Modifiers(modifiers)};
}

ShortcutVerdict refused(ShortcutRefusal refusal)
{
    return ShortcutVerdict::refused(refusal);
}

// The hard form for a desktop shortcut. The mild form is a conflict, written as takenBy with the
// same SystemShortcut type, so the helper chosen in a row decides which of the two is expected.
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
// Random, but drawn once for the whole run, so the binding and the owner expected in a row hold
// the same board.
const PinboardID board{UUID::random()};
const HotkeyAction someChain = HotkeyAction::runChain(TransformChainID(UUID::random()));
const HotkeyAction someTransform = HotkeyAction::runTransform(TransformID{"case:upper"});

TEST(ShortcutValidator, JudgesEachCombinationInItsContext)
{
    // Has a global hotkey, a recent slot, an item and two panel commands, so that each can turn up
    // as an owner. Ctrl+T is bound to a command here and is a fixed panel key as well.
    const ShortcutValidator validator{
        .globalHotkeys = {{togglePanel, chord(9, shift | ctrl)}, {HotkeyAction::pasteRecent(3), chord(20, super | alt)}},
        .itemHotkeys = {{HotkeyAction::openPinboard(board), chord(35, alt | ctrl)}},
        .commandBindings = {{CommandID::paste, chord(36, 0)}, {CommandID::showActions, chord(17, ctrl)}},
    };
    const ShortcutVerdict accepted = ShortcutVerdict::accepted();
    const ShortcutVerdict needsModifier = refused({ShortcutRefusal::NeedsModifier{}});
    // The context carries the action or command being bound, so that its own present combination
    // is no conflict. The slot number counts: pasteRecent(4) still conflicts with pasteRecent(3).
    struct Row {
        const char* what;
        KeyCombo combo;
        ShortcutContext context;
        ShortcutVerdict verdict;
    };
    // A global hotkey needs a modifier other than Shift; the desktop's shortcuts come next, ahead
    // of the panel's keys. Chains and transforms must also avoid those panel keys, commands before
    // fixed ones: Ctrl+T names showActions. A plain hotkey such as togglePanel may take the fixed
    // Ctrl+F. In the panel bare keys are allowed, and of the desktop's shortcuts the reserved ones
    // count, while Super+D, which is merely used, is accepted.
    const std::vector<Row> rows{
        {"global F5", chord(96, 0), ShortcutContext::global(openHistory), needsModifier},
        {"global Shift+F5", chord(96, shift), ShortcutContext::global(openHistory), needsModifier},
        {"global Shift+A", chord(0, shift), ShortcutContext::global(openHistory), needsModifier},
        {"global Alt+Space", chord(49, alt), ShortcutContext::global(openHistory), reserved(SystemShortcut::windowMenu)},
        {"global Super+2", chord(19, super), ShortcutContext::global(openHistory), takenBy(SystemShortcut::openDockItem)},
        {"global Ctrl+F5, system before panel", chord(96, ctrl), ShortcutContext::global(someChain),
         takenBy(SystemShortcut::switchWorkspace)},
        {"chain on the fixed Ctrl+W", chord(13, ctrl), ShortcutContext::global(someChain), takenBy(FixedPanelKey::close)},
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
        {"panel Alt+Space", chord(49, alt), ShortcutContext::panel(CommandID::split), reserved(SystemShortcut::windowMenu)},
        {"panel Print", chord(105, 0), ShortcutContext::panel(CommandID::split), reserved(SystemShortcut::screenshot)},
        {"panel Super+D, a desktop's key the panel does not mind", chord(2, super), ShortcutContext::panel(CommandID::split), accepted},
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

// What each shortcut of the desktop does here, and whether a global shortcut is refused or only
// warned about, as the shortcut field words it.
TEST(ShortcutValidator, TellsWhatTheDesktopDoesWithEachOfItsShortcuts)
{
    // Without bindings of its own, so a verdict other than accepted comes from the built-in
    // desktop shortcuts.
    const ShortcutValidator validator;
    const Locale english("en");
    struct Row {
        const char* shown;
        KeyCombo combo;
        const char* sentence; // empty: accepted
        bool refused;
    };
    // Several combinations can share one entry: Super+L and Ctrl+Alt+L both lock the screen, and
    // adding Shift to Alt+Tab changes nothing. Super alone is still a key with a modifier, code 59
    // with the super bit.
    const std::vector<Row> rows{
        {"Alt+Tab", chord(48, alt), "Reserved by the desktop to switch windows.", true},
        {"Alt+Shift+Tab", chord(48, alt | shift), "Reserved by the desktop to switch windows.", true},
        {"Alt+F4", chord(118, alt), "Reserved by the desktop to close the window in front.", true},
        {"Super+L", chord(37, super), "Reserved by the desktop to lock the screen.", true},
        {"Ctrl+Alt+L", chord(37, ctrl | alt), "Reserved by the desktop to lock the screen.", true},
        {"Ctrl+Print", chord(105, ctrl), "Reserved by the desktop to take screenshots.", true},
        {"Super+Shift+Print", chord(105, super | shift), "Reserved by the desktop to take screenshots.", true},
        {"Ctrl+Alt+Delete", chord(117, ctrl | alt), "Reserved by the desktop to log out or power off.", true},
        {"Ctrl+Alt+T", chord(17, ctrl | alt), "Reserved by the desktop to open a terminal.", true},
        {"Ctrl+Alt+F3", chord(99, ctrl | alt), "Reserved by the desktop to switch to a text console.", true},
        {"Super alone", chord(59, super), "Reserved by the desktop to open the overview or the applications menu.", true},
        {"Super+Space", chord(49, super), "Reserved by the desktop to switch the keyboard layout.", true},
        {"Alt+F2", chord(120, alt), "Reserved by the desktop to run a command.", true},
        {"Alt+Space", chord(49, alt), "Reserved by the desktop to open the window menu or the launcher.", true},
        {"Alt+F1", chord(122, alt), "Used by the desktop to open the applications menu.", false},
        {"Super+Tab", chord(48, super), "Used by the desktop to switch between applications.", false},
        {"Alt+Esc", chord(53, alt), "Used by the desktop to cycle through windows.", false},
        {"Alt+F8", chord(100, alt), "Used by the desktop to move, resize or maximise the window.", false},
        {"Super+↑", chord(126, super), "Used by the desktop to tile or maximise the window.", false},
        {"Super+H", chord(4, super), "Used by the desktop to minimise the window.", false},
        {"Super+D", chord(2, super), "Used by the desktop to show the desktop.", false},
        {"Ctrl+Alt+←", chord(123, ctrl | alt), "Used by the desktop to switch workspaces.", false},
        {"Alt+Shift+→", chord(124, alt | shift), "Used by the desktop to move the window to another workspace.", false},
        {"Super+3", chord(20, super), "Used by the desktop to open an application from the dock.", false},
        {"Super+A", chord(0, super), "Used by the desktop to show the overview or all applications.", false},
        {"Super+V", chord(9, super), "Used by the desktop to show notifications.", false},
        {"Super+P", chord(35, super), "Used by the desktop to switch displays.", false},
        {"Super+E", chord(14, super), "Used by the desktop to open the home folder.", false},
        // Free on this desktop, whatever another system keeps for itself.
        {"Ctrl+Shift+4", chord(21, ctrl | shift), "", false},
        {"Ctrl+Space", chord(49, ctrl), "", false},
        {"Ctrl+Tab", chord(48, ctrl), "", false},
        {"Super+Ctrl+Q", chord(12, super | ctrl), "", false},
        {"Ctrl+Q", chord(12, ctrl), "", false},
        {"Ctrl+H", chord(4, ctrl), "", false},
        {"Ctrl+M", chord(46, ctrl), "", false},
        {"Ctrl+W", chord(13, ctrl), "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        const ShortcutVerdict verdict = validator.validate(row.combo, ShortcutContext::global(openHistory));
        // Refused and accepted are not opposites. For Super+Tab both are false, because a conflict
        // is a third state that warns and names the owner, so code that acts on a verdict has to
        // tell the three apart.
        EXPECT_EQ(std::holds_alternative<ShortcutRefusal>(verdict.value), row.refused);
        EXPECT_EQ(verdict.isAccepted(), std::string_view(row.sentence).empty());
        EXPECT_EQ(shortcutVerdictText(verdict, nullptr, english), row.sentence);
    }
}

TEST(ShortcutValidator, RefusesWhatTheDesktopHoldsInBothContexts)
{
    const ShortcutValidator validator{.globalHotkeys = {{togglePanel, chord(40, super | ctrl)}}};
    const ShortcutVerdict held = refused({ShortcutRefusal::HeldByDesktop{}});
    // The last argument says that the desktop holds the combination. The final expectation passes
    // false for the same chord and gets accepted, so the flag alone causes this refusal.
    EXPECT_EQ(validator.validate(chord(38, super | ctrl), ShortcutContext::global(openHistory), true), held);
    EXPECT_EQ(validator.validate(chord(38, super | ctrl), ShortcutContext::panel(CommandID::split), true), held);
    // A global hotkey still needs its modifier first.
    EXPECT_EQ(validator.validate(chord(38, 0), ShortcutContext::global(openHistory), true), refused({ShortcutRefusal::NeedsModifier{}}));
    EXPECT_EQ(validator.validate(chord(38, super | ctrl), ShortcutContext::global(openHistory), false), ShortcutVerdict::accepted());
}

TEST(ShortcutValidator, RefusesTheDesktopsOwnBindingsByTheirNamesInBothContexts)
{
    // Each entry pairs a combination with the desktop's name for it. An empty name is allowed and
    // leads to a general sentence instead of empty quotation marks. Alt+Tab is in the reserved
    // table too, so its row shows that these bindings are consulted first.
    const ShortcutValidator validator{
        .desktopBindings = {{chord(9, super), "Clipboard history"}, {chord(17, ctrl | alt), ""}, {chord(48, alt), "Switch windows"}}};
    const Locale english("en");
    // Shared by two rows, since the sentence is the same for a global hotkey and a panel command.
    const std::string named = "The desktop uses this for \u201CClipboard history\u201D, so it would never reach Tavlo.";
    struct Row {
        const char* shown;
        KeyCombo combo;
        ShortcutContext context;
        std::string sentence;
    };
    const std::vector<Row> rows{
        {"a named binding", chord(9, super), ShortcutContext::global(openHistory), named},
        {"a named binding for a panel command", chord(9, super), ShortcutContext::panel(CommandID::split), named},
        {"a binding without a name", chord(17, ctrl | alt), ShortcutContext::global(openHistory),
         "The desktop\u2019s own keyboard shortcuts use this combination, so it would never reach Tavlo."},
        {"the desktop's name before the reserved table's", chord(48, alt), ShortcutContext::global(openHistory),
         "The desktop uses this for \u201CSwitch windows\u201D, so it would never reach Tavlo."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        // Held by a grab as well: the binding's name is the truer reason.
        EXPECT_EQ(shortcutVerdictText(validator.validate(row.combo, row.context, true), nullptr, english), row.sentence);
    }
}

TEST(ShortcutValidator, TheDesktopsRefusalsReadAsWholeTurkishSentences)
{
    // Serves the last two rows; the first two get their sentence from the built-in table.
    const ShortcutValidator validator{.desktopBindings = {{chord(9, super | shift), "Pano geçmişi"}, {chord(17, super | ctrl), ""}}};
    const Locale turkish("tr");
    struct Row {
        const char* shown;
        KeyCombo combo;
        const char* sentence;
    };
    // In Turkish the purpose stands in the middle, between "Masaüstü bunu" and the verb, and not
    // at the end as in English. A phrase for a shortcut must be worded to fit that place.
    const std::vector<Row> rows{
        {"reserved", chord(48, alt), "Masaüstü bunu pencereler arasında geçmek için ayırmış."},
        {"used", chord(14, super), "Masaüstü bunu ev klasörünü açmak için kullanıyor."},
        {"a named binding", chord(9, super | shift),
         "Masaüstü bunu \u201CPano geçmişi\u201D için kullanıyor, bu yüzden Tavlo'ya hiç ulaşmaz."},
        {"a binding without a name", chord(17, super | ctrl),
         "Masaüstünün kendi klavye kısayolları bu birleşimi kullanıyor, bu yüzden Tavlo'ya hiç ulaşmaz."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        EXPECT_EQ(shortcutVerdictText(validator.validate(row.combo, ShortcutContext::global(openHistory)), nullptr, turkish), row.sentence);
    }
    // A shortcut of the table added later without its Turkish phrase would read half English.
    for (const SystemShortcut shortcut : allCases<SystemShortcut>()) {
        SCOPED_TRACE(rawValue(shortcut));
        // Each shortcut is wrapped as a refusal, even one that would normally be a conflict, so no
        // key combination has to be found for it.
        EXPECT_NE(shortcutVerdictText(reserved(shortcut), nullptr, turkish),
                  shortcutVerdictText(reserved(shortcut), nullptr, Locale("en")));
    }
}

TEST(FixedPanelKey, OwnsExactlyItsCombinations)
{
    struct Row {
        KeyCombo combo;
        std::optional<FixedPanelKey> key;
    };
    // The modifiers must match exactly: key 18 belongs to quickPastePlain with Ctrl+Alt and to
    // nobody with Ctrl+Shift. The extra bit in "ctrl | 1" also prevents a match, so unknown bits
    // are not masked away. One fixed key may own several combinations, as close does with 13 and
    // 47, and key 29, a fixed key with Ctrl, is free with Ctrl+Alt.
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
    // The raw value is the case name and is compared with regard to case, so a capital S finds
    // nothing.
    EXPECT_EQ(fromRawValue<FixedPanelKey>("shortcutSheet"), FixedPanelKey::shortcutSheet);
    EXPECT_EQ(fromRawValue<FixedPanelKey>("ShortcutSheet"), std::nullopt);
}

TEST(ShortcutValidator, SuspendsOnlyTheMovedPunctuationOnALayoutThatMovesIt)
{
    // The first argument is a key code, the second tells whether the layout moves punctuation.
    // Both conditions are needed: 30 is suspended with true and not with false, while 0, the
    // letter A, stays active even with true. The function is static, so no bindings play a part.
    EXPECT_FALSE(ShortcutValidator::isSuspended(30, false));
    EXPECT_TRUE(ShortcutValidator::isSuspended(30, true));
    EXPECT_TRUE(ShortcutValidator::isSuspended(50, true));
    EXPECT_FALSE(ShortcutValidator::isSuspended(0, true));
}

} // namespace
} // namespace tavlo::settingsui
