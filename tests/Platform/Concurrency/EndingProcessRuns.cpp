/*
 * Starts the test binary again, limited to the calling test, and checks how each child exits.
 */
#include "EndingProcessRuns.h"

#include "TestSupport/RunProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tavlo::testing {

bool isEndingProcessRun(const char* childVariable)
{
    return std::getenv(childVariable) != nullptr;
}

void expectEndingProcessRunsEndCleanly(const char* childVariable, int runs)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Needs a running test: outside one there is no current test info to read.
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = "--gtest_filter=" + std::string(test.test_suite_name()) + "." + test.name();
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    // Appended last so that it overrides an earlier detect_leaks; the caller's other options stay
    // in force.
    const std::string withoutLeakCheck = std::string(sanitizerOptions ? sanitizerOptions : "") + ":detect_leaks=0";
    for (int run = 0; run < runs; ++run) {
        const ProcessResult ended = runProcess({self, filter}, {.environment = {{childVariable, "1"}, {"ASAN_OPTIONS", withoutLeakCheck}}});
        // A failed assertion returns from this function only; the calling test goes on.
        ASSERT_EQ(ended.exitCode, 0) << "run " << run << ": " << ended.errorOutput;
    }
}

} // namespace tavlo::testing
