// The scope bar's items, the two reorder rules and the pinboard marks' colours and emoji test, as
// tables over small pinboard lists.
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloPanelUI/Scope/ScopeItem.h"

#include "Platform/Text/Locale.h"
#include "DomainFakes/SampleSummaries.h"

#include "TavloPanelUI/ScopeBoards.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tavlo {
namespace {

using testing::board;

// Folds order, title and kind into one list of strings: smart pinboards get a trailing star. The
// locale is fixed, so the built-in tabs read the same whatever the machine's language is.
std::vector<std::string> titles(const std::vector<ScopeItem>& items)
{
    std::vector<std::string> names;
    for (const ScopeItem& item : items)
        names.push_back(item.title(Locale("en_US")) + (item.kind == ScopeItem::Kind::smart ? "*" : ""));
    return names;
}

PinboardID idOf(const Pinboard& pinboard)
{
    return pinboard.id;
}

TEST(ScopeItemTest, TheBarListsBuiltInsThenManualThenSmartPinboardsEachBySortOrder)
{
    struct Case {
        const char* name;
        std::vector<Pinboard> pinboards;
        std::vector<std::string> expected;
    };
    // In the second row the smart board has sort order 0, lower than both manual ones, and still
    // comes last, since grouping goes before sorting. The third row needs a stable sort: both
    // boards have order 1, and b stays ahead of a.
    const Case cases[] = {
        {"no pinboards", {}, {"History", "Pinned", "Snippets"}},
        {"smart follows manual whatever its sort order",
         {board(2, "two", 2), board(1, "one", 1), board(3, "smart", 0, true)},
         {"History", "Pinned", "Snippets", "one", "two", "smart*"}},
        {"equal sort orders keep the given order", {board(1, "b", 1), board(2, "a", 1)}, {"History", "Pinned", "Snippets", "b", "a"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(titles(ScopeItem::items(testCase.pinboards)), testCase.expected);
    }
}

TEST(ScopeItemTest, MoveAndDropDestinationsStayWithinTheGroup)
{
    // S has sort order 0.5, so sorted by that alone it would come before A, although the bar shows
    // it last. This makes the expected indices sensitive to whether smart boards are counted.
    const Pinboard a = board(1, "A", 1), b = board(2, "B", 2), c = board(3, "C", 3), s = board(4, "S", 0.5, true);
    const std::vector<Pinboard> withSmart{a, b, c, s};
    const std::vector<Pinboard> manual{a, b, c};
    // Boards made by the helper use numbers from 1000 up, so 99 cannot match one of them.
    const PinboardID missing(testing::numberedUUID(99));
    struct Move {
        const char* name;
        PinboardID board;
        std::int64_t offset;
        std::optional<std::int64_t> expected;
    };
    // The result is an index in the whole list by sort order with the moved board taken out.
    // Moving A right leaves S, B, C, and landing after B is index 2; moving B right leaves S, A,
    // C, and landing after C is index 3. A step that would leave the board's own group, a zero
    // offset or an unlisted board gives nothing.
    const Move moves[] = {
        {"A right lands after B among S, B, C", idOf(a), 1, 2},
        {"B right lands after C", idOf(b), 1, 3},
        {"A left: first of its group", idOf(a), -1, std::nullopt},
        {"C right: never into the smart ones", idOf(c), 1, std::nullopt},
        {"by zero", idOf(b), 0, std::nullopt},
        {"not listed", missing, 1, std::nullopt},
        {"S alone in its group", idOf(s), 1, std::nullopt},
    };
    for (const Move& move : moves)
        EXPECT_EQ(ScopeItem::moveDestination(move.board, move.offset, withSmart), move.expected) << move.name;

    struct Drop {
        const char* name;
        PinboardID dragged, target;
        std::optional<std::int64_t> expected;
    };
    const Drop drops[] = {
        {"A on C", idOf(a), idOf(c), 2},
        {"C on A", idOf(c), idOf(a), 0},
        {"A on A", idOf(a), idOf(a), std::nullopt},
        {"A on a smart pinboard", idOf(a), idOf(s), std::nullopt},
        {"onto a missing pinboard", idOf(a), missing, std::nullopt},
    };
    // The list with S is used just where the target is S. Elsewhere S is left out, so the indices
    // 2 and 0 count A, B and C alone; S sorts ahead of A and would take a place in the count.
    for (const Drop& drop : drops)
        EXPECT_EQ(ScopeItem::dropDestination(drop.dragged, drop.target, drop.target == idOf(s) ? withSmart : manual), drop.expected)
            << drop.name;
}

TEST(ScopeItemTest, EqualityComparesThePinboardWhileTheIdentityIsItsScope)
{
    Pinboard ideas = board(1, "Ideas", 1);
    // The item keeps its own copy of the pinboard: renaming the board afterwards leaves this one
    // with the old name, which is why the two items differ while their identities agree.
    const ScopeItem before = ScopeItem::of(ideas);
    ideas.name = "Ideas 2";
    const ScopeItem after = ScopeItem::of(ideas);
    EXPECT_NE(before, after);
    EXPECT_EQ(before.id(), after.id());
    EXPECT_EQ(before.id(), PanelScope::pinboard(ideas.id));
    EXPECT_NE(ScopeItem::history(), ScopeItem::pinned());
    ideas.rule = SmartRule::pinned();
    EXPECT_NE(ScopeItem::of(ideas).kind, after.kind) << "the rule alone makes a pinboard smart";
    // Items with the same identity but different names are separate elements, and the repeated one
    // collapses, leaving two. The hash has to agree with equality, not with the identity alone.
    const std::unordered_set<ScopeItem> set{before, after, before};
    EXPECT_EQ(set.size(), 2u);
}

TEST(PinboardMarkTest, PaletteColoursComeFromTheTokenElseFromTheIdentifier)
{
    // Without a known token the colour is the sum of the identifier's sixteen bytes modulo the
    // eight colours. Here 16 × 255 = 4080, and 4080 modulo 8 is 0, which is red; a sum kept in a
    // single byte would be 240 and also give 0.
    UUID::Bytes allOnes{};
    allOnes.fill(255);
    struct Case {
        const char* name;
        UUID uuid;
        std::optional<std::string> token;
        TavloPinboardColor expected;
    };
    // The nil identifier falls back to red, so in the rows that use it an orange result must come
    // from the token. Token names are matched with their case: "Blue" is unknown and falls through
    // to the identifier.
    const Case cases[] = {
        {"token blue", testing::numberedUUID(5), "blue", TavloPinboardColor::blue},
        {"token Blue is no colour: nil identifier gives red", UUID(), "Blue", TavloPinboardColor::red},
        {"nil identifier", UUID(), std::nullopt, TavloPinboardColor::red},
        {"\"signal\" is orange", UUID(), "signal", TavloPinboardColor::orange},
        {"…0001 gives orange", *UUID::parse("00000000-0000-0000-0000-000000000001"), std::nullopt, TavloPinboardColor::orange},
        {"sixteen bytes of 255 sum to 4080: red", UUID(allOnes), std::nullopt, TavloPinboardColor::red},
    };
    for (const Case& testCase : cases) {
        Pinboard pinboard = board(0, "p", 0);
        pinboard.id = PinboardID(testCase.uuid);
        pinboard.colorToken = testCase.token;
        EXPECT_EQ(PinboardMark::paletteIndex(pinboard), testCase.expected) << testCase.name;
    }
    EXPECT_EQ(PinboardMark::paletteIndexNamed("graphite"), TavloPinboardColor::graphite);
    // Names are compared as they stand, without trimming spaces.
    EXPECT_EQ(PinboardMark::paletteIndexNamed(" red"), std::nullopt);
}

TEST(PinboardMarkTest, ColoursInUseCountStoredKnownTokensAndTheNextIsTheFirstUnused)
{
    std::vector<Pinboard> pinboards;
    for (const std::optional<std::string>& token : {std::optional<std::string>("red"), std::optional<std::string>(),
                                                    std::optional<std::string>("pink"), std::optional<std::string>("red")}) {
        // The current size serves as the number, so the four boards get different identifiers.
        pinboards.push_back(board(static_cast<std::uint32_t>(pinboards.size()), "p", 0));
        pinboards.back().colorToken = token;
    }
    // The board without a token and the one with the unknown "pink" are skipped, although each
    // still has a colour derived from its identifier. The second red is kept, because the choice
    // of the next colour depends on how many are in use.
    EXPECT_EQ(PinboardMark::usedPaletteIndices(pinboards),
              (std::vector<TavloPinboardColor>{TavloPinboardColor::red, TavloPinboardColor::red}));
    EXPECT_TRUE(PinboardMark::usedPaletteIndices({}).empty());

    using C = TavloPinboardColor;
    // Listed in palette order, which decides both the first unused colour and the result once none
    // is free: the count modulo 8 is then the index, so eight give index 0, red, and nine give
    // index 1, orange.
    const std::vector<C> all{C::red, C::orange, C::yellow, C::green, C::teal, C::blue, C::purple, C::graphite};
    std::vector<C> nine = all;
    nine.push_back(C::red);
    EXPECT_EQ(nextPinboardColor(std::vector<C>{C::red, C::orange}), C::yellow);
    EXPECT_EQ(nextPinboardColor(all), C::red) << "8 modulo 8";
    EXPECT_EQ(nextPinboardColor(nine), C::orange) << "9 modulo 8";
}

TEST(PinboardMarkTest, OnlyTheFirstScalarDecidesWhetherASymbolNameIsAnEmoji)
{
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"\U0001F600", true}, // grinning face
        {"\u2B50", true}, // star: emoji presentation
        {"\u263A", true}, // smiling face: emoji above U+238D without presentation
        {"\u263Aabc", true}, // the rest is not looked at
        {"star.fill", false}, {"1", false}, {"#", false}, {"\u00A9", false}, // copyright sign: emoji, but below U+238D
        {"", false},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(PinboardMark::isEmoji(testCase.text), testCase.expected) << testCase.text;
}

} // namespace
} // namespace tavlo
