// Recording a paste or a copy of a stored clip: counts, history and the lift to the top.
#include "ClipTesting.h"

namespace tavlo::testing {
namespace {

using UseRecordingTest = ClipRepositoryTest;

TEST_F(UseRecordingTest, PasteCountsJoinsTheHistoryAndLiftsTheClip)
{
    // Two clips, so the lift can be observed: "newer" was taken in last and stands above "used"
    // until the paste.
    const ClipID used = ingest(textCopy("used")).summary.id;
    const ClipID newer = ingest(textCopy("newer")).summary.id;
    // Takes the notices of both ingests out of the way, so the check for exactly one change
    // further down sees just the lift.
    publishedChanges();
    // Without this step the ingest time would equal the present, and the lastUsedAt check would
    // pass even if the paste left that field alone.
    library.time.advance(Duration::seconds(2));

    const ClipSummary pasted =
        syncWait(repository->recordUse(used, UseEvent{UseEvent::Pasted{AppIdentity{"org.example.Mail", "Mail"}, PasteShape::titledLink}}));
    // The 1 comes from the ingest: a paste raises paste_count and leaves copyCount alone, while
    // the copy recorded at the end takes it to 2.
    EXPECT_EQ(pasted.copyCount, 1);
    EXPECT_EQ(pasted.lastUsedAt, library.time.now());
    EXPECT_EQ(clipInteger(used, "paste_count"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM clip_event e JOIN app a ON a.id = e.app_id"
                    " WHERE e.kind = 1 AND e.shape = 'titledLink' AND a.bundle_id = 'org.example.Mail'"
                    " AND e.window_title IS NULL AND e.url IS NULL"),
              1);
    EXPECT_GT(clipInteger(used, "recency_seq"), clipInteger(newer, "recency_seq"));
    EXPECT_EQ(syncWait(repository->recentSummaries(1)).at(0), pasted);
    EXPECT_EQ(syncWait(repository->summaries({used})).at(0), pasted);
    EXPECT_EQ(searchMatches("used"), std::vector<ClipID>{used});

    const std::vector<ClipChange> changes = publishedChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(std::get<ClipChange::Lifted>(changes[0].change).summary, pasted);

    const ClipSummary copied = syncWait(repository->recordUse(used, UseEvent{UseEvent::Copied{std::nullopt}}));
    EXPECT_EQ(copied.copyCount, 2);
    EXPECT_EQ(count("SELECT count(*) FROM clip_event WHERE kind = 0 AND app_id IS NULL AND shape IS NULL"), 1);
}

TEST_F(UseRecordingTest, UseOfADeletedClipFailsAndWritesNothing)
{
    const ClipID clip = ingest(textCopy("deleted")).summary.id;
    syncWait(repository->delete_({clip}));
    // The event names an app the library has not met, so an app row written before the clip was
    // found missing would show up in the count below.
    EXPECT_EQ(storageErrorOf([&] {
                  syncWait(repository->recordUse(clip, UseEvent{UseEvent::Copied{AppIdentity{"org.example.New", "New"}}}));
              }),
              StorageError::Case::clipNotFound);
    EXPECT_EQ(count("SELECT count(*) FROM app WHERE bundle_id = 'org.example.New'"), 0);
}

TEST_F(UseRecordingTest, HistoryDropsTheOldestEventAtEqualTimesByRowID)
{
    const ClipID clip = ingest(textCopy("busy")).summary.id;
    // The ingest leaves an event too, so these 49 uses bring the history to 50 and the next one
    // makes 51. The clock never moves here, which leaves the row id to decide which event is
    // oldest.
    for (int use = 1; use < 50; ++use)
        syncWait(repository->recordUse(clip, UseEvent{UseEvent::Copied{std::nullopt}}));
    const std::int64_t oldest = count("SELECT min(id) FROM clip_event");
    syncWait(repository->recordUse(clip, UseEvent{UseEvent::Copied{std::nullopt}}));
    EXPECT_EQ(count("SELECT count(*) FROM clip_event"), 50);
    EXPECT_EQ(count("SELECT count(*) FROM clip_event WHERE id = " + std::to_string(oldest)), 0);
}

} // namespace
} // namespace tavlo::testing
