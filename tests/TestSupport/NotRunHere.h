// A test that this machine cannot run (a kernel feature it lacks, a desktop service that cannot be
// kept apart from the user's own) says why and is counted as not run, never as passed:
//
//     if (const std::optional<std::string> why = whyOrcaCannotRunApart())
//         TAVLO_NOT_RUN_HERE(*why);
//
// GoogleTest counts a skipped test as passed in the program's exit status, and ctest would then
// report the whole entry as passed. A program in which such a test was skipped and nothing failed
// exits with `notRunHereExitCode` instead, which every suite's ctest entries name as their
// SKIP_RETURN_CODE: ctest lists the entry as not run, with the reason in its output.
#pragma once

#include <gtest/gtest.h>

namespace tavlo::testing {

inline constexpr int notRunHereExitCode = 77;

// Records that a test of this program could not run here; the program's exit status says so.
void markNotRunHere();
// The exit status of a program whose tests ended with `result`.
int exitStatusAfterTests(int result);

} // namespace tavlo::testing

#define TAVLO_NOT_RUN_HERE(why)                                                                                                            \
    do {                                                                                                                                   \
        ::tavlo::testing::markNotRunHere();                                                                                                \
        GTEST_SKIP() << "not run on this machine: " << (why);                                                                              \
    } while (false)
