/*
 * Tests how clips expire and how retention passes run. The first tests use a real library and
 * follow its change notices, since the controller sets an expiry in answer to a notice, after the
 * copy has returned. The others use fakes on a manual executor, where holding the expire call
 * freezes a pass halfway and shows what starts, waits or returns meanwhile. The fakes' call lists
 * then prove the order of steps within a pass and between passes.
 */
#include "DomainFakes/SampleApps.h"
#include "DomainFakes/SampleSummaries.h"
#include "TavloDomain/StorageError.h"
#include "TavloPrivacy/PrivacyLibraryTest.h"
#include "TavloPrivacy/PrivacyTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::Pending;
using testing::PrivacyControllerTest;
using testing::PrivacyLibraryTest;
using Kind = LedgerEntry::Kind;

using testing::apps::editor;

bool isUpdateOf(const ClipChange& notice, const ClipID& clip)
{
    // Yields null for the other kinds of change, so an insertion of the same clip is not taken for
    // an update.
    const auto* updated = std::get_if<ClipChange::Updated>(&notice.change);
    return updated && updated->summary.id == clip;
}

TEST_F(PrivacyLibraryTest, ClipsOfAnApplicationWithAnExpiryGetItAndCopyingAgainDoesNotMoveIt)
{
    // Saved before the controller starts and before the first copy, so the profile is in place
    // when that clip's notice is handled.
    syncWait(profiles->saveProfile(AppProfile{.bundleID = editor.bundleID, .captureExcluded = false, .expiresAfter = Duration::hours(1)}));
    syncWait(controller->start());

    const ClipSummary first = syncWait(clips->ingest(testing::textCopy("first"))).summary;
    ASSERT_EQ(first.sourceApp, editor);
    // The summary returned by the copy has no expiry yet; it arrives later as a separate update.
    ASSERT_EQ(first.expiresAt, std::nullopt);
    nextNotice(); // inserted
    const ClipChange expiry = nextNotice();
    ASSERT_TRUE(isUpdateOf(expiry, first.id));
    // The hour counts from the clip's last use, not from the moment the controller handled the
    // notice.
    const Timestamp expiresAt = first.lastUsedAt.advanced(Duration::milliseconds(3'600'000));
    EXPECT_EQ(std::get<ClipChange::Updated>(expiry.change).summary.expiresAt, expiresAt);

    // Copied again ten minutes later: the profile would allow a later expiry, so it stays. The
    // next clip's expiry shows that the controller handled the lift before it.
    library.time.advance(Duration::minutes(10));
    syncWait(clips->ingest(testing::textCopy("first")));
    const ClipID second = syncWait(clips->ingest(testing::textCopy("second"))).summary.id;
    // Reads on until the second clip gets its expiry. Notices of the first clip's repeated copy
    // may pass by, but an update of it would mean that its expiry was written again.
    for (ClipChange notice = nextNotice(); !isUpdateOf(notice, second); notice = nextNotice())
        EXPECT_FALSE(isUpdateOf(notice, first.id)) << "the expiry moved";
    EXPECT_EQ(syncWait(clips->summaries({first.id})).front().expiresAt, expiresAt);
}

TEST_F(PrivacyLibraryTest, EachPassPrunesTheLedgerToItsRetentionUnlessItKeepsEverything)
{
    const Timestamp now = testing::LibraryFixture::startTime;
    const LedgerEntry recent{Kind::paused, now.advanced(-Duration::days(29)), std::nullopt, std::nullopt, "pause"};
    const LedgerEntry old{Kind::resumed, now.advanced(-Duration::days(31)), std::nullopt, std::nullopt, "resume"};
    // Appended with the newer entry first, while both expectations list newest first: the order
    // comes from the entries' times, not from the order of writing.
    syncWait(ledger->append(recent));
    syncWait(ledger->append(old));

    // The ledger retention is still empty here, which means keep everything, so even the entry of
    // 31 days stays.
    syncWait(controller->runRetention());
    EXPECT_EQ(ledgerEntries(), (std::vector<LedgerEntry>{recent, old}));

    // The controller asks for the retention at each pass, so the new value counts without a new
    // controller. The default falls between the two ages: 29 days stays and 31 goes.
    ledgerRetention = PrivacyController::defaultLedgerRetention;
    syncWait(controller->runRetention());
    EXPECT_EQ(ledgerEntries(), std::vector<LedgerEntry>{recent});
}

class RetentionPassTest : public PrivacyControllerTest { };

TEST_F(RetentionPassTest, APassRecordsWhatExpiredCleansUpAfterADeletionAndPrunesTheLedger)
{
    // A single expired clip is named in its entry; for two the clip is left empty and the detail
    // carries the count, as in "retention:2".
    struct Case {
        std::vector<ClipID> expired;
        std::vector<LedgerEntry> recorded;
        std::vector<std::string> maintenanceCalls;
    };
    const std::vector<std::string> cleanedUp{"expire", "collectGarbage", "vacuum:0"};
    const std::vector<Case> cases{
        // The pass of every launch: nothing went, so there is nothing to give back.
        {{}, {}, {"expire"}},
        {{testing::clip(1)}, {LedgerEntry{Kind::expired, startTime, testing::clip(1), std::nullopt, "retention:1"}}, cleanedUp},
        {{testing::clip(1), testing::clip(2)},
         {LedgerEntry{Kind::expired, startTime, std::nullopt, std::nullopt, "retention:2"}},
         cleanedUp},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.expired.size());
        // The fakes gather calls, so each case needs new ones, and the controller must be made
        // after them because it takes the fixture's current pointers.
        maintenance = std::make_shared<testing::FakeStoreMaintenance>();
        ledger = std::make_shared<testing::FakeLedgerStore>();
        controller = makeController();
        ledgerRetention = Duration::days(30);
        maintenance->queueExpired(testCase.expired);

        run(controller->runRetention());
        EXPECT_EQ(ledger->appended(), testCase.recorded);
        EXPECT_EQ(maintenance->calls(), testCase.maintenanceCalls);
        // The ledger is pruned in every case, even when no clip expired: 30 days back from the
        // fixed start.
        EXPECT_EQ(ledger->prunes(), std::vector<Timestamp>{startTime.advanced(-Duration::days(30))});
    }
}

// The first pass after a long absence can take minutes at a million clips: capture, which starts
// after the controller, must not wait for it, and a pass asked for meanwhile waits its turn.
TEST_F(RetentionPassTest, StartReturnsWhileItsFirstPassStillRunsAndLaterPassesWaitForIt)
{
    maintenance->queueExpired({testing::clip(1)});
    // Held before the start, so that the first pass is stuck in its expire call when start is
    // expected to return.
    maintenance->holdExpire();
    Pending<void> starting(executor, controller->start());
    executor.runUntilIdle();
    ASSERT_TRUE(starting.hasEnded()) << "start waited for its retention pass";
    EXPECT_EQ(maintenance->callCount("expire"), 1u);

    Pending<void> asked(executor, controller->runRetention());
    executor.runUntilIdle();
    EXPECT_EQ(maintenance->callCount("expire"), 1u) << "a pass began before the first one ended";
    maintenance->releaseExpire();
    executor.runUntilIdle();
    ASSERT_TRUE(asked.hasEnded());
    // The first pass takes the one queued clip and cleans up after it. The second finds nothing
    // expired, so it ends after its expire call and adds no ledger entry.
    EXPECT_EQ(maintenance->calls(), (std::vector<std::string>{"expire", "collectGarbage", "vacuum:0", "expire"}));
    EXPECT_EQ(ledger->appended(),
              (std::vector<LedgerEntry>{LedgerEntry{Kind::expired, startTime, testing::clip(1), std::nullopt, "retention:1"}}));
}

TEST_F(RetentionPassTest, PassesRunOneAfterAnotherEvenWhenTheFirstFails)
{
    // The queued failure goes to the first pass, which leaves the queued clip for the second.
    maintenance->queueExpireFailure(std::make_exception_ptr(StorageError::corruptRecord("clip.kind")));
    maintenance->queueExpired({testing::clip(1)});
    maintenance->holdExpire();
    Pending<void> first(executor, controller->runRetention());
    Pending<void> second(executor, controller->runRetention());
    executor.runUntilIdle();
    EXPECT_EQ(maintenance->callCount("expire"), 1u) << "the second pass began before the first ended";

    maintenance->releaseExpire();
    executor.runUntilIdle();
    ASSERT_TRUE(first.hasEnded());
    ASSERT_TRUE(second.hasEnded());
    // The error reaches the caller of the failed pass and not the one waiting behind it.
    EXPECT_THROW(first.result(), StorageError);
    EXPECT_NO_THROW(second.result());
    // The failed pass stopped before its clean-up; the second ran whole.
    EXPECT_EQ(maintenance->calls(), (std::vector<std::string>{"expire", "expire", "collectGarbage", "vacuum:0"}));
}

TEST_F(RetentionPassTest, AClipOverTheMaximumStartsOnePassAndLaterOnesWaitForIt)
{
    policy.maxCount = 100;
    maintenance->setClipCount(101);
    run(controller->start());
    const auto inserted = [this](std::uint32_t number) { store->publish(ClipChange{ClipChange::Inserted{testing::summary(number)}}); };

    // Set after start has run its own pass, so the hold catches the pass that the clip over the
    // maximum of 100 sets off: the second expire call.
    maintenance->holdExpire();
    inserted(101);
    executor.runUntilIdle();
    EXPECT_EQ(maintenance->callCount("expire"), 2u);
    // Ten more clips arrive while that pass is held; none of them may queue a pass of its own.
    for (std::uint32_t number = 102; number <= 111; ++number)
        inserted(number);
    executor.runUntilIdle();
    maintenance->releaseExpire();
    executor.runUntilIdle();

    EXPECT_EQ(maintenance->callCount("expire"), 2u);
    // The count is fetched once for all eleven insertions, not once for each clip.
    EXPECT_EQ(maintenance->callCount("statistics"), 1u);
}

} // namespace
} // namespace tavlo
