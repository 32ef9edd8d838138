#include "TavloAppCore/TaskDeadline.h"

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Spawn.h"

#include <optional>
#include <utility>

namespace tavlo {
namespace {

Task<void> runThenReport(Task<void> job, AsyncStream<bool>::Continuation report)
{
    try {
        co_await job;
    } catch (...) {
        // The job reports its own failures; here only its end matters.
    }
    report.yield(true);
}

} // namespace

Task<bool> finishesWithin(Executor& executor, ContinuousClock& clock, Duration limit, Task<void> job)
{
    // The first value decides: true from the job's end, false from the timer.
    auto made = AsyncStream<bool>::make();
    AsyncStream<bool> ends = std::move(made.first);
    const AsyncStream<bool>::Continuation report = std::move(made.second);
    TaskHandle running = spawn(executor, runThenReport(std::move(job), report));
    const ContinuousClock::TimerID timer = clock.scheduleAt(clock.now() + limit, [report] { report.yield(false); });
    const std::optional<bool> first = co_await ends.next();
    clock.cancelTimer(timer);
    // Leaving drops `running`, which cancels a job still under way.
    co_return first.value_or(false);
}

} // namespace tavlo
