// The shelf's lengths, computed and never measured: the lane's starts behind its lead items, card
// spans for the rubber band, where revealing a clip scrolls, day marks on the ribbon and their
// thinning, the ribbon's thumb and the lane's fades, the narrow header, the card metrics per
// density and text scale, and the small cards' code groups, countdown and ghost texts.
#include "TavloPanelUI/Clips/CodeSlotCard.h"
#include "TavloPanelUI/EdgeFadeMask.h"
#include "TavloPanelUI/Shelf/GhostCard.h"
#include "TavloPanelUI/RibbonDayLabels.h"
#include "TavloPanelUI/Shelf/ShelfCard.h"
#include "TavloPanelUI/Shelf/ShelfLane.h"
#include "TavloPanelUI/Shelf/ShelfRibbon.h"
#include "TavloPanelUI/Shelf/ShelfView.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "TavloDomain/Tag.h"
#include "TavloPanelUI/Clips/ClipAreaItemList.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavlo {
namespace {

// The identifier is built from the title, so two days in one list need different titles.
ClipAreaItem day(std::string title)
{
    return {ClipAreaItem::Day{title, "day-" + title}};
}

// Wraps the sample summary with this number; the tests get the matching identifier back from
// testing::summary with the same number.
ClipAreaItem clip(std::uint32_t number)
{
    return {ClipAreaItem::Clip{testing::summary(number), number}};
}

// With these metrics a card is 208 wide, a day divider 24, and 12 separates neighbours, so a card
// advances the lane by 220 and a divider by 36. The expected positions below follow from these
// numbers.
const ShelfLane::Metrics comfortable = ShelfLane::metrics(ClipCardDensity::comfortable, TavloTextScale::medium);

TEST(ShelfLaneTest, TheLaneStartsBehindItsLeadItems)
{
    // An unset queue and a queue with zero remaining differ: unset adds no tray, zero still adds
    // one of 128. From two entries to four the tray grows by 62 each, 134, 196 and 258, and six
    // entries take no more than four. The full case is 12 + 108 + 270 + 220 = 610.
    struct Case {
        ShelfLane::LeadItems lead;
        double start;
    };
    // A code card 96 + 12, a tray of six entries (four shown) 258 + 12, a ghost 208 + 12.
    for (const Case& c :
         {Case{{}, 12}, Case{{.code = true, .queueRemaining = 6, .ghost = true}, 610}, Case{{.queueRemaining = 0}, 12 + 128 + 12},
          Case{{.queueRemaining = 2}, 12 + 134 + 12}, Case{{.queueRemaining = 3}, 12 + 196 + 12}})
        EXPECT_EQ(ShelfLane::leadingOffset(c.lead, comfortable), c.start) << c.start;

    const std::vector<ClipAreaItem> items{day("Today"), clip(1), clip(2)};
    std::vector<double> starts;
    // The callback is called for cards and not for the day divider, which still takes up room: 610
    // + 24 + 12 = 646 for the first card, then 646 + 208 + 12 = 866. Returning true asks for the
    // next card.
    ShelfLane::forEachCardSpan(items, 610, comfortable, [&](const ClipID&, double minX, double) {
        starts.push_back(minX);
        return true;
    });
    EXPECT_EQ(starts, (std::vector<double>{646, 866}));
}

TEST(ShelfLaneTest, CardFramesTakeTheCardsTheSpanMeetsAndStopPastIt)
{
    const std::vector<ClipAreaItem> items{clip(1), day("Yesterday"), clip(2), clip(3)};
    // Cards span [12, 220], [268, 476], [488, 696].
    struct Case {
        double minX;
        double maxX;
        std::vector<std::uint32_t> clips;
    };
    // Both ends of the span are inclusive: ending at 12 touches card 1, and 220 to 268 touches the
    // edges of two cards. The span from 230 to 256 lies over the divider and meets none; the one
    // from 300 takes card 2, which starts before it.
    for (const Case& c : {Case{0, 11, {}}, Case{0, 12, {1}}, Case{220, 268, {1, 2}}, Case{230, 256, {}}, Case{300, 2000, {2, 3}}}) {
        std::vector<ClipID> expected;
        for (const std::uint32_t number : c.clips)
            expected.push_back(testing::summary(number).id);
        EXPECT_EQ(ShelfLane::cardFrames(items, 12, comfortable, c.minX, c.maxX), expected) << c.minX << " to " << c.maxX;
    }
}

TEST(ShelfLaneTest, RevealingAClipScrollsOnlyWhenItLacksItsMargin)
{
    const std::vector<ClipAreaItem> items{clip(1), clip(2), clip(3), clip(4), clip(5)};
    using Kind = ShelfLane::Reveal::Kind;
    // A card needs 36 points free on each side. Card 2 at offset 0 spans 232 to 440 and has them,
    // so nothing scrolls. Card 3 ends at 660, and 660 − 600 + 36 = 96 brings its right margin into
    // view. Card 1 starts at 12, and 12 − 36 is negative, so the offset stops at 0.
    struct Case {
        std::uint32_t clip;
        double offset;
        ShelfLane::Reveal reveal;
    };
    // Container 600; card n spans [12 + 220 (n − 1), + 208].
    for (const Case& c : {Case{1, 0, {Kind::offset, 0}}, Case{2, 0, {}}, Case{3, 0, {Kind::offset, 660 - 600 + 36}},
                          Case{1, 300, {Kind::offset, 0}}, Case{4, 100, {Kind::offset, 880 - 600 + 36}}})
        EXPECT_EQ(ShelfLane::reveal(items, 12, comfortable, testing::summary(c.clip).id, {c.offset, 2000, 600}), c.reveal)
            << c.clip << " at " << c.offset;
    // Two cases have no computed offset and fall back to scrolling by item: the gallery density,
    // and a clip that is not in the list.
    const ShelfLane::Metrics gallery = ShelfLane::metrics(ClipCardDensity::gallery, TavloTextScale::medium);
    EXPECT_EQ(ShelfLane::reveal(items, 12, gallery, testing::summary(2).id, {0, 2000, 600}).kind, Kind::itemID);
    EXPECT_EQ(ShelfLane::reveal(items, 12, comfortable, testing::summary(9).id, {0, 2000, 600}).kind, Kind::itemID);
}

TEST(RibbonDayLabelsTest, MarksLieWhereTheirDividersAreAndThinOut)
{
    const std::vector<ClipAreaItem> items{day("A"), clip(1), clip(2), clip(3), day("B")};
    // A's divider is at the lane's start, 12. The first card follows at 12 + 36 = 48, and three
    // cards of 220 put B at 708.
    const std::vector<RibbonDayLabels::DayMark> marks = RibbonDayLabels::marks(items, 12, comfortable);
    EXPECT_EQ(marks, (std::vector<RibbonDayLabels::DayMark>{{"A", 12}, {"B", 708}}));
    const std::vector<RibbonDayLabels::DayMark> placed = RibbonDayLabels::placeOnRibbon(marks, 2000, 600);
    ASSERT_EQ(placed.size(), 2U);
    // Lane positions are scaled by 600 / 2000: 12 becomes 3.6 and 708 becomes 212.4. A tolerance
    // is used because these products need not be exact in binary floating point.
    EXPECT_NEAR(placed[0].x, 3.6, 1e-9);
    EXPECT_NEAR(placed[1].x, 212.4, 1e-9);

    struct Case {
        std::vector<double> lane;
        double ribbon;
        std::vector<double> shown;
    };
    // Lane positions on a lane of 1000 shown on a ribbon of 1000: 40 apart drops the later, 64 keeps
    // both; past ribbon − 64 a mark rests there; under 64 points wide everything sits at 0.
    for (const Case& c : {Case{{100, 140}, 1000, {100}}, Case{{100, 164}, 1000, {100, 164}}, Case{{100, 990}, 1000, {100, 936}},
                          Case{{10, 20, 30}, 50, {0}}, Case{{}, 1000, {}}}) {
        // The lane is 1000 long, so on a ribbon of 1000 the positions are not scaled and the
        // 64-point rule can be read off directly. A distance of exactly 64 is enough. On the
        // ribbon of 50 the three marks collapse to 0, so the first one alone is left.
        std::vector<RibbonDayLabels::DayMark> lane;
        for (const double x : c.lane)
            lane.push_back({"day", x});
        std::vector<double> shown;
        for (const RibbonDayLabels::DayMark& mark : RibbonDayLabels::placeOnRibbon(lane, 1000, c.ribbon))
            shown.push_back(mark.x);
        EXPECT_EQ(shown, c.shown) << c.ribbon;
    }
    EXPECT_TRUE(RibbonDayLabels::placeOnRibbon(marks, 0, 600).empty()) << "a lane not measured yet shows none";
}

TEST(ShelfRibbonTest, TheThumbStandsForTheVisiblePartAndTheFadesForWhatLiesBeyond)
{
    // The first argument is offset, content width and container width. A lane that fits, or has no
    // width yet, has no thumb.
    EXPECT_EQ(ShelfRibbon::thumb({0, 500, 600}, 600), std::nullopt);
    EXPECT_EQ(ShelfRibbon::thumb({0, 0, 600}, 600), std::nullopt);
    EXPECT_EQ(ShelfRibbon::thumb({0, 2400, 600}, 600), (ShelfRibbon::Thumb{0, 150}));
    // The width is 600 × 600 / 2400 = 150 and the position 1800 × 600 / 2400 = 450, so at the end
    // of the lane the thumb ends exactly at the ribbon's end, 600.
    EXPECT_EQ(ShelfRibbon::thumb({1800, 2400, 600}, 600), (ShelfRibbon::Thumb{450, 150}));
    // In proportion the thumb would be 600 × 600 / 60000 = 6 wide; it is held at the minimum of
    // 24.
    EXPECT_EQ(ShelfRibbon::thumb({900, 60000, 600}, 600)->width, 24);

    // Zero content means not measured, unlike a measured 500 that fits: the trailing fade is shown
    // already, though the ribbon has no thumb in that state. In the last row 1400 + 600 reaches
    // 2000, so the trailing fade goes.
    EXPECT_EQ(EdgeFadeMask::lane(0, 0, 600), (EdgeFadeMask{0, 24})) << "before the first report";
    EXPECT_EQ(EdgeFadeMask::lane(0, 500, 600), (EdgeFadeMask{0, 0}));
    EXPECT_EQ(EdgeFadeMask::lane(100, 2000, 600), (EdgeFadeMask{24, 24}));
    EXPECT_EQ(EdgeFadeMask::lane(1400, 2000, 600), (EdgeFadeMask{24, 0}));
}

TEST(ShelfViewTest, NarrowBelow1100WithTheQueryFieldWidthsAndCardAreas)
{
    EXPECT_TRUE(ShelfView::isNarrow(1099.5));
    EXPECT_FALSE(ShelfView::isNarrow(1100));
    EXPECT_EQ(ShelfView::queryFieldWidth(false, false, TavloTextScale::medium), 280);
    EXPECT_EQ(ShelfView::queryFieldWidth(false, true, TavloTextScale::medium), 420);
    // The large text scale multiplies by 1.15: 280 becomes 322 and 420 becomes 483. The narrow
    // width of 32 is not scaled, and a narrow header with the second flag set has no fixed width
    // at all.
    EXPECT_EQ(ShelfView::queryFieldWidth(false, false, TavloTextScale::large), 322);
    EXPECT_EQ(ShelfView::queryFieldWidth(false, true, TavloTextScale::large), 483);
    EXPECT_EQ(ShelfView::queryFieldWidth(true, false, TavloTextScale::large), 32);
    EXPECT_EQ(ShelfView::queryFieldWidth(true, true, TavloTextScale::medium), std::nullopt);
    EXPECT_EQ(ShelfView::cardAreaHeight(ClipCardDensity::compact, TavloTextScale::medium), 140);
    EXPECT_EQ(ShelfView::cardAreaHeight(ClipCardDensity::comfortable, TavloTextScale::medium), 228);
    EXPECT_EQ(ShelfView::cardAreaHeight(ClipCardDensity::gallery, TavloTextScale::medium), 448);
    using R = ShelfView::Region;
    EXPECT_EQ(ShelfView::regionOrder(DockedEdge::bottom), (std::vector<R>{R::header, R::banner, R::cards, R::footer}));
    // Docked at the top, the regions are the exact reverse of the bottom order, so the footer
    // comes first and the header last.
    EXPECT_EQ(ShelfView::regionOrder(DockedEdge::top), (std::vector<R>{R::footer, R::cards, R::banner, R::header}));
}

TEST(ShelfCardTest, MetricsPerDensityAndScaleAndWhatTheHeaderEndsWith)
{
    const ShelfCard::Metrics card = ShelfCard::metrics(ClipCardDensity::comfortable, TavloTextScale::medium);
    EXPECT_EQ(std::make_tuple(card.width, card.height, card.radius), std::make_tuple(208.0, 208.0, 16.0));
    // 10 + 18 + 6 header, 128 preview, 6 + 16 title, 2 + 14 badges: 8 of 208 left.
    EXPECT_EQ(card.topPadding + card.headerHeight + card.rowGap + card.previewHeight + card.rowGap + card.titleHeight + 2
                  + card.badgeHeight,
              200);
    const ShelfCard::Metrics large = ShelfCard::metrics(ClipCardDensity::comfortable, TavloTextScale::large);
    // 208 × 1.15 is 239.2, and the card takes the whole number 239. The corner radius stays 16 at
    // both scales.
    EXPECT_EQ(std::make_tuple(large.width, large.height, large.radius), std::make_tuple(239.0, 239.0, 16.0));
    const ShelfCard::Metrics compact = ShelfCard::metrics(ClipCardDensity::compact, TavloTextScale::medium);
    EXPECT_EQ(std::make_tuple(compact.width, compact.height, compact.radius), std::make_tuple(176.0, 120.0, 12.0));
    // Gallery has the same card metrics as comfortable, although its card area above is 448 high
    // and not 228.
    EXPECT_EQ(ShelfCard::metrics(ClipCardDensity::gallery, TavloTextScale::medium), card);

    using A = ShelfCard::Accessory;
    struct Case {
        bool masked;
        bool hovered;
        std::optional<std::int64_t> left;
        A accessory;
    };
    // The time left is in seconds. For an unmasked card hovering wins over the countdown, and the
    // countdown shows at 59 minutes but not at 90. A masked card keeps its reveal button even when
    // hovered, and there the countdown shows at two hours too.
    for (const Case& c :
         {Case{false, false, 30, A::countdown}, Case{false, false, 59 * 60, A::countdown}, Case{false, false, 90 * 60, A::time},
          Case{false, false, std::nullopt, A::time}, Case{false, true, 30, A::hoverButtons}, Case{true, true, 7200, A::countdownAndReveal},
          Case{true, false, std::nullopt, A::reveal}})
        EXPECT_EQ(ShelfCard::accessory(c.masked, c.hovered, c.left), c.accessory) << c.masked << c.hovered << c.left.value_or(-1);

    // Three boards are shown as dots, so five leave 2 beyond them; with three there is nothing to
    // count, which is nothing and not zero.
    EXPECT_EQ(ShelfCard::boardsBeyondDots(5), 2U);
    EXPECT_EQ(ShelfCard::boardsBeyondDots(3), std::nullopt);

    // 1235 tags leave 1234 after the one that is named, enough digits for the grouping mark to
    // appear and differ between the two locales.
    const std::vector<Tag> tags(1235, Tag{TagID(testing::numberedUUID(1)), "draft", std::nullopt});
    EXPECT_EQ(ShelfCard::tagText(std::span(tags).first(1), Locale("en_US")), "#draft");
    EXPECT_EQ(ShelfCard::tagText(tags, Locale("en_US")), "#draft +1,234");
    EXPECT_EQ(ShelfCard::tagText(tags, Locale("de_DE")), "#draft +1.234") << "the count is written in the reader's digits";
}

TEST(CodeSlotCardTest, GroupsCountdownAndTheGhostsTexts)
{
    struct Case {
        const char* text;
        std::vector<std::string> groups;
    };
    // Text with a space is split there. Unbroken text is cut into threes from the left with a
    // shorter last group, except that four characters stay whole. Blank text gives one empty
    // group, not an empty list.
    for (const Case& c : {Case{"123 456", {"123", "456"}}, Case{"1234", {"1234"}}, Case{"12345", {"123", "45"}},
                          Case{"1234567", {"123", "456", "7"}}, Case{"   ", {""}}})
        EXPECT_EQ(CodeSlotCard::codeGroups(c.text), c.groups) << c.text;

    ClipSummary code = testing::summary(1);
    // Timestamps are in milliseconds. The whole span is 300 s, and at the moment asked 149,600 ms
    // remain: shown as 150 whole seconds, while the fraction keeps the exact 149.6.
    code.lastUsedAt = Timestamp(36'000'000);
    code.expiresAt = Timestamp(36'300'000);
    const CodeSlotCard::Countdown left = CodeSlotCard::countdown(code, Timestamp(36'150'400));
    EXPECT_EQ(left.seconds, 150);
    EXPECT_DOUBLE_EQ(left.fraction, 149.6 / 300);
    // Past the expiry both values stop at zero and do not turn negative.
    EXPECT_EQ(CodeSlotCard::countdown(code, Timestamp(40'000'000)), (CodeSlotCard::Countdown{0, 0}));
    code.expiresAt.reset();
    // Without an expiry the fraction is 1, a full one, which tells this state from an expired code
    // although the seconds are 0 in both.
    EXPECT_EQ(CodeSlotCard::countdown(code, Timestamp(0)), (CodeSlotCard::Countdown{0, 1}));

    const Locale english("en_US");
    // Sizes are decimal megabytes, 12,400,000 / 1,000,000 = 12.4, and a whole number is written
    // without a decimal part, as in 10 MB.
    SkippedCopy ghost{
        .kind = ContentKind::image, .byteSize = 12'400'000, .limit = 10'000'000, .app = AppIdentity{"org.preview", "Preview"}};
    EXPECT_EQ(GhostCard::title(ghost, english), "Not saved: 12.4 MB image from Preview");
    EXPECT_EQ(GhostCard::detail(ghost, english), "(limit 10 MB)");
}

} // namespace
} // namespace tavlo
