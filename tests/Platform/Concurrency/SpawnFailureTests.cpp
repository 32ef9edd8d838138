/*
 * Checks what becomes of errors that no caller receives: those of spawned tasks, and those a
 * caller chooses to ignore. Spawned tasks run on a manual executor, so a failure happens at a
 * known point, and the captured log and the expected failures are then compared with it. The
 * errors carry a private text as their message, and the exact log lines prove that only the type
 * is written. Cancellation counts as no failure and leaves no trace in either case.
 */
#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/SpawnedTaskFailures.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace tavlo {
namespace {

// Stands in for an error of the program's own services, whose message quotes what it was about.
class ClipStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr const char* clipContent = "hunter2 is my password";

// The function is taken by value so that it lives in the coroutine's frame until the task runs.
// The co_return makes this a coroutine: without it, raise would run in the caller, before anything
// was spawned.
Task<void> throwing(std::function<void()> raise)
{
    raise();
    co_return;
}

struct SpawnFailureCase {
    const char* name;
    // Run twice per case, once by each way of spawning.
    std::function<void()> raise;
    // The log line and the type the hook hears; none when nothing is reported.
    std::optional<std::string> logged;
    std::optional<std::string> heard;
};

TEST(SpawnedTaskFailure, IsLoggedWithoutContentAndFailsTheTestUnlessCancelled)
{
    const SpawnFailureCase cases[] = {
        {"domain error", [] { throw ClipStoreError(clipContent); },
         "A task that nobody awaits failed with tavlo::(anonymous namespace)::ClipStoreError: <private>",
         "tavlo::(anonymous namespace)::ClipStoreError"},
        {"programming error", [] { throw std::logic_error(clipContent); },
         "A task that nobody awaits failed with std::logic_error: <private>", "std::logic_error"},
        {"cancellation", [] { throw CancellationError(); }, std::nullopt, std::nullopt},
    };
    for (const SpawnFailureCase& failure : cases) {
        SCOPED_TRACE(failure.name);
        testing::CapturedLog log;
        // Has to exist before the executor runs, since a failure nobody announced fails the
        // running test.
        testing::ExpectedSpawnedTaskFailures expected;
        ManualExecutor executor;
        spawnDetached(executor, throwing(failure.raise));
        TaskHandle handle = spawn(executor, throwing(failure.raise));
        executor.runUntilIdle();

        // A task that ended by throwing counts as finished too.
        EXPECT_TRUE(handle.isFinished());
        const std::vector<std::string> lines = log.messages("app");
        const std::vector<std::string> heard = expected.errorTypes();
        if (!failure.logged) {
            EXPECT_TRUE(lines.empty());
            EXPECT_TRUE(heard.empty());
            continue;
        }
        // One report comes from the detached task and one from the task with a handle: keeping a
        // handle does not silence a failure.
        EXPECT_EQ(lines, (std::vector<std::string>{*failure.logged, *failure.logged}));
        EXPECT_EQ(heard, (std::vector<std::string>{*failure.heard, *failure.heard}));
    }
}

TEST(SpawnedTaskFailure, FailsTheRunningTestThatDidNotExpectIt)
{
    testing::CapturedLog log;
    ManualExecutor executor;
    spawnDetached(executor, throwing([] { throw std::logic_error(clipContent); }));
    // The task throws only once the executor runs, so it is the run, not the spawn, that must
    // stand inside the macro.
    EXPECT_NONFATAL_FAILURE(executor.runUntilIdle(), "A task that nobody awaits failed with std::logic_error");
}

TEST(IgnoringFailure, GivesTheResultOrNothingAndLogsTheReasonWithoutContent)
{
    testing::CapturedLog log;
    // The threshold belongs to the shared store and outlasts this test, so it is set to info again
    // before the comparison.
    LogStore::shared().setFileThreshold(LogLevel::debug);
    EXPECT_EQ(ignoringFailure("the answer is known", [] { return 42; }), 42);
    // A function without a result gives true when it returned and false when it threw; one with a
    // result gives that result, or nothing.
    EXPECT_TRUE(ignoringFailure("nothing to do", [] {}));
    EXPECT_FALSE(ignoringFailure("a courtesy after the real work", [] { throw std::runtime_error(clipContent); }));
    EXPECT_EQ(syncWait(ignoringFailure("a guess with a fallback", throwing([] { throw std::logic_error(clipContent); }))), false);
    // A cancelled task gives false like a failed one, but adds no line: four failures here, three
    // lines below.
    EXPECT_FALSE(syncWait(ignoringFailure("the task was stopped", throwing([] { throw CancellationError(); }))));
    try {
        throw std::out_of_range(clipContent);
    } catch (...) {
        ignoringFailure("the handler goes on", std::current_exception());
    }
    LogStore::shared().setFileThreshold(LogLevel::info);

    EXPECT_EQ(log.messages("app"),
              (std::vector<std::string>{
                  "Ignored std::runtime_error: a courtesy after the real work",
                  "Ignored std::logic_error: a guess with a fallback",
                  "Ignored std::out_of_range: the handler goes on",
              }));
}

} // namespace
} // namespace tavlo
