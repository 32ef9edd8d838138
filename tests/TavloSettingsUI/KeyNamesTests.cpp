/*
 * Checks the words users read for key combinations and hotkey actions. The first test compares the
 * shown form with the spoken one for the same combination; the others cover the list of global
 * actions, their translation keys and the full titles. Titles are built from HotkeyTitleSources,
 * which carries the clips, snippets and pinboards an action's id is looked up in, so an id that
 * matches nothing there shows the fallback wording.
 */
#include "Platform/Text/Locale.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/Snippet.h"
#include "TavloDomain/TransformChain.h"
#include "TavloSettingsUI/HotkeyTitles.h"
#include "TavloSettingsUI/KeyComboNames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo::settingsui {
namespace {

using Case = HotkeyAction::Case;

// Draws a new random id on each call, so a test has to take the id from the clip it built.
ClipSummary clip(std::optional<std::string> title, std::string preview)
{
    return ClipSummary{
        .id = ClipID(UUID::random()), .kind = ContentKind::text, .title = std::move(title), .previewText = std::move(preview)};
}

// Wraps raw bits, which lets a row also hold bits that have no name to show.
KeyCombo combo(std::uint32_t keyCode, std::uint32_t modifiers)
{
    return KeyCombo{keyCode, KeyCombo::Modifiers(modifiers)};
}

TEST(KeyComboNames, ShownAndSpokenInTheDesktopsWordsAndOrder)
{
    struct Row {
        KeyCombo combo;
        std::string_view shown;
        std::string_view spoken;
    };
    // The names come out as Super, Ctrl, Alt, Shift, whatever order the bits are written in. Bits
    // without a name are dropped: 256 | 1 reads as plain Ctrl. A key code without a name shows as
    // its number, as in #82. The arrow row is where the two forms differ in more than the
    // separator: a symbol when shown, words when spoken.
    const std::vector<Row> rows{
        {combo(9, 0), "V", "V"},
        {combo(9, 256 | 512), "Ctrl+Shift+V", "Ctrl Shift V"},
        {combo(0, 512 | 256 | 4096 | 2048), "Super+Ctrl+Alt+Shift+A", "Super Ctrl Alt Shift A"},
        {combo(82, 0), "#82", "#82"},
        {combo(105, 256), "Ctrl+Print", "Ctrl Print"},
        {combo(117, 0), "Delete", "Delete"},
        {combo(51, 0), "Backspace", "Backspace"},
        {combo(36, 256), "Ctrl+Enter", "Ctrl Enter"},
        {combo(53, 0), "Esc", "Esc"},
        {combo(123, 2048), "Alt+←", "Alt Left Arrow"},
        {combo(9, 256 | 1), "Ctrl+V", "Ctrl V"},
        {combo(9, 2048 | 0x4000), "Alt+V", "Alt V"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        EXPECT_EQ(KeyComboText::string(row.combo), row.shown);
        EXPECT_EQ(modifierDisplayNames(row.combo, Locale("en_US")), row.spoken);
    }
    EXPECT_EQ(modifierDisplayNames(combo(9, 512), Locale("tr_TR")), "Shift V") << "English where the language lacks a word";
}

TEST(HotkeyTitles, GlobalActionsAndTheirKeys)
{
    const std::span<const HotkeyAction> actions = HotkeyTitles::globalActions();
    // Stops the test on a wrong size, because the fixed index below would otherwise read past the
    // end. After index 17 come ten more entries, 18 to 27, ending with pasteRecent(10).
    ASSERT_EQ(actions.size(), 28u);
    EXPECT_EQ(actions.front(), HotkeyAction(Case::togglePanel));
    EXPECT_EQ(actions[17], HotkeyAction(Case::panicWipe));
    EXPECT_EQ(actions.back(), HotkeyAction::pasteRecent(10));
    EXPECT_EQ(std::ranges::count(actions, HotkeyAction::pasteRecent(0)), 0);
    EXPECT_EQ(std::ranges::count(actions, HotkeyAction::pasteRecent(11)), 0);

    EXPECT_EQ(HotkeyTitles::titleKey(HotkeyAction(Case::togglePanel)), "settings.hotkey.togglePanel");
    EXPECT_EQ(HotkeyTitles::titleKey(HotkeyAction(Case::openPanelPinned)), "settings.hotkey.openPanelPinned");
    // Actions that carry a number or an id have no plain key; their titles are put together by
    // title() instead.
    EXPECT_EQ(HotkeyTitles::titleKey(HotkeyAction::pasteRecent(3)), std::nullopt);
    EXPECT_EQ(HotkeyTitles::titleKey(HotkeyAction::pasteClip(ClipID(UUID::random()))), std::nullopt);

    EXPECT_EQ(HotkeyTitles::itemKindFromRawValue("pinboards"), HotkeyTitles::ItemKind::pinboards);
    // The raw value must match exactly: neither another case nor the singular is accepted.
    EXPECT_EQ(HotkeyTitles::itemKindFromRawValue("Pinboards"), std::nullopt);
    EXPECT_EQ(HotkeyTitles::itemKindFromRawValue("pinboard"), std::nullopt);
    EXPECT_EQ(HotkeyTitles::allItemKinds().size(), 6u);
    EXPECT_EQ(HotkeyTitles::titleKey(HotkeyTitles::ItemKind::all), "settings.shortcuts.items.kind.all");
}

TEST(HotkeyTitles, TitlesReadTheModelsAndNameWhatIsGoneWithAQuestionMark)
{
    const Locale english("en_US");
    // 100 characters, of which the title keeps the first 40, so no b may show up in it.
    const ClipSummary untitled = clip(std::nullopt, std::string(60, 'a') + std::string(40, 'b'));
    // A clip's own title wins over its preview and is not cut, even at 70 characters.
    const ClipSummary titled = clip(std::string(70, 't'), "ignored");
    const Snippet snippet{.id = SnippetID(UUID::random()), .title = "Greeting"};
    const Pinboard board{.id = PinboardID(UUID::random()), .name = "Work"};

    // No chains are filled in, so the runChain title below has nothing to find and shows a
    // question mark.
    HotkeyTitleSources sources;
    sources.clips = {untitled, titled};
    sources.snippets = {snippet};
    sources.pinboards = {board};
    sources.transformTitle = [](const TransformID&) { return std::string("Uppercase"); };

    EXPECT_EQ(HotkeyTitles::title(HotkeyAction(Case::togglePanel), sources, english), "Open Tavlo");
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::pasteRecent(3), sources, english), "Paste Recent Clip 3");
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::pasteClip(untitled.id), sources, english), "Paste “" + std::string(40, 'a') + "”");
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::pasteClip(titled.id), sources, english), "Paste “" + *titled.title + "”");
    // A missing clip gets a wording of its own, not the question mark used for snippets, pinboards
    // and chains.
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::pasteClip(ClipID(UUID::random())), sources, english), "Paste a Clip");
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::pasteSnippet(snippet.id), sources, english), "Paste Snippet “Greeting”");
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::pasteSnippet(SnippetID(UUID::random())), sources, english), "Paste Snippet “?”");
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::openPinboard(board.id), sources, english), "Open Pinboard “Work”");
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::openPinboard(PinboardID(UUID::random())), sources, english), "Open Pinboard “?”");
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::runChain(TransformChainID(UUID::random())), sources, english), "Run Chain “?”");
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::runTransform(TransformID{"uppercase"}), sources, english), "Run “Uppercase”");
}

TEST(HotkeyTitles, APreviewIsCutAtWholeCharacters)
{
    std::string preview;
    for (int i = 0; i < 50; ++i)
        preview += "e\u0301"; // e with a combining accent: one character, two code points
    HotkeyTitleSources sources;
    sources.clips = {clip(std::nullopt, preview)};
    // One character here takes three bytes in UTF-8, one for the e and two for the accent, so 40
    // characters are 120 bytes. Cutting at 40 code points would keep only 20 characters.
    EXPECT_EQ(HotkeyTitles::title(HotkeyAction::pasteClip(sources.clips[0].id), sources, Locale("en")),
              "Paste “" + preview.substr(0, 40 * 3) + "”");
}

} // namespace
} // namespace tavlo::settingsui
