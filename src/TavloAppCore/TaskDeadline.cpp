#include "TavloAppCore/TaskDeadline.h"

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Spawn.h"

#include <optional>
#include <utility>

namespace tavlo {
namespace {

Task<void> runThenReport(Task<void> job, AsyncStream<bool>::Continuation report)
{
    std::exception_ptr failure;
    try {
        co_await job;
    } catch (...) {
        failure = std::current_exception();
    }
    report.yield(true);
    // The deadline only needs the job's end; its error goes on to spawn(), which reports it.
    if (failure)
        std::rethrow_exception(failure);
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
