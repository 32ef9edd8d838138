// A deferred request answers a run of requests once, after they pause or at the run's maximum lag.
#include "Platform/Concurrency/VirtualClock.h"
#include "TavloStorage/DeferredRequest.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavlo::testing {
namespace {

struct DeferralCase {
    const char* name;
    std::vector<int> requestedAt; // milliseconds, ascending
    std::vector<int> answeredAt;
};

// Includes both ends when the spacing divides the last time: every(150, 1350) gives the ten times
// 0, 150, ... 1350.
std::vector<int> every(int spacing, int last)
{
    std::vector<int> times;
    for (int at = 0; at <= last; at += spacing)
        times.push_back(at);
    return times;
}

TEST(DeferredRequestTests, ARunIsAnsweredOnceAfterItPausesOrAtItsMaximumLag)
{
    const DeferredRequest::Timing timing{Duration::milliseconds(250), Duration::milliseconds(1000)};
    // In the last case the gaps of 150 never reach the quiet of 250, so the lag answers at 1000.
    // The request at 1050 starts a new run, whose last request at 1350 is answered at 1600, well
    // before its own lag at 2050.
    const std::vector<DeferralCase> cases{
        {"one request, after the quiet", {0}, {250}},
        {"requests closer than the quiet, once after the last", {0, 100, 200}, {450}},
        {"a request after the answer starts the next run", {0, 300}, {250, 550}},
        {"a run that never pauses, at its maximum lag and then after its end", every(150, 1350), {1000, 1600}},
    };
    for (const DeferralCase& deferral : cases) {
        SCOPED_TRACE(deferral.name);
        VirtualClock clock;
        std::vector<int> answered;
        const auto request =
            DeferredRequest::make(clock, timing, [&] { answered.push_back(static_cast<int>(clock.now().wholeMilliseconds())); });
        for (const int at : deferral.requestedAt) {
            // Advances by the difference, hence the ascending times. An answer that falls due on
            // the way is given first: going from 0 to 300 passes the one at 250.
            clock.advance(Duration::milliseconds(at) - clock.now());
            request->request();
        }
        clock.advance(Duration::seconds(10));
        EXPECT_EQ(answered, deferral.answeredAt);
    }
}

TEST(DeferredRequestTests, NothingIsAnsweredOnceTheRequestIsGone)
{
    VirtualClock clock;
    int answers = 0;
    auto request = DeferredRequest::make(clock, {Duration::milliseconds(250), Duration::seconds(1)}, [&] { ++answers; });
    request->request();
    // Dropped while its answer is still due; the clock then passes both the quiet and the maximum
    // lag.
    request.reset();
    clock.advance(Duration::seconds(2));
    EXPECT_EQ(answers, 0);
}

} // namespace
} // namespace tavlo::testing
