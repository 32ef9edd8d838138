/*
 * Checks the three ways the privacy controller deletes history: wiping all of it, erasing what is
 * unprotected and forgetting a recent window. The first tests use a library fixture and look at
 * the clips left, the notices sent, the thumbnails kept and the ledger. The later ones use a fake
 * store that can refuse or fail a deletion, to show where a wipe stops. A wipe works in passes,
 * and its ledger entry and cleanup come only after the last one, so an interrupted wipe leaves
 * neither.
 */
#include "DomainFakes/SampleSummaries.h"
#include "TavloDomain/StorageError.h"
#include "TavloPrivacy/PrivacyError.h"
#include "TavloPrivacy/PrivacyLibraryTest.h"
#include "TavloPrivacy/PrivacyTesting.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::PrivacyControllerTest;
using testing::PrivacyLibraryTest;
using Kind = LedgerEntry::Kind;

const Timestamp libraryStart = testing::LibraryFixture::startTime;

// The expected time is the fixture's start, because these tests do not advance the time.
LedgerEntry privacyEntry(Kind kind, std::string detail)
{
    return LedgerEntry{kind, libraryStart, std::nullopt, std::nullopt, std::move(detail)};
}

TEST_F(PrivacyLibraryTest, WipingEverythingDeletesFiveHundredClipsAPassAndRecordsTheCount)
{
    // Five of the clips are locked and thirteen pinned, some of them both. A wipe spares none of
    // them.
    for (int index = 0; index < 1234; ++index)
        addClip({.isLocked = index % 250 == 0, .isPinned = index % 100 == 0});

    EXPECT_EQ(syncWait(controller->wipeAll()), 1234);
    std::vector<std::size_t> passes;
    for (int pass = 0; pass < 3; ++pass) {
        const ClipChange notice = nextNotice();
        ASSERT_TRUE(std::holds_alternative<ClipChange::Deleted>(notice.change));
        passes.push_back(std::get<ClipChange::Deleted>(notice.change).clips.size());
    }
    // Each pass sends one notice, and the sizes add up to the count returned: 500 + 500 + 234 =
    // 1234.
    EXPECT_EQ(passes, (std::vector<std::size_t>{500, 500, 234}));
    EXPECT_TRUE(syncWait(clips->recentSummaries(10)).empty());
    EXPECT_EQ(ledgerEntries(), std::vector<LedgerEntry>{privacyEntry(Kind::wiped, "wipe-all:1234")});
}

TEST_F(PrivacyLibraryTest, ErasingSparesProtectedClipsButNotTaggedOnesAndPrunesOrphanedThumbnails)
{
    const ClipID pinned = addClip({.isPinned = true, .thumbnailKey = "pinned-thumbnail"});
    const ClipID locked = addClip({.isLocked = true});
    const ClipID titled = addClip({.title = "Invoice"});
    const ClipID onBoard = addClip({});
    addToPinboard(onBoard);
    const ClipID tagged = addClip({.thumbnailKey = "tagged-thumbnail"});
    addTag(tagged);
    const ClipID plain = addClip({});
    for (const char* key : {"pinned-thumbnail", "tagged-thumbnail", "orphan"})
        thumbnails->store(key);

    // Only the tagged and the plain clip go. The tagged clip's thumbnail then belongs to no live
    // clip and is pruned together with the orphan.
    EXPECT_EQ(syncWait(controller->eraseUnprotected()), 2);
    for (const ClipID& clip : {pinned, locked, titled, onBoard})
        EXPECT_TRUE(isLive(clip));
    EXPECT_FALSE(isLive(tagged));
    EXPECT_FALSE(isLive(plain));
    EXPECT_EQ(thumbnails->storedKeys(), std::set<std::string>{"pinned-thumbnail"});

    // Nothing left to erase: still recorded, but nothing is cleaned up.
    thumbnails->store("orphan");
    EXPECT_EQ(syncWait(controller->eraseUnprotected()), 0);
    EXPECT_EQ(thumbnails->storedKeys(), (std::set<std::string>{"orphan", "pinned-thumbnail"}));
    // The ledger lists the newest entry first, so the second erasure, with its count of 0,
    // precedes the first.
    EXPECT_EQ(
        ledgerEntries(),
        (std::vector<LedgerEntry>{privacyEntry(Kind::wiped, "erase-unprotected:0"), privacyEntry(Kind::wiped, "erase-unprotected:2")}));
}

TEST_F(PrivacyLibraryTest, ForgettingDeletesTheUnprotectedClipsCopiedWithinTheWindow)
{
    for (int seconds : {100, 200, 800})
        addClip({.lastUsedAgo = Duration::seconds(seconds)});
    const ClipID older = addClip({.lastUsedAgo = Duration::seconds(1000)});
    const ClipID pinned = addClip({.lastUsedAgo = Duration::seconds(50), .isPinned = true});

    // The clips used 100, 200 and 800 seconds ago lie within the window of 900. The one from 1000
    // seconds ago lies outside it, and the pinned one is spared despite its 50 seconds.
    EXPECT_EQ(syncWait(controller->forget(Duration::seconds(900))), 3);
    EXPECT_TRUE(isLive(older));
    EXPECT_TRUE(isLive(pinned));
    EXPECT_EQ(syncWait(controller->forget(Duration::zero())), 0);
    EXPECT_EQ(syncWait(controller->forget(Duration::seconds(-60))), 0);
    // The empty and the negative window left no entry, unlike an erasure that finds nothing, which
    // is recorded with a count of 0.
    EXPECT_EQ(ledgerEntries(), std::vector<LedgerEntry>{privacyEntry(Kind::deleted, "forget:900:3")});

    // A window reaching before the range of times forgets the whole history.
    const Duration endless = Duration::seconds(std::numeric_limits<std::int64_t>::max());
    // The count is 1, not 2, because the pinned clip is spared however long the window is.
    EXPECT_EQ(syncWait(controller->forget(endless)), 1);
    EXPECT_FALSE(isLive(older));
    EXPECT_EQ(ledgerEntries().front(), privacyEntry(Kind::deleted, "forget:9223372036854775807:1"));
}

class FakeStoreWipeTest : public PrivacyControllerTest {
protected:
    void addClips(std::uint32_t count)
    {
        for (std::uint32_t number = 1; number <= count; ++number)
            store->add(testing::summary(number));
    }
};

TEST_F(FakeStoreWipeTest, AnEmptyLibraryIsWipedAndRecordedAndCleanedUpWithoutThumbnails)
{
    EXPECT_EQ(run(controller->wipeAll()), 0);
    EXPECT_EQ(ledger->details(), std::vector<std::string>{"wipe-all:0"});
    EXPECT_EQ(maintenance->calls(), (std::vector<std::string>{"collectGarbage", "vacuum:0"}));
}

// The first pass asks for three clips and none of them goes. The second finds the same three and
// throws with their number instead of asking again, which would never end.
TEST_F(FakeStoreWipeTest, ClipsTheStoreWillNotDeleteStopTheWipeOnTheSecondPass)
{
    addClips(3);
    store->setDeletesNothing(true);
    try {
        run(controller->wipeAll());
        // Reached only if the wipe returns normally, which would otherwise pass unnoticed.
        ADD_FAILURE() << "the wipe did not stop";
    } catch (const PrivacyError& error) {
        EXPECT_EQ(error, PrivacyError::wipeIncomplete(3));
    }
    EXPECT_EQ(store->deletions().size(), 1u);
    EXPECT_TRUE(ledger->appended().empty());
    EXPECT_TRUE(maintenance->calls().empty());
}

TEST_F(FakeStoreWipeTest, AFailingPassIsThrownAsItIsAndThePassesBeforeItStayDone)
{
    addClips(600);
    // Deletions are counted from zero, so the first pass removes 500 clips and the second, for the
    // remaining 100, fails. Both requests are on record.
    store->failDelete(1);
    EXPECT_THROW(run(controller->wipeAll()), StorageError);
    EXPECT_EQ(store->deletions().size(), 2u);
    EXPECT_EQ(store->live().size(), 100u);
    EXPECT_TRUE(ledger->appended().empty());
    EXPECT_TRUE(maintenance->calls().empty());
}

} // namespace
} // namespace tavlo
