// The pinboard editor's draft: names as typed and as saved, when a draft can be saved and asks for
// a name, the emoji picked out of typed text (whole joined and skin-toned sequences, nothing below
// the text-like emoji), the colour a new pinboard takes, and applying a draft to a pinboard.
#include "PanelControllerTesting.h"

#include "Platform/Text/Locale.h"
#include "TavloDomain/Pinboard.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloPanelUI/Organization/PinboardDraft.h"
#include "TavloPanelUI/Organization/PinboardMark.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::namedBoard;

// Drives a pinboard draft through its life: created for a new or an existing pinboard, edited by
// name and emoji, then applied to give the pinboard to store. The draft holds the name as typed,
// and trimming or a fallback name comes in only when the name is asked for or applied. Most tests
// are tables of input and expected result, with a trace naming the failing row. The last one
// follows a single pinboard from start to finish.
TEST(PinboardDraftTest, NamesSaveTrimmedAndBlankOnesFollowTheKindOfPinboard)
{
    struct Case {
        const char* typed;
        std::string saved; // the effective name of a new pinboard
        bool savableWhenNew;
        bool savableWhenExisting;
        bool hint;
    };
    // Blank names can be saved only for a new pinboard, which then takes the fallback name. The
    // hint separates two blanks: "" shows none, while typed spaces do. The tab, line separator and
    // no-break space row needs trimming that knows more than ASCII blanks, and "Two  words" shows
    // that inner spaces stay.
    const std::vector<Case> cases{
        {"  Work \n", "Work", true, true, false},        {"", "Untitled Pinboard", true, false, false},
        {"   ", "Untitled Pinboard", true, false, true}, {"\t\u2028\u00A0", "Untitled Pinboard", true, false, true},
        {"Two  words", "Two  words", true, true, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        const PinboardDraft draft{.name = testCase.typed};
        EXPECT_EQ(draft.effectiveName(Locale("en_US")), testCase.saved);
        EXPECT_EQ(draft.isSavable(true), testCase.savableWhenNew);
        EXPECT_EQ(draft.isSavable(false), testCase.savableWhenExisting);
        EXPECT_EQ(draft.showsNameHint(), testCase.hint);
        EXPECT_EQ(draft.name, testCase.typed) << "the draft keeps the typed form";
    }
}

TEST(PinboardDraftTest, TheFirstEmojiOfTheTextBecomesTheIconWhole)
{
    struct Case {
        const char* typed;
        std::optional<std::string> icon; // none: the pick reports false and the icon stays "star"
    };
    const std::vector<Case> cases{
        {"ab\U0001F600c\U0001F389", "\U0001F600"},
        {"7", std::nullopt},
        {"#", std::nullopt},
        {"\u00A9", std::nullopt},
        {"\u2122\u2194", std::nullopt},
        {"7\uFE0F\u20E3", std::nullopt},
        {"\u231A", "\u231A"},
        {"\u263A", "\u263A"},
        {"\u2714", "\u2714"},
        {"x\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"\U0001F44D\U0001F3FD!", "\U0001F44D\U0001F3FD"},
        {"\U0001F1F9\U0001F1F7", "\U0001F1F9\U0001F1F7"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        PinboardDraft draft{.symbolName = "star"};
        EXPECT_EQ(draft.adoptEmoji(testCase.typed), testCase.icon.has_value());
        // A refused text must leave the earlier icon alone, so the draft starts with "star" and
        // not empty.
        EXPECT_EQ(draft.symbolName, testCase.icon.value_or("star"));
    }
}

TEST(PinboardDraftTest, ANewPinboardTakesTheFirstColourNoManualPinboardStores)
{
    auto coloured = [](std::uint32_t number, std::optional<std::string> token, std::optional<SmartRule> rule = std::nullopt) {
        Pinboard board = namedBoard(number, "B", std::move(rule));
        board.colorToken = std::move(token);
        return board;
    };
    struct Case {
        const char* what;
        std::vector<Pinboard> manual;
        TavloPinboardColor expected;
    };
    std::vector<Pinboard> nine;
    for (const char* token : {"red", "orange", "yellow", "green", "teal", "blue", "purple", "graphite", "red"})
        nine.push_back(coloured(static_cast<std::uint32_t>(nine.size() + 1), token));
    // Colours are tried in palette order, so red, orange and green in use lead to yellow. Tokens
    // must match exactly: "Red" does not count as red. Once all eight are taken, red is stored
    // twice and the others once, and orange is expected as the first of those stored once.
    const std::vector<Case> cases{
        {"none", {}, TavloPinboardColor::red},
        {"red, orange and green", {coloured(1, "red"), coloured(2, "orange"), coloured(3, "green")}, TavloPinboardColor::yellow},
        {"tokens naming no colour add nothing",
         {coloured(1, std::nullopt), coloured(2, "signal"), coloured(3, "Red")},
         TavloPinboardColor::red},
        {"all eight, one twice", nine, TavloPinboardColor::orange},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        EXPECT_EQ(PinboardDraft::forNewPinboard(testCase.manual).color, testCase.expected);
    }
}

TEST(PinboardDraftTest, AnExistingPinboardStartsAsStoredAndAppliesOnlyWhatTheDraftHolds)
{
    Pinboard board = namedBoard(4, " Work ", SmartRule::pinned());
    board.symbolName = "star";
    board.colorToken = "no such colour";
    board.sort = PinboardSort::lastCopied;
    const KeyCombo combo{35, KeyCombo::Modifiers(0x100 | 0x800)};
    // The shortcut list also holds an entry for another pinboard, so the draft has to pick its own
    // by identifier.
    PinboardDraft draft = PinboardDraft::forPinboard(
        board, {{HotkeyAction::openPinboard(board.id), combo}, {HotkeyAction::openPinboard(namedBoard(5, "").id), {}}});
    EXPECT_EQ(draft.name, " Work ");
    EXPECT_EQ(draft.color, PinboardMark::paletteIndex(board)) << "an unknown token starts from the identifier's colour";
    EXPECT_EQ(draft.shortcut, combo);

    draft.symbolName.reset();
    // Applying the draft trims " Work " to "Work", replaces the unknown colour token with the
    // draft's colour and clears the icon that was reset above. The identifier, order, rule and
    // sorting must come through unchanged.
    const Pinboard applied = draft.applied(board);
    EXPECT_EQ(applied.name, "Work");
    EXPECT_EQ(applied.colorToken, std::string(rawValue(draft.color)));
    EXPECT_EQ(applied.symbolName, std::nullopt);
    EXPECT_EQ(applied.id, board.id);
    EXPECT_EQ(applied.sortOrder, board.sortOrder);
    EXPECT_EQ(applied.rule, board.rule);
    EXPECT_EQ(applied.sort, board.sort);

    // The same key with other modifiers must make the drafts unequal.
    PinboardDraft otherMask = draft;
    otherMask.shortcut = KeyCombo{35, KeyCombo::Modifiers(0x100)};
    EXPECT_NE(draft, otherMask);
    EXPECT_EQ((PinboardDraft{.name = "A"}), (PinboardDraft{.name = "A"}));
}

} // namespace
} // namespace tavlo
