// The privacy ledger's rows: what goes in comes back, newest first, and a failed append is only
// logged.
#include "TavloStorage/Core/CapturedLog.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/LedgerRepository.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/DatabaseError.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

// Writes ledger entries through the repository and reads them back, checking order, limits,
// pruning and what happens when a write or read fails. `append` and `entries` wait for the
// repository's tasks, so consecutive appends land in call order, which decides between entries of
// equal time. `insertRow` goes round the repository to plant kinds and clip values that it would
// not write itself. Tests also drop the table or add a trigger to make the database refuse.
class LedgerTest : public ::testing::Test {
protected:
    static Timestamp at(std::int64_t secondsAfterStart) { return LibraryFixture::startTime.advanced(Duration::seconds(secondsAfterStart)); }

    void append(const LedgerEntry& entry) { syncWait(ledger.append(entry)); }
    std::vector<LedgerEntry> entries(Timestamp since, std::int64_t limit) { return syncWait(ledger.entries(since, limit)); }

    // Takes the kind as free text and the clip as any database value, so a row can hold what
    // `LedgerEntry` cannot express. Its time is fixed at 50 seconds, later than the entry it is
    // read beside.
    void insertRow(const std::string& kind, const DatabaseValue& clip)
    {
        library.write([&](Connection& connection) {
            connection.execute("INSERT INTO ledger_event (at, kind, clip_uuid) VALUES (?, ?, ?)", at(50).milliseconds, kind, clip);
        });
    }

    LibraryFixture library;
    // Declared after `library`, so it is built once the database exists and destroyed before it.
    LedgerRepository ledger{library.database};
};

TEST_F(LedgerTest, ReadsBackNewestFirstWithinSinceAndLimit)
{
    // Between them, `full` and `bare` cover each optional field both set and unset.
    const LedgerEntry full{LedgerEntry::Kind::pasted, at(10), ClipID(UUID::random()), "org.example.Editor", "plain text"};
    const LedgerEntry bare{LedgerEntry::Kind::paused, at(20), std::nullopt, std::nullopt, std::nullopt};
    const LedgerEntry sameTimeFirst{LedgerEntry::Kind::captured, at(30), std::nullopt, std::nullopt, "first"};
    const LedgerEntry sameTimeLater{LedgerEntry::Kind::deleted, at(30), std::nullopt, std::nullopt, "later"};
    for (const LedgerEntry& entry : {full, bare, sameTimeFirst, sameTimeLater})
        append(entry);

    EXPECT_EQ(entries(at(0), 10), (std::vector<LedgerEntry>{sameTimeLater, sameTimeFirst, bare, full}));
    // `since` is inclusive: `bare`, at exactly 20 seconds, is still returned, while `full` at 10
    // is not.
    EXPECT_EQ(entries(at(20), 10), (std::vector<LedgerEntry>{sameTimeLater, sameTimeFirst, bare}));
    // The limit keeps the newest end; the two entries at 30 seconds fill it.
    EXPECT_EQ(entries(at(0), 2), (std::vector<LedgerEntry>{sameTimeLater, sameTimeFirst}));
    // Each IS NULL gives 0 or 1, so a sum of 3 means all three unset fields were stored as NULL
    // and none as empty text or bytes.
    const std::int64_t nulls = library.read([](Connection& connection) {
        Statement row = connection.query("SELECT (clip_uuid IS NULL) + (app_bundle_id IS NULL) + (detail IS NULL)"
                                         " FROM ledger_event WHERE kind = 'paused'");
        row.step();
        return row.int64(0);
    });
    EXPECT_EQ(nulls, 3);
}

// Rows other versions or tools wrote: a kind this version does not know is skipped (so fewer
// entries than the limit may come back), a clip in text form is read, anything else fails.
// What a request's access check relies on when it goes on without waiting for its entry. Among
// equal times the later append reads first.
TEST_F(LedgerTest, AnAppendNobodyAwaitsIsWrittenBeforeTheWritesAskedForAfterIt)
{
    const LedgerEntry started{LedgerEntry::Kind::automation, at(10), std::nullopt, std::nullopt, "started first"};
    const LedgerEntry awaited{LedgerEntry::Kind::pasted, at(10), std::nullopt, std::nullopt, "awaited after"};
    // Nothing waits for this append. Its write has to be queued ahead of the next one for the
    // order below to hold.
    startDetached(ledger.append(started));
    append(awaited);

    // Both entries carry the same time, so only the order of insertion separates them. `awaited`
    // reading first proves that `started` was written before it.
    EXPECT_EQ(entries(at(0), 10), (std::vector<LedgerEntry>{awaited, started}));
}

TEST_F(LedgerTest, ReadsRowsOfOtherVersions)
{
    const UUID clip = UUID::random();
    append({LedgerEntry::Kind::started, at(0), std::nullopt, std::nullopt, std::nullopt});
    insertRow("teleported", nullptr);
    insertRow("wiped", clip.uuidString());

    // The limit counts rows before unknown kinds are dropped. The two newest rows are "wiped" and
    // "teleported"; the second is skipped, and the older `started` entry is not fetched to fill
    // the gap.
    EXPECT_EQ(entries(at(0), 2), (std::vector<LedgerEntry>{{LedgerEntry::Kind::wiped, at(50), ClipID(clip), std::nullopt, std::nullopt}}));

    // Three bytes are neither a UUID's 16 bytes nor its text form. The kind is known, so the row
    // cannot be passed over and the read fails.
    insertRow("expired", std::vector<std::uint8_t>{1, 2, 3});
    EXPECT_THROW(entries(at(0), 10), DatabaseError);
}

TEST_F(LedgerTest, NonPositiveLimitAnswersNothingWithoutReading)
{
    append({LedgerEntry::Kind::started, at(0), std::nullopt, std::nullopt, std::nullopt});
    // Without the table any query fails, so an empty answer shows that no query was made. The
    // limit of 1 at the end confirms that reading does throw.
    library.write([](Connection& connection) { connection.execute("DROP TABLE ledger_event"); });

    EXPECT_TRUE(entries(at(0), 0).empty());
    EXPECT_TRUE(entries(at(0), -5).empty());
    EXPECT_THROW(entries(at(0), 1), DatabaseError);
}

TEST_F(LedgerTest, PruneKeepsTheEntryExactlyAtTheTime)
{
    // One millisecond before the prune time, the smallest step a ledger time can take.
    const LedgerEntry older{LedgerEntry::Kind::exported, at(10).advanced(Duration::milliseconds(-1)), std::nullopt, std::nullopt,
                            std::nullopt};
    const LedgerEntry atTime{LedgerEntry::Kind::imported, at(10), std::nullopt, std::nullopt, std::nullopt};
    append(older);
    append(atTime);

    syncWait(ledger.prune(at(10)));

    // Reads from well before both entries, so `older` is missing because it was pruned and not
    // because `since` hid it.
    EXPECT_EQ(entries(at(-100), 10), std::vector<LedgerEntry>{atTime});
}

TEST_F(LedgerTest, RefusedAppendIsLoggedAndNotThrown)
{
    CapturedLog log;
    library.write([](Connection& connection) {
        // The trigger aborts each insert into the table, standing in for a write that the database
        // refuses.
        connection.execute("CREATE TRIGGER refuse BEFORE INSERT ON ledger_event BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    });

    EXPECT_NO_THROW(append({LedgerEntry::Kind::captured, at(0), std::nullopt, std::nullopt, "secret detail"}));

    // The message gives the entry's kind and the error's type only. Neither the entry's detail nor
    // the database's own text reaches the log, since both could carry private content.
    EXPECT_EQ(log.messages("privacy"), std::vector<std::string>{"Ledger append failed (captured): tavlo::DatabaseError"});
}

} // namespace
} // namespace tavlo::testing
