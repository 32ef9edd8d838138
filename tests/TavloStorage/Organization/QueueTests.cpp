// The paste queue survives a restart: its settings as one JSON object of exactly four keys, its
// entries as clip references or plain text, and a cursor that follows its entry when others go.
#include "OrganizationLibrary.h"

#include "TavloStorage/QueueRepository.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tavlo {
namespace {

using testing::ClipRow;
using testing::PlantedClip;
using testing::storageErrorOf;

// Copies the bytes as they are without checking them, which lets a test pass in invalid UTF-8.
PasteboardRepresentation representation(std::string type, std::string_view bytes)
{
    return PasteboardRepresentation{.type = std::move(type), .data = std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// Draws a new id on every call. To compare a loaded queue with a saved one, a test must keep the
// entry and not build it again.
QueueEntry clipEntry(const ClipID& clip, std::string label = "clip")
{
    return QueueEntry{.id = UUID::random(), .clip = clip, .payload = std::nullopt, .label = std::move(label)};
}

// The counterpart of a clip entry: the content travels in the payload as a single item, and no
// clip is named.
QueueEntry textEntry(std::vector<PasteboardRepresentation> representations, std::string label = "text")
{
    return QueueEntry{.id = UUID::random(),
                      .clip = std::nullopt,
                      .payload = PasteboardPayload{.items = {PasteboardItemSnapshot{.representations = std::move(representations)}}},
                      .label = std::move(label)};
}

// Passes the cursor on unchecked, so tests can save positions outside the queue. The cursor counts
// the entries already done: entries before it are finished, and the one at its index is the next
// pending.
QueueState queue(std::vector<QueueEntry> entries, std::int64_t cursor)
{
    return QueueState{.isCollecting = true,
                      .entries = std::move(entries),
                      .cursor = cursor,
                      .order = QueueOrder::lifo,
                      .afterPaste = QueueState::AfterPasteAction::returnKey};
}

// Saves a queue, may then change the clip or settings rows by SQL, and loads it again. Settings
// live in one row of the meta table and entries in their own table, so the tests look at both to
// tell what was corrected on saving from what was corrected on loading.
class QueueTest : public ::testing::Test {
protected:
    // Throws if no settings row exists or its text is not JSON, which fails the test that asked.
    nlohmann::json storedSettings()
    {
        return nlohmann::json::parse(library.text("SELECT value FROM meta WHERE key = 'queue_state'").value());
    }

    // Goes past the repository so that any text can be stored. The upsert lets a loop overwrite
    // the same row on each round.
    void storeSettings(const std::string& json)
    {
        library.write([&](Connection& connection) {
            connection.execute(
                "INSERT INTO meta (key, value) VALUES ('queue_state', ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value", json);
        });
    }

    testing::OrganizationLibrary library;
    QueueRepository repository{library.database};
};

TEST_F(QueueTest, NothingSavedLoadsAsNoQueue)
{
    EXPECT_EQ(syncWait(repository.loadQueue()), std::nullopt);
}

TEST_F(QueueTest, SettingsAreExactlyFourKeysAndAnEmptyQueueRoundTrips)
{
    // The cursor lies beyond an empty queue, so saving has to bring it to 0, the single position
    // such a queue allows.
    QueueState empty = queue({}, 3);
    syncWait(repository.saveQueue(empty));
    // Compared as text, which pins the key names, their alphabetical order and the absence of
    // spaces, along with the corrected cursor.
    EXPECT_EQ(library.text("SELECT value FROM meta WHERE key = 'queue_state'"),
              R"({"afterPaste":"returnKey","cursor":0,"isCollecting":true,"order":"lifo"})");
    empty.cursor = 0;
    EXPECT_EQ(syncWait(repository.loadQueue()), empty);

    syncWait(repository.saveQueue(empty));
    EXPECT_EQ(syncWait(repository.loadQueue()), empty) << "saving twice changes nothing";
}

TEST_F(QueueTest, ClipsThatAreGoneAreDroppedAndTheCursorKeepsItsEntry)
{
    // This clip has a row but is marked deleted, so the save must look at the mark and not just at
    // whether the row exists.
    PlantedClip gone = library.plantClip(ClipRow{.deleted = true});
    PlantedClip second = library.plantClip();
    PlantedClip third = library.plantClip();
    std::vector<QueueEntry> entries{clipEntry(gone.id), clipEntry(second.id), clipEntry(third.id)};

    // The cursor 2 stands on the third entry. The first is dropped in front of it, so the cursor
    // becomes 1 and the two kept entries are renumbered 0 and 1.
    syncWait(repository.saveQueue(queue(entries, 2)));
    EXPECT_EQ(library.integers("SELECT position FROM queue_entry ORDER BY position"), (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(storedSettings()["cursor"], 1);
    QueueState loaded = syncWait(repository.loadQueue()).value();
    EXPECT_EQ(loaded, queue({entries[1], entries[2]}, 1));
    EXPECT_EQ(loaded.pending().front().clip, third.id);

    // Here the cursor stands on the dropped entry itself. Nothing before it goes, so it stays 0
    // and now means the second clip.
    syncWait(repository.saveQueue(queue(entries, 0)));
    EXPECT_EQ(storedSettings()["cursor"], 0);

    // A clip deleted after the save goes on loading, and moves the cursor when it stood before it.
    syncWait(repository.saveQueue(queue({entries[1], entries[2]}, 2)));
    // Both entries were done, with the cursor at 2. Losing the one in front gives 2 - 1 = 1, which
    // is still the end of the remaining queue, so nothing done becomes pending again.
    library.write([&](Connection& connection) { connection.execute("UPDATE clip SET deleted_at = 1 WHERE id = ?", second.rowID); });
    EXPECT_EQ(syncWait(repository.loadQueue()), queue({entries[2]}, 1));
}

TEST_F(QueueTest, EntriesRemovedWithTheirClipRowLeaveTheCursorOnTheSamePendingEntry)
{
    // An archive import that replaces a clip deletes its row, and the cascade its queue entries.
    const std::vector<PlantedClip> clips{library.plantClip(), library.plantClip(), library.plantClip(), library.plantClip()};
    std::vector<QueueEntry> entries;
    for (const PlantedClip& clip : clips)
        entries.push_back(clipEntry(clip.id));
    struct Case {
        std::size_t removed;
        QueueState loaded;
    };
    // With the cursor at 2, entries 0 and 1 are done. Removing either lowers the cursor to 1;
    // removing entry 2 or 3 leaves it at 2, and when entry 2 goes, that index now holds the old
    // entry 3.
    const Case cases[] = {
        {0, queue({entries[1], entries[2], entries[3]}, 1)}, // done before the cursor
        {1, queue({entries[0], entries[2], entries[3]}, 1)},
        {2, queue({entries[0], entries[1], entries[3]}, 2)}, // the next one to paste
        {3, queue({entries[0], entries[1], entries[2]}, 2)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.removed);
        // Saved anew in each round, because the round before lost one entry. That works because
        // every deleted clip was put back under the same identifier.
        syncWait(repository.saveQueue(queue(entries, 2)));
        // The row is deleted first because its replacement takes the same id. Afterwards the clip
        // is live again, so looking up clips cannot reveal the loss; it shows only in the entry
        // that is no longer there.
        library.write([&](Connection& connection) {
            connection.execute("DELETE FROM clip WHERE id = ?", clips[testCase.removed].rowID);
            connection.execute("INSERT INTO clip (id, uuid, kind, content_hash, created_at, last_used_at, modified_at, recency_seq)"
                               " VALUES (?, ?, 'text', zeroblob(32), 0, 0, 0, ?)",
                               clips[testCase.removed].rowID, clips[testCase.removed].id.uuid().bytes(),
                               clips[testCase.removed].recencySeq);
        });
        // Confirms that the delete really took one queue entry with it; otherwise the cursor check
        // below would test nothing.
        EXPECT_EQ(library.integers("SELECT count(*) FROM queue_entry"), std::vector<std::int64_t>{3});
        EXPECT_EQ(syncWait(repository.loadQueue()), testCase.loaded);
    }
}

TEST_F(QueueTest, TextEntriesKeepOnlyTheirPlainText)
{
    // Two forms of one entry: just the plain text is kept, so the entry loads with a single
    // representation.
    QueueEntry rich =
        textEntry({representation("public.rtf", "{\\rtf1 Hi}"), representation("public.utf8-plain-text", "Hi there")}, "rich");
    QueueEntry imageOnly = textEntry({representation("public.png", "\x89PNG")});
    // The byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one, so this text is
    // invalid and its entry is dropped.
    QueueEntry broken = textEntry({representation("public.utf8-plain-text", "\xC3\x28")});
    QueueEntry bare{.id = UUID::random(), .clip = std::nullopt, .payload = std::nullopt, .label = "bare"};

    // The cursor 2 stands on the broken entry. Of the two before it, the image goes and the rich
    // one stays, so the cursor becomes 1, the end of the queue that is left.
    syncWait(repository.saveQueue(queue({imageOnly, rich, broken, bare}, 2)));

    QueueEntry loaded = rich;
    loaded.payload =
        PasteboardPayload{.items = {PasteboardItemSnapshot{.representations = {representation("public.utf8-plain-text", "Hi there")}}}};
    EXPECT_EQ(syncWait(repository.loadQueue()), queue({loaded}, 1));
}

TEST_F(QueueTest, CursorsOutsideTheQueueAreClamped)
{
    PlantedClip clip = library.plantClip();
    // Pairs of saved and stored cursor for a queue of one entry, where 0 and 1 are allowed: 5
    // falls to 1, -3 rises to 0, and 1 stays because it means that all is done.
    const std::pair<std::int64_t, std::int64_t> cases[] = {{5, 1}, {-3, 0}, {1, 1}};
    for (auto [saved, stored] : cases) {
        SCOPED_TRACE(saved);
        syncWait(repository.saveQueue(queue({clipEntry(clip.id)}, saved)));
        // Read from the stored row, so the clamping is shown to happen on saving and not merely on
        // loading.
        EXPECT_EQ(storedSettings()["cursor"], stored);
        EXPECT_EQ(syncWait(repository.loadQueue()).value().cursor, stored);
    }
}

TEST_F(QueueTest, SettingsOfAnyOtherShapeAreADamagedRecord)
{
    // Each text breaks one rule: an unknown word for the order or the action, a missing key, a
    // number for a boolean, a text or null for the cursor, an array for the object, or no JSON at
    // all.
    const char* malformed[] = {
        R"({"isCollecting":true,"cursor":0,"order":"random","afterPaste":"none"})",
        R"({"isCollecting":true,"cursor":0,"order":"fifo","afterPaste":"enter"})",
        R"({"isCollecting":true,"cursor":0,"order":"fifo"})",
        R"({"isCollecting":1,"cursor":0,"order":"fifo","afterPaste":"none"})",
        R"({"isCollecting":true,"cursor":"0","order":"fifo","afterPaste":"none"})",
        R"({"isCollecting":true,"cursor":null,"order":"fifo","afterPaste":"none"})",
        R"(["fifo"])",
        "not json",
    };
    for (const char* json : malformed) {
        SCOPED_TRACE(json);
        storeSettings(json);
        // Caught by hand because the whole error is compared, including the record it names. A
        // load that returns is reported without ending the loop, so the other texts are still
        // tried.
        try {
            syncWait(repository.loadQueue());
            ADD_FAILURE() << "loaded";
        } catch (const StorageError& error) {
            EXPECT_EQ(error, StorageError::corruptRecord("meta.queue_state"));
        }
    }

    storeSettings(R"({"isCollecting":false,"cursor":0,"order":"fifo","afterPaste":"tab","version":2})");
    EXPECT_EQ(
        syncWait(repository.loadQueue()),
        (QueueState{
            .isCollecting = false, .entries = {}, .cursor = 0, .order = QueueOrder::fifo, .afterPaste = QueueState::AfterPasteAction::tab}))
        << "other keys are ignored";
}

} // namespace
} // namespace tavlo
