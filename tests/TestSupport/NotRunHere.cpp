/*
 * Turns exit status 0 into 77 once any test was marked; a failing status stays as it is.
 */
#include "TestSupport/NotRunHere.h"

#include <atomic>

namespace tavlo::testing {

namespace {

std::atomic<bool> someTestNotRunHere{false};

} // namespace

void markNotRunHere()
{
    someTestNotRunHere = true;
}

int exitStatusAfterTests(int result)
{
    return result == 0 && someTestNotRunHere ? notRunHereExitCode : result;
}

} // namespace tavlo::testing
