/*
 * Drives MaintenanceScheduler with a clock the tests move by hand and counts what it asks of its
 * services. A pass runs retention, the store's upkeep and the pruning of the ledger, and comes
 * round again after an interval. A purge is the smaller job that follows deletions and shares its
 * first store call with a pass. The fixture tells the two apart by counting, and most tests
 * advance to just before a deadline and then onto it.
 */
#include "DomainFakes/FakeLedgerStore.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "DomainFakes/FakeThumbnailProvider.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/BackgroundWorkDeferral.h"
#include "TavloAppCore/MaintenanceScheduler.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The calls one pass makes on the store, in this order. Tests compare the whole list, so a job
// added, dropped or moved shows up here.
const std::vector<std::string> passOfMaintenance{"thumbnailKeysInUse", "collectGarbage", "vacuum:256"};

class MaintenanceSchedulerTest : public testing::AppCoreTest {
protected:
    // The scheduler goes first, and then the main queue is drained, so work still queued runs
    // while the fakes and the counter it refers to exist. Left to the members' own destruction,
    // that work could outlive them.
    ~MaintenanceSchedulerTest() override
    {
        scheduler.reset();
        main.runUntilIdle();
    }

    void setLowPower(bool on) { activity->setReadings({.lowPowerMode = on}); }
    // Retention is asked for once in each pass, even when it fails, and not in a purge.
    std::size_t passes() const { return privacy->callCount("runRetention"); }
    // Passes and purges both ask for the thumbnail keys in use, so the passes are taken off. With
    // two passes and one purge there are three such calls, and 3 - 2 leaves 1.
    std::size_t purges() const { return maintenance->callCount("thumbnailKeysInUse") - passes(); }

    std::shared_ptr<testing::FakePrivacyController> privacy = std::make_shared<testing::FakePrivacyController>();
    std::shared_ptr<testing::FakeStoreMaintenance> maintenance = std::make_shared<testing::FakeStoreMaintenance>();
    std::shared_ptr<testing::FakeThumbnailProvider> thumbnails = std::make_shared<testing::FakeThumbnailProvider>();
    std::shared_ptr<testing::FakeLedgerStore> ledger = std::make_shared<testing::FakeLedgerStore>();
    std::shared_ptr<testing::FakeSystemActivityMonitor> activity = std::make_shared<testing::FakeSystemActivityMonitor>();
    int passesEnded = 0;
    // Declared last because its initialiser reads the fakes above. The passEnded callback keeps a
    // plain pointer to the fixture, another reason for the order in the destructor.
    std::shared_ptr<MaintenanceScheduler> scheduler =
        MaintenanceScheduler::make(MaintenanceScheduler::Services{
                                       .privacy = privacy,
                                       .maintenance = maintenance,
                                       .thumbnails = thumbnails,
                                       .ledger = ledger,
                                       .time = time,
                                       .ledgerRetention = [] { return testing::ready(Duration::days(7)); },
                                       .shouldDefer = backgroundWorkDeferral(activity),
                                       .passEnded = [this] { ++passesEnded; },
                                   },
                                   clock, main);
};

TEST_F(MaintenanceSchedulerTest, PassesRunThirtySecondsAfterStartThenAnHourAfterEachEnded)
{
    run(scheduler->start(Duration::seconds(30), Duration::seconds(3600)));
    // A second start while the loop runs must not add a second loop; with two of them, two passes
    // would be counted at 30 seconds.
    run(scheduler->start(Duration::seconds(30), Duration::seconds(3600)));
    advance(Duration::seconds(29));
    EXPECT_EQ(passes(), 0u);
    advance(Duration::seconds(1));
    EXPECT_EQ(passes(), 1u);
    EXPECT_EQ(passesEnded, 1);
    EXPECT_EQ(maintenance->calls(), passOfMaintenance);
    // Ledger entries older than seven days before the pass go.
    EXPECT_EQ(ledger->prunes(), std::vector<Timestamp>{startTime.advanced(Duration::seconds(30) - Duration::days(7))});

    // The interval counts from the end of the pass at 30 s, so the next is due at 3630 s. This
    // stops at 3629 s.
    advance(Duration::seconds(3599), Duration::seconds(1));
    EXPECT_EQ(passes(), 1u);
    advance(Duration::seconds(1));
    EXPECT_EQ(passes(), 2u);
    EXPECT_EQ(passesEnded, 2);
}

TEST_F(MaintenanceSchedulerTest, WhileTheMachineSavesPowerThePassWaitsFiveMinutesAtATime)
{
    setLowPower(true);
    run(scheduler->start(Duration::seconds(30), Duration::seconds(3600)));
    advance(Duration::seconds(30));
    EXPECT_EQ(passes(), 0u);
    // A pass put off is not a pass ended, so the callback stays silent.
    EXPECT_EQ(passesEnded, 0);
    // Power returning does not wake the scheduler. It looks again only when its wait is over, 300
    // seconds after the attempt at 30 s.
    setLowPower(false);
    advance(Duration::seconds(299));
    EXPECT_EQ(passes(), 0u);
    advance(Duration::seconds(1));
    EXPECT_EQ(passes(), 1u);
}

TEST_F(MaintenanceSchedulerTest, AFailingJobIsLoggedByNameAndTheOthersStillRun)
{
    testing::CapturedLog log;
    // Retention belongs to the privacy controller, so its failure leaves the store and ledger jobs
    // able to run.
    privacy->setRetentionFailure(std::make_exception_ptr(StorageError::corruptRecord("clip.kind")));
    run(scheduler->start(Duration::seconds(30), Duration::seconds(3600)));
    advance(Duration::seconds(30));

    EXPECT_EQ(maintenance->calls(), passOfMaintenance);
    EXPECT_EQ(ledger->prunes().size(), 1u);
    // The log names the job and the type of the error, but not the record that was corrupt.
    EXPECT_EQ(log.messages("storage"), std::vector<std::string>{"Maintenance retention failed: tavlo::StorageError"});
}

TEST_F(MaintenanceSchedulerTest, DeletionsWithinThePurgeDelayShareOnePurge)
{
    thumbnails->store("kept");
    thumbnails->store("orphan");
    maintenance->setThumbnailKeysInUse({"kept"});
    // Requests come at 0, 3 and 6 seconds, and the loop ends at 9. The delay runs from the first
    // and is not restarted: the purge comes at 10 s, not at 16 s.
    for (int deletion = 0; deletion < 3; ++deletion) {
        run(scheduler->schedulePurge(Duration::seconds(10)));
        advance(Duration::seconds(3));
    }
    EXPECT_EQ(purges(), 0u);
    advance(Duration::seconds(1));
    EXPECT_EQ(purges(), 1u);
    // A purge drops stored thumbnails whose key the store no longer reports as in use.
    EXPECT_EQ(thumbnails->storedKeys(), std::set<std::string>{"kept"});

    // The earlier purge has run, so this request starts a delay of its own instead of being
    // absorbed.
    run(scheduler->schedulePurge(Duration::seconds(10)));
    advance(Duration::seconds(10));
    EXPECT_EQ(purges(), 2u);
}

TEST_F(MaintenanceSchedulerTest, StoppingEndsTheLoopAndMakesAWaitingPurgeRunAtOnce)
{
    run(scheduler->start(Duration::seconds(30), Duration::seconds(3600)));
    // The purge is due at 10 s and stop() comes at 5 s. It is not dropped: by the time stop() has
    // finished, the purge has run.
    run(scheduler->schedulePurge(Duration::seconds(10)));
    advance(Duration::seconds(5));
    run(scheduler->stop());
    EXPECT_EQ(purges(), 1u);

    // A new request after stop is a new purge.
    run(scheduler->schedulePurge(Duration::seconds(10)));
    advance(Duration::seconds(3600));
    EXPECT_EQ(purges(), 2u);
    // Far more than the 30 seconds to the first pass have gone by, so the loop really ended.
    EXPECT_EQ(passes(), 0u);
}

TEST_F(MaintenanceSchedulerTest, APassPrunesALibrarysLedgerAtSevenDaysBeforeItRan)
{
    testing::LibraryFixture library;
    const auto libraryLedger = std::make_shared<LedgerRepository>(library.database);
    // Replaces the fixture's scheduler with one that prunes a real ledger. passEnded is left out
    // here, so a pass has to manage without it.
    scheduler = MaintenanceScheduler::make(MaintenanceScheduler::Services{
                                               .privacy = privacy,
                                               .maintenance = maintenance,
                                               .thumbnails = thumbnails,
                                               .ledger = libraryLedger,
                                               .time = time,
                                               .ledgerRetention = [] { return testing::ready(Duration::days(7)); },
                                               .shouldDefer = [] { return false; },
                                           },
                                           clock, main);
    // The pass runs at the start plus 30 s; its cut-off is seven days before that.
    const Timestamp cutOff = startTime.advanced(Duration::seconds(30) - Duration::days(7));
    // One entry a millisecond before the cut-off, one exactly on it and one well after. Only the
    // first is older than seven days, so two must remain.
    for (const Timestamp at : {cutOff.advanced(-Duration::milliseconds(1)), cutOff, startTime})
        syncWait(libraryLedger->append(LedgerEntry{LedgerEntry::Kind::captured, at, std::nullopt, std::nullopt, std::nullopt}));

    run(scheduler->start(Duration::seconds(30), Duration::seconds(3600)));
    advance(Duration::seconds(30));
    const auto kept = [&] { return syncWait(libraryLedger->entries(Timestamp(0), 10)); };
    // Asks the library repeatedly until the pruning shows, instead of taking it as done when
    // advance() returns.
    ASSERT_TRUE(runUntil([&] { return kept().size() == 2; }));
    // Entries come newest first, so the last is the oldest one kept.
    EXPECT_EQ(kept().back().at, cutOff);
    scheduler.reset(); // before the library closes
    main.runUntilIdle();
}

} // namespace
} // namespace tavlo
