// What the application core's tests share: a main executor the test runs by hand, a continuous
// clock and a wall clock that move on together, running a model's task to its end, the issues the
// models show, and the clips of the preview data.
#pragma once

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/PendingTask.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tavlo::testing {

inline const UserFacingIssue damaged{UserFacingIssue::Code::databaseDamaged, std::nullopt};

inline UserFacingIssue unknown(std::string detail)
{
    return UserFacingIssue{UserFacingIssue::Code::unknown, std::move(detail)};
}

// The identifier of the preview data's clip of that number.
inline ClipID sample(std::int64_t number)
{
    return ClipID(PreviewData::sampleID(number));
}

class AppCoreTest : public ::testing::Test {
protected:
    // 2023-11-14T22:13:20Z: an arbitrary fixed start.
    static constexpr Timestamp startTime = Timestamp(1'700'000'000'000);

    template <typename T> T run(Task<T> task) { return runToEnd(main, std::move(task)); }

    // Moves the wall clock and the continuous clock on together, a step at a time, so whatever
    // wakes reads the time it woke at, and runs what woke. Deadlines must fall on whole steps.
    void advance(Duration span, Duration step = Duration::seconds(1))
    {
        for (Duration moved = Duration::zero(); moved < span; moved += step) {
            time->advance(step);
            clock.advance(step, main);
        }
    }

    // Runs the main executor until the condition holds, while a real library's connections hand
    // their continuations back; false when it does not within ten seconds.
    bool runUntil(const std::function<bool()>& condition) { return testing::runUntil(main, condition); }

    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>(startTime);
};

} // namespace tavlo::testing
