/*
 * Drives a ForgetProposal through request, cancel and confirm with hand-opened counts, then checks
 * the spans that forgetSpan computes. The proposal gets three functions: one turns a choice into a
 * span, one counts the clips in a span and one forgets a span. Counts wait in CountGates and the
 * executor runs only when told, so the test can deliver an answer after its request has been
 * replaced.
 */
#include "CountGate.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Text/Calendar.h"
#include "TavloSettingsUI/ForgetProposal.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavlo::settingsui {
namespace {

TEST(ForgetProposal, KeepsOnlyTheCountOfTheRequestStillAskedAboutAndForgetsTheSpanAtConfirming)
{
    ManualExecutor main;
    CountGates gates;
    // Captured by reference, so a later change alters what the next measurement returns.
    Duration nextSpan = Duration::seconds(300);
    std::vector<Duration> counted;
    std::vector<Duration> forgotten;
    const auto proposal = ForgetProposal::make({[&nextSpan](ForgetChoice) { return nextSpan; },
                                                [&](Duration span) {
                                                    counted.push_back(span);
                                                    return gates.count(span);
                                                },
                                                [&forgotten](Duration span) -> Task<void> {
                                                    forgotten.push_back(span);
                                                    co_return;
                                                }},
                                               main);

    proposal->request(ForgetChoice::fiveMinutes);
    main.runUntilIdle();
    EXPECT_EQ(proposal->pending.get(), ForgetChoice::fiveMinutes);
    EXPECT_EQ(proposal->count.get(), std::nullopt) << "asked at once, counted later";
    proposal->cancel();
    proposal->request(ForgetChoice::hour);
    main.runUntilIdle();
    // Both requests are waiting, oldest first, so index 0 is the cancelled five minutes. Answering
    // removes that gate, which moves the hour's count to index 0 for the next answer.
    gates.answer(0, 9);
    main.runUntilIdle();
    EXPECT_EQ(proposal->count.get(), std::nullopt) << "the five minutes' late count is not the hour's";
    gates.answer(0, 0);
    main.runUntilIdle();
    EXPECT_EQ(proposal->count.get(), 0) << "a count of none to delete is still shown";

    // The span was 300 seconds when the hour was requested. Only a fresh measurement inside
    // confirm can give 3720.
    nextSpan = Duration::seconds(3720);
    proposal->confirm();
    main.runUntilIdle();
    EXPECT_EQ(proposal->pending.get(), std::nullopt);
    EXPECT_EQ(forgotten, std::vector<Duration>{Duration::seconds(3720)}) << "measured when confirming";
    proposal->confirm();
    main.runUntilIdle();
    EXPECT_EQ(forgotten.size(), 1u) << "nothing pending: nothing forgotten";
}

TEST(ForgetProposal, TodayRunsFromTheStartOfTheDayAndCoversAtLeastAMinute)
{
    const Calendar utc("UTC", "en_US");
    const Timestamp midnight(1'700'006'400'000); // 2023-11-15T00:00:00Z
    // Five seconds after midnight the day is 5 seconds long, which is raised to the 60 second
    // minimum; at two hours the span is the full 7200.
    EXPECT_EQ(forgetSpan(ForgetChoice::today, midnight.advanced(Duration::seconds(5)), utc), Duration::seconds(60));
    EXPECT_EQ(forgetSpan(ForgetChoice::today, midnight.advanced(Duration::seconds(7200)), utc), Duration::seconds(7200));
    EXPECT_EQ(forgetSpan(ForgetChoice::fifteenMinutes, midnight, utc), Duration::seconds(900));
}

} // namespace
} // namespace tavlo::settingsui
