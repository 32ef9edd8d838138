/*
 * Initialises GoogleMock, and GoogleTest with it, before the failure hook is installed and the
 * tests run.
 */
#include "TestSupport/NotRunHere.h"
#include "TestSupport/SpawnedTaskFailures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    tavlo::testing::failTestsOnSpawnedTaskFailures();
    return tavlo::testing::exitStatusAfterTests(RUN_ALL_TESTS());
}
