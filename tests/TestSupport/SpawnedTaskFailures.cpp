/*
 * Routes errors of spawned tasks through one hook, which either stores the error's type name in a
 * shared, mutex-guarded list or fails the running test. The list exists only while an
 * ExpectedSpawnedTaskFailures lives: its constructor creates the list and its destructor drops it.
 */
#include "TestSupport/SpawnedTaskFailures.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Log/ErrorDescription.h"
#include "Platform/Log/ErrorTypeName.h"

#include <gtest/gtest.h>

#include <cassert>
#include <mutex>
#include <optional>

namespace tavlo::testing {
namespace {

struct Expectation {
    std::mutex mutex;
    // Present while a test expects failures.
    std::optional<std::vector<std::string>> heard;
};

Expectation& expectation()
{
    static Expectation shared;
    return shared;
}

void onSpawnedTaskFailure(std::exception_ptr error)
{
    std::string type;
    std::string description;
    try {
        // The two helpers take no argument and so depend on a current exception, which rethrowing
        // provides inside the handler.
        std::rethrow_exception(error);
    } catch (...) {
        type = currentErrorTypeName();
        description = currentErrorDescription();
    }
    {
        // The lock covers only the list and is released before the failure is reported.
        std::lock_guard lock(expectation().mutex);
        if (expectation().heard) {
            expectation().heard->push_back(type);
            return;
        }
    }
    ADD_FAILURE() << "A task that nobody awaits failed with " << type << ": " << description
                  << " (a test that expects this says so with ExpectedSpawnedTaskFailures)";
}

} // namespace

void failTestsOnSpawnedTaskFailures()
{
    setSpawnedTaskFailureHook(&onSpawnedTaskFailure);
}

ExpectedSpawnedTaskFailures::ExpectedSpawnedTaskFailures()
{
    std::lock_guard lock(expectation().mutex);
    assert(!expectation().heard && "one expectation of spawned task failures at a time");
    expectation().heard.emplace();
}

ExpectedSpawnedTaskFailures::~ExpectedSpawnedTaskFailures()
{
    std::lock_guard lock(expectation().mutex);
    expectation().heard.reset();
}

std::vector<std::string> ExpectedSpawnedTaskFailures::errorTypes() const
{
    // The list is copied under the lock, since a task on another thread may still be adding to it.
    std::lock_guard lock(expectation().mutex);
    return *expectation().heard;
}

} // namespace tavlo::testing
