// The paste queue's slot row and countdown ring: clamping, what each slot draws, and the arc.
#include "DesignTesting.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloCountdownRing.h"
#include "TavloDesign/TavloSlotRow.h"

#include "Platform/UI/EnvironmentKeys.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using State = TavloSlotRow::SlotState;
using testing::PlacedView;
using testing::tokenPaint;

// Both counts are bounded on construction: the total is raised to at least 0, then the delivered
// count is held between 0 and that stored total. Order matters for -3 and 2, where delivered has
// to end at 0 because the total did. Likewise 9 delivered of 4 is stored as 4.
TEST(TavloSlotRow, CountsAreClampedWhenMade)
{
    struct Case {
        std::int64_t total;
        std::int64_t delivered;
        std::int64_t storedTotal;
        std::int64_t storedDelivered;
    };
    for (const Case& test : {Case{-3, 2, 0, 0}, Case{4, 9, 4, 4}, Case{5, -1, 5, 0}, Case{5, 3, 5, 3}}) {
        SCOPED_TRACE(test.total);
        const TavloSlotRow row(test.total, test.delivered, true, false);
        EXPECT_EQ(row.total(), test.storedTotal);
        EXPECT_EQ(row.delivered(), test.storedDelivered);
    }
    // A negative total must also draw nothing at all, not just report zero, so the whole display
    // list is checked and printed if it holds anything.
    const ui::DisplayList empty = PlacedView(ui::View(TavloSlotRow(-3, 0, false, false))).list();
    EXPECT_TRUE(empty.items.empty()) << empty.dump();
}

// Past twelve slots the row writes the remainder as text: 1012 less 12 leaves 1000, which "en"
// groups as "+1,000" and "de" as "+1.000". A total of exactly 12 is the last one without text, and
// 13 is the first with it.
TEST(TavloSlotRow, AtMostTwelveSlotsThenTheRestInTheLocale)
{
    struct Case {
        std::int64_t total;
        const char* locale;
        std::size_t slots;
        std::optional<std::string> overflow;
    };
    for (const Case& test :
         {Case{12, "en", 12, std::nullopt}, Case{13, "en", 12, "+1"}, Case{1012, "en", 12, "+1,000"}, Case{1012, "de", 12, "+1.000"}}) {
        SCOPED_TRACE(test.total);
        const ui::View row = ui::View(TavloSlotRow(test.total, 0, false, false)).environment(ui::env::locale, Locale(test.locale));
        const ui::DisplayList list = PlacedView(row).list();
        // Fills can stand for slots here because nothing is being delivered, so each slot is one
        // plain tile. A row in delivery would add a fill for the current slot's dot and leave
        // delivered slots without one.
        EXPECT_EQ(list.all<ui::FillItem>().size(), test.slots);
        const auto texts = list.all<ui::TextItem>();
        // A missing text becomes nullopt, so one comparison covers both the absent and the wrong
        // text, and front() is not called on an empty result.
        EXPECT_EQ(texts.empty() ? std::nullopt : std::optional<std::string>(texts.front()->text), test.overflow);
    }
    // The total is 13 so that the row has overflow text, which could otherwise surface as an
    // element of its own.
    EXPECT_TRUE(PlacedView(ui::View(TavloSlotRow(13, 0, false, false))).accessibility().children.empty())
        << "hidden, overflow text included";
}

// While delivering, slots below the delivered count are delivered, the slot at that index is
// current and the rest are pending. With 2 of 5, index 2 is current. With 5 of 5 no index equals
// the count, so no slot is current. When nothing is being delivered the count is ignored, which is
// why 3 delivered still gives five pending slots.
TEST(TavloSlotRow, SlotStatesFollowDeliveryAndSuspension)
{
    using enum State;
    struct Case {
        std::int64_t delivered;
        bool isDelivering;
        std::vector<State> states;
    };
    for (const Case& test :
         {Case{3, false, {pending, pending, pending, pending, pending}}, Case{2, true, {delivered, delivered, current, pending, pending}},
          Case{5, true, {delivered, delivered, delivered, delivered, delivered}}}) {
        SCOPED_TRACE(test.delivered);
        const TavloSlotRow row(5, test.delivered, test.isDelivering, false);
        for (std::int64_t index = 0; index < 5; ++index)
            EXPECT_EQ(row.state(index), test.states[static_cast<std::size_t>(index)]) << index;
    }
}

TEST(TavloSlotRow, WhatEachSlotDraws)
{
    const ui::EnvironmentValues atTwice = ui::EnvironmentValues().with(ui::env::displayScale, 2.0);
    // Delivering 2 of 4: two hollow tiles, a filled one with its dot, a filled one.
    const ui::DisplayList running = PlacedView(ui::View(TavloSlotRow(4, 2, true, false)), atTwice).list();
    const auto fills = running.all<ui::FillItem>();
    const auto strokes = running.all<ui::StrokeItem>();
    // The exact count is asserted before indexing, as the checks below rely on paint order: the
    // current tile, the dot on top of it, then the pending tile.
    ASSERT_EQ(fills.size(), 3u) << running.dump();
    EXPECT_EQ(fills[0]->paint, tokenPaint(TavloColor::signal()));
    EXPECT_EQ(fills[1]->paint, tokenPaint(TavloColor::onSignal()));
    EXPECT_EQ(fills[1]->path.bounds().size, (ui::Size{3, 3})) << "the current slot's dot";
    // Two strokes are the outlines of the hollow delivered tiles and two are the edges of the
    // filled ones, in slot order.
    ASSERT_EQ(strokes.size(), 4u);
    for (std::size_t index : {0u, 1u}) {
        EXPECT_EQ(strokes[index]->paint, tokenPaint(TavloColor::textTertiary()));
        EXPECT_EQ(strokes[index]->style.lineWidth, 1.25);
    }
    EXPECT_EQ(strokes[2]->paint, tokenPaint(TavloColor::signalEdge()));
    EXPECT_EQ(strokes[2]->style.lineWidth, 0.5) << "one device pixel at 2x";
    // Path bounds give the middle of the stroke. Half of 1.25 is 0.625, so the sum goes from the
    // first outline's middle to its tile's edge, over the gap of 3, and on to the middle of the
    // next outline: 4.25 in all.
    EXPECT_EQ(strokes[0]->path.bounds().maxX() + 0.625 + 3 + 0.625, strokes[1]->path.bounds().minX())
        << "3 points apart, outlines inset by half their width";

    // Suspended: tertiary tiles without edges; the current one keeps its dot.
    const ui::DisplayList paused = PlacedView(ui::View(TavloSlotRow(3, 1, true, true))).list();
    EXPECT_EQ(paused.all<ui::StrokeItem>().size(), 1u) << "only the delivered outline";
    const auto pausedFills = paused.all<ui::FillItem>();
    // Two filled tiles plus the dot make three fills. The dot keeps its paint, so the current slot
    // can still be told from the pending one when both tiles have the same colour.
    ASSERT_EQ(pausedFills.size(), 3u);
    EXPECT_EQ(pausedFills[0]->paint, tokenPaint(TavloColor::textTertiary()));
    EXPECT_EQ(pausedFills[1]->paint, tokenPaint(TavloColor::onSignal()));
    EXPECT_EQ(pausedFills[2]->paint, tokenPaint(TavloColor::textTertiary()));

    // The edge is one device pixel and never wider than a point.
    for (double scale : {0.0, 0.5, 1.0}) {
        // One divided by the scale would be infinite at 0 and 2 points at 0.5. The width has to be
        // capped at 1 for both, and 1x gives 1 by itself.
        SCOPED_TRACE(scale);
        const ui::DisplayList list =
            PlacedView(ui::View(TavloSlotRow(1, 0, false, false)), ui::EnvironmentValues().with(ui::env::displayScale, scale)).list();
        EXPECT_EQ(list.all<ui::StrokeItem>().front()->style.lineWidth, 1);
    }
}

TEST(TavloCountdownRing, RemainingIsClampedAndTheArcEndsAtTwelve)
{
    struct Case {
        double given;
        double stored;
    };
    // The fraction is held between 0 and 1. NaN needs its own handling, because it compares false
    // with both bounds and would pass through an ordinary clamp; it has to come out as 0.
    for (const Case& test : {Case{-0.5, 0}, Case{1.7, 1}, Case{0.25, 0.25}, Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        SCOPED_TRACE(test.given);
        EXPECT_EQ(TavloCountdownRing(test.given, 20, 2).remaining(), test.stored);
    }
    const ui::DisplayList list = PlacedView(ui::View(TavloCountdownRing(0.25, 20, 2)).fixedSize()).list();
    const auto strokes = list.all<ui::StrokeItem>();
    // The full track is drawn first and the arc of the remaining time second, so the arc lies on
    // top.
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0]->paint, tokenPaint(TavloColor::lineHairline()));
    // The path is inset by half the line width on each side: 20 less 2 leaves 18, and the stroke
    // then reaches one point further out all round.
    EXPECT_EQ(strokes[0]->path.bounds().size, (ui::Size{18, 18})) << "the strokes' outer edge touches the 20-point square";
    EXPECT_EQ(strokes[1]->style.lineCap, ui::StrokeStyle::Cap::round);
    EXPECT_TRUE(PlacedView(ui::View(TavloCountdownRing(0.25, 20, 2))).accessibility().children.empty());
}

} // namespace
} // namespace tavlo
