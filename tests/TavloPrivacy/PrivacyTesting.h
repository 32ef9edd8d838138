// What the privacy controller's tests share: running its tasks to their end on a ManualExecutor,
// a sleep that notes every duration it is asked for, a controller over fakes of every port, with
// a wall clock and a continuous clock that the test moves on together, and the running state.
#pragma once

#include "DomainFakes/FakeClipStore.h"
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakeProfileStore.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "TavloDomain/CaptureState.h"
#include "TavloPrivacy/PrivacyController.h"
#include "TavloPrivacy/TaskSleeper.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/PendingTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavlo::testing {

inline const CaptureState running{CaptureState::Running{}};

// The real sleep on a continuous clock, noting the duration of every sleep that ran to its end.
class RecordingSleeper final : public PrivacySleeper {
public:
    explicit RecordingSleeper(ContinuousClock& clock) : sleeper_(clock) { }

    Task<void> sleep(Duration duration) override
    {
        co_await sleeper_.sleep(duration);
        completed.push_back(duration);
    }

    std::vector<Duration> completed;

private:
    TaskSleeper sleeper_;
};

// A controller over fakes, on a ManualExecutor. The retention policy and the ledger retention are
// read from the fixture at every request.
class PrivacyControllerTest : public ::testing::Test {
protected:
    // 2023-11-14T22:13:20Z: an arbitrary fixed start.
    static constexpr Timestamp startTime = Timestamp(1'700'000'000'000);

    ~PrivacyControllerTest() override
    {
        controller.reset();
        executor.runUntilIdle();
    }

    template <typename T> T run(Task<T> task) { return runToEnd(executor, std::move(task)); }

    // A new controller over new profiles and a new front application, the old one gone.
    void startAfresh()
    {
        controller.reset();
        executor.runUntilIdle();
        profiles = std::make_shared<FakeProfileStore>();
        frontmost = std::make_shared<FakeFrontmostAppTracker>();
        controller = makeController();
    }

    // Moves the wall clock and the continuous clock on together, so whatever wakes within the
    // span reads the time it woke at. Deadlines must fall on whole multiples of `step`.
    void advance(Duration span, Duration step = Duration::minutes(5))
    {
        for (Duration moved = Duration::zero(); moved < span; moved += step) {
            time->advance(step);
            clock.advance(step, executor);
        }
    }

    // The time `span` after the start.
    static Timestamp after(Duration span) { return startTime.advanced(span); }

    std::shared_ptr<PrivacyController> makeController(std::shared_ptr<ThumbnailProviding> thumbnails = nullptr)
    {
        return PrivacyController::make(PrivacyController::Services{
                                           .store = store,
                                           .maintenance = maintenance,
                                           .ledger = ledger,
                                           .profiles = profiles,
                                           .frontmost = frontmost,
                                           .retention = [this] { return ready(policy); },
                                           .time = time,
                                           .thumbnails = std::move(thumbnails),
                                           .ledgerRetention = [this] { return ready(ledgerRetention); },
                                           .sleeper = sleeper,
                                       },
                                       executor);
    }

    ManualExecutor executor;
    VirtualClock clock;
    std::shared_ptr<ManualTimeSource> time = std::make_shared<ManualTimeSource>(startTime);
    std::shared_ptr<FakeClipStore> store = std::make_shared<FakeClipStore>();
    std::shared_ptr<FakeStoreMaintenance> maintenance = std::make_shared<FakeStoreMaintenance>();
    std::shared_ptr<FakeLedgerStore> ledger = std::make_shared<FakeLedgerStore>();
    std::shared_ptr<FakeProfileStore> profiles = std::make_shared<FakeProfileStore>();
    std::shared_ptr<FakeFrontmostAppTracker> frontmost = std::make_shared<FakeFrontmostAppTracker>();
    std::shared_ptr<RecordingSleeper> sleeper = std::make_shared<RecordingSleeper>(clock);
    RetentionPolicy policy;
    std::optional<Duration> ledgerRetention;
    std::shared_ptr<PrivacyController> controller = makeController();
};

} // namespace tavlo::testing
