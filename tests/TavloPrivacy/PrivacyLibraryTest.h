// A privacy controller over a real library in a temporary folder: the clip, maintenance, ledger
// and profile repositories, with clip rows planted as the maintenance tests plant them. It runs on
// the thread pool and the tests wait for its operations; the front application, the thumbnails and
// the sleep (nothing here waits on the timer) are fakes.
#pragma once

#include "DomainFakes/FakeThumbnailProvider.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "TavloPrivacy/PrivacyController.h"
#include "TavloPrivacy/PrivacyTesting.h"
#include "TavloPrivacy/TaskSleeper.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/Maintenance/MaintenanceLibrary.h"
#include "TavloStorage/ProfileRepository.h"

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tavlo::testing {

class PrivacyLibraryTest : public MaintenanceTest {
protected:
    // The controller must be gone before the library closes. An observer may still be finishing
    // the notice it was handling when `stop` came (the controller sees its own changes too), and
    // lets go within moments.
    ~PrivacyLibraryTest() override
    {
        syncWait(controller->stop());
        const std::weak_ptr<PrivacyController> released = controller;
        controller.reset();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!released.expired() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        EXPECT_TRUE(released.expired()) << "a task of the controller outlived the test";
    }

    // Every ledger entry, newest first.
    std::vector<LedgerEntry> ledgerEntries()
    {
        return syncWait(ledger->entries(Timestamp(std::numeric_limits<std::int64_t>::min()), 1'000'000));
    }

    // The next change notice of the library.
    ClipChange nextNotice()
    {
        std::optional<ClipChange> notice = syncWait(nextChange(&changeStream));
        EXPECT_TRUE(notice.has_value()) << "the change stream ended";
        return notice ? std::move(*notice) : ClipChange{ClipChange::Reset{}};
    }

    std::shared_ptr<ClipRepository> clips = std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
    std::shared_ptr<MaintenanceRepository> upkeep = std::make_shared<MaintenanceRepository>(library.database, library.blobs, library.time);
    std::shared_ptr<LedgerRepository> ledger = std::make_shared<LedgerRepository>(library.database);
    std::shared_ptr<ProfileRepository> profiles = std::make_shared<ProfileRepository>(library.database, library.time);
    std::shared_ptr<FakeThumbnailProvider> thumbnails = std::make_shared<FakeThumbnailProvider>();
    VirtualClock sleepClock;
    RetentionPolicy policy;
    std::optional<Duration> ledgerRetention;
    std::shared_ptr<PrivacyController> controller =
        PrivacyController::make(PrivacyController::Services{
                                    .store = clips,
                                    .maintenance = upkeep,
                                    .ledger = ledger,
                                    .profiles = profiles,
                                    .frontmost = std::make_shared<FakeFrontmostAppTracker>(),
                                    .retention = [this] { return ready(policy); },
                                    // The library's own clock, which the fixture keeps alive past the controller.
                                    .time = std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &library.time),
                                    .thumbnails = thumbnails,
                                    .ledgerRetention = [this] { return ready(ledgerRetention); },
                                    .sleeper = std::make_shared<TaskSleeper>(sleepClock),
                                },
                                ThreadPool::shared());
};

} // namespace tavlo::testing
