// Errors that end a task nobody awaits fail the running test, unless the test says it expects them.
//
//     ExpectedSpawnedTaskFailures expected;
//     ... run the work whose spawned task fails ...
//     EXPECT_EQ(expected.errorTypes(), (std::vector<std::string>{"tavlo::StorageError"}));
//
// Such an error is otherwise only a line in the log, and a test would pass over a fault it never
// looks for. Every test program installs the hook before its first test.
#pragma once

#include <string>
#include <vector>

namespace tavlo::testing {

void failTestsOnSpawnedTaskFailures();

// While one lives, errors of spawned tasks are collected instead of failing the test. One at a time.
class ExpectedSpawnedTaskFailures {
public:
    ExpectedSpawnedTaskFailures();
    ~ExpectedSpawnedTaskFailures();
    ExpectedSpawnedTaskFailures(const ExpectedSpawnedTaskFailures&) = delete;
    ExpectedSpawnedTaskFailures& operator=(const ExpectedSpawnedTaskFailures&) = delete;

    // The type names of the errors heard so far, in the order they arrived ("std::logic_error").
    std::vector<std::string> errorTypes() const;
};

} // namespace tavlo::testing
