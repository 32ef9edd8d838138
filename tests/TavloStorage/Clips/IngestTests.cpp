// Ingest: a new copy becomes a clip; an equal copy lifts the clip that exists; sensitive content is
// sealed before it reaches the library.
#include "ClipTesting.h"

#include "Platform/Concurrency/ThreadPool.h"

#include <thread>

namespace tavlo::testing {
namespace {

// The tests feed captured copies through a repository's ingest and compare the result it returns
// with the rows left in the library, which they read back by SQL. Time comes from the fixture and
// moves when a test advances it, so timestamps and expiries can be checked exactly. Most cases use
// the repository of the base fixture; those about sealing, missing sealers and keyed hashes build
// further repositories over the same library, to show what is learned from stored rows rather than
// from memory. Reading the published changes also empties them, so a test that reads twice sees
// just the later ones the second time.
struct RepresentationRow {
    std::int64_t itemIndex;
    std::string type;
    // Position of the format within its item. It starts again at 0 for the next item, so a row is
    // placed by itemIndex and ordinal together.
    std::int64_t ordinal;
    bool isSealed;

    // Compares all four fields, which lets a test check a whole vector of rows with one EXPECT_EQ.
    bool operator==(const RepresentationRow&) const = default;
};

class IngestTest : public ClipRepositoryTest {
protected:
    std::vector<RepresentationRow> representations(const ClipID& clip)
    {
        return library.read([&](Connection& connection) {
            // The order by item and then ordinal makes the result comparable with a literal list;
            // without it SQLite could return the rows in another order.
            Statement rows = connection.query("SELECT r.item_index, r.type, r.ordinal, r.is_sealed FROM representation r"
                                              " JOIN clip c ON c.id = r.clip_id WHERE c.uuid = ? ORDER BY r.item_index, r.ordinal",
                                              clip.uuid().bytes());
            std::vector<RepresentationRow> result;
            while (rows.step())
                result.push_back({rows.int64(0), rows.text(1), rows.int64(2), rows.int64(3) != 0});
            return result;
        });
    }

    void later() { library.time.advance(Duration::seconds(1)); }

    // This test's repository has found no keyed hash in the library; then a repository over
    // `database` seals a secret. A plain copy of the secret must still find the sealed clip.
    void expectPlainCopyLiftsSecretSealedOver(std::shared_ptr<TavloDatabase> database)
    {
        // Makes this test's repository look for a match while the library holds no keyed hash.
        // Without this step its first lookup would come after the sealing, and an outdated "no
        // keyed hashes" answer could not show up.
        ingest(textCopy("before any secret"));
        ClipRepository sealing(std::move(database), library.blobs, library.time, library.sealer);
        // Goes through `sealing` and not the ingest helper, so the test's own repository takes no
        // part in storing the secret and has to notice the keyed row by itself.
        const ClipID sealed = syncWait(sealing.ingest(textCopy("s3cr3t", ContentKind::text, Sensitivity::sensitive))).summary.id;

        const IngestResult plain = ingest(textCopy("s3cr3t"));
        EXPECT_EQ(plain.resultCase, IngestResult::Case::lifted);
        EXPECT_EQ(plain.summary.id, sealed);
        // The two are the clip from before the secret and the sealed one; a third would be the
        // plain copy stored beside it.
        EXPECT_EQ(count("SELECT count(*) FROM clip"), 2) << "no copy of the secret in the clear";
    }
};

TEST_F(IngestTest, RepeatedCopyLiftsTheExistingClip)
{
    const IngestResult first = ingest(textCopy("hello world"));
    // Read before the second copy, because the lift overwrites the value and the old one is needed
    // for the comparisons below.
    const std::int64_t firstSeq = *clipInteger(first.summary.id, "recency_seq");
    // Without this step both copies would share one timestamp, and the check of lastUsedAt could
    // not tell a lift that updates it from one that does not.
    later();
    const IngestResult second = ingest(textCopy("hello world"));

    EXPECT_EQ(first.resultCase, IngestResult::Case::inserted);
    EXPECT_EQ(second.resultCase, IngestResult::Case::lifted);
    EXPECT_EQ(second.summary.id, first.summary.id);
    EXPECT_EQ(second.summary.copyCount, 2);
    EXPECT_EQ(second.summary.lastUsedAt, library.time.now());
    EXPECT_EQ(count("SELECT count(*) FROM clip"), 1);
    // The lift adds an event to the existing clip, so two copies leave two events on one clip row.
    EXPECT_EQ(count("SELECT count(*) FROM clip_event WHERE kind = 0"), 2);
    EXPECT_GT(*clipInteger(first.summary.id, "recency_seq"), firstSeq);
    EXPECT_EQ(searchMatches("hello"), std::vector<ClipID>{first.summary.id}) << "one search row, under the new recency";
    // The search table's rowid is the clip's recency_seq, so a lift has to move the search row. A
    // row left under the old number would be an entry that no longer leads to the clip.
    EXPECT_EQ(count("SELECT count(*) FROM clip_search WHERE rowid = " + std::to_string(firstSeq)), 0);

    const std::vector<ClipChange> changes = publishedChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<ClipChange::Inserted>(changes[0].change));
    ASSERT_TRUE(std::holds_alternative<ClipChange::Lifted>(changes[1].change));
    EXPECT_EQ(std::get<ClipChange::Lifted>(changes[1].change).summary, second.summary);
}

TEST_F(IngestTest, RichCopyOfTheSameTextJoinsThePlainClip)
{
    const ClipID clip = ingest(textCopy("Hello")).summary.id;
    CapturedClip rich =
        itemsCopy({PasteboardItemSnapshot{{{"public.rtf", bytes("{\\rtf1 Hello}")}, {std::string(plainTextType), bytes("Hello")}}},
                   PasteboardItemSnapshot{{{std::string(plainTextType), bytes("second")}}}},
                  ContentKind::richText);
    // The two copies differ in content, so the text hash is what joins them. It is set by hand to
    // the digest of the first item's text, leaving out "second".
    rich.textHash = TextHash::digest("Hello");

    const IngestResult lifted = ingest(rich);
    EXPECT_EQ(lifted.resultCase, IngestResult::Case::lifted);
    EXPECT_EQ(lifted.summary.id, clip);
    EXPECT_EQ(lifted.summary.kind, ContentKind::richText);
    // "Hello" is 5 bytes, the RTF 13 and "second" 6, together 24. The 5 bytes of the earlier plain
    // copy are not added again, since the rich copy's formats take the place of the old ones.
    EXPECT_EQ(lifted.summary.byteSize, 5 + 13 + 6) << "the sum of every stored representation";
    EXPECT_EQ(clipInteger(clip, "item_count"), 2);
    EXPECT_EQ(representations(clip),
              (std::vector<RepresentationRow>{
                  {0, "public.rtf", 0, false}, {0, std::string(plainTextType), 1, false}, {1, std::string(plainTextType), 0, false}}));

    // Carries the same text hash as the stored clip, so its kind is what keeps the two apart.
    CapturedClip image = itemsCopy({PasteboardItemSnapshot{{{"public.png", bytes("png")}}}}, ContentKind::image);
    image.textHash = TextHash::digest("Hello");
    EXPECT_EQ(ingest(image).resultCase, IngestResult::Case::inserted) << "an image never matches by text";
}

TEST_F(IngestTest, LiftClearsTheExpiryOfProtectedClipsOnly)
{
    const auto expiring = [](const std::string& text, Duration after) {
        CapturedClip clip = textCopy(text);
        clip.classification.expiresAfter = after;
        return clip;
    };
    // Each entry protects a clip in a different way. The name doubles as the copied text, so the
    // four cases work on four separate clips.
    const std::vector<std::pair<std::string, std::function<void(const ClipID&)>>> protections{
        {"pinned", [&](const ClipID& clip) { apply(ClipMutation::SetPinned{true}, clip); }},
        {"titled", [&](const ClipID& clip) { apply(ClipMutation::Rename{"Kept"}, clip); }},
        {"locked", [&](const ClipID& clip) { apply(ClipMutation::SetLocked{true}, clip); }},
        {"on a pinboard",
         [&](const ClipID& clip) {
             library.write([&](Connection& connection) {
                 connection.execute("INSERT INTO pinboard (uuid, name, sort_order, created_at, modified_at)"
                                    " VALUES (?, 'Board', 1, 0, 0)",
                                    UUID::random().bytes());
                 // last_insert_rowid() is the pinboard inserted just before. It belongs to the
                 // connection, so both statements must run on the same one with no other insert
                 // between them.
                 connection.execute("INSERT INTO pinboard_clip (pinboard_id, clip_id, sort_order, added_at, modified_at)"
                                    " SELECT last_insert_rowid(), id, 1, 0, 0 FROM clip WHERE uuid = ?",
                                    clip.uuid().bytes());
             });
         }},
    };
    for (const auto& [name, protect] : protections) {
        SCOPED_TRACE(name);
        const ClipID clip = ingest(textCopy(name)).summary.id;
        protect(clip);
        // The second copy asks for an expiry of one hour, and the protection must win: the clip
        // ends up with none.
        EXPECT_FALSE(ingest(expiring(name, Duration::hours(1))).summary.expiresAt);
    }

    // An unprotected clip, traced from a start T: it expires at T+1.5 s. One second later a copy
    // without expiry leaves that as it is, with 0.5 s still to go, and a copy asking for 5 s then
    // moves it to T+6 s.
    const ClipSummary first = ingest(expiring("plain", Duration::milliseconds(1500))).summary;
    const Timestamp firstExpiry = library.time.now().advanced(Duration::milliseconds(1500));
    EXPECT_EQ(first.expiresAt, firstExpiry);
    later();
    EXPECT_EQ(ingest(textCopy("plain")).summary.expiresAt, firstExpiry) << "a copy without expiry keeps the old one";
    EXPECT_EQ(ingest(expiring("plain", Duration::seconds(5))).summary.expiresAt, library.time.now().advanced(Duration::seconds(5)));
}

TEST_F(IngestTest, StoredSensitivityOnlyRisesUnlessTheUserChoseIt)
{
    // Without a sealer the stored rows stay plain, so the sensitivity rule is tested apart from
    // sealing.
    ClipRepository plain = unsealedRepository();
    const ClipID chosen = syncWait(plain.ingest(textCopy("chosen"))).summary.id;
    // Setting none explicitly counts as the user's choice, so the sensitive copy that follows must
    // not raise it.
    syncWait(plain.apply(ClipMutation{ClipMutation::SetSensitivity{Sensitivity::none}}, chosen));
    EXPECT_EQ(syncWait(plain.ingest(textCopy("chosen", ContentKind::text, Sensitivity::sensitive))).summary.sensitivity, Sensitivity::none);

    const ClipID detected = syncWait(plain.ingest(textCopy("detected", ContentKind::text, Sensitivity::concealed))).summary.id;
    // The second copy is classified lower than the stored clip. The lift keeps the higher value,
    // since here nobody chose one.
    EXPECT_EQ(syncWait(plain.ingest(textCopy("detected"))).summary.sensitivity, Sensitivity::concealed);
    EXPECT_EQ(clipInteger(detected, "copy_count"), 2);
}

TEST_F(IngestTest, HistoryKeepsTheNewestFiftyEvents)
{
    const ClipID clip = ingest(textCopy("often")).summary.id;
    // Fifty further copies after the first make 51, one second apart, so the oldest remaining time
    // tells which event was dropped.
    for (int copy = 1; copy < 51; ++copy) {
        later();
        ingest(textCopy("often"));
    }
    EXPECT_EQ(count("SELECT count(*) FROM clip_event"), 50);
    // The first copy was stored at the start time and the second 1000 ms later. The second being
    // the oldest left proves that the trimming takes the oldest event.
    EXPECT_EQ(count("SELECT min(at) FROM clip_event"), LibraryFixture::startTime.milliseconds + 1000) << "the first copy's event went";
    // The count is kept on the clip and not derived from its events, so it still includes the copy
    // whose event is gone.
    EXPECT_EQ(clipInteger(clip, "copy_count"), 51);
}

TEST_F(IngestTest, EqualCopyOfADeletedClipIsANewClip)
{
    const ClipID deleted = ingest(textCopy("gone")).summary.id;
    syncWait(repository->delete_({deleted}));
    const IngestResult again = ingest(textCopy("gone"));
    // A deleted clip must not take part in matching; otherwise the copy would lift a clip the user
    // has removed.
    EXPECT_EQ(again.resultCase, IngestResult::Case::inserted);
    EXPECT_NE(again.summary.id, deleted);
}

TEST_F(IngestTest, PreviewIsTheTextElseTheFileNames)
{
    CapturedClip files = itemsCopy({PasteboardItemSnapshot{{{"public.file-url", bytes("file:///tmp/a%20b.txt")}}},
                                    PasteboardItemSnapshot{{{"public.file-url", bytes("file:///tmp/folder/")}}}},
                                   ContentKind::file);
    files.fileURLs = {*URL::parse("file:///tmp/a%20b.txt"), *URL::parse("file:///tmp/folder/")};
    // The names come from the URLs in order, one to a line: %20 is decoded to a space, and the
    // folder's trailing slash does not yield an empty name.
    EXPECT_EQ(ingest(files).summary.previewText, "a b.txt\nfolder");

    EXPECT_EQ(ingest(itemsCopy({PasteboardItemSnapshot{{{"public.png", bytes("png")}}}}, ContentKind::image)).summary.previewText, "");

    const std::string longText(5000, 'x');
    const IngestResult text = ingest(textCopy(longText));
    // The preview is cut at 4096 while text_length keeps the full 5000. As 'x' takes one byte,
    // this does not settle whether the limit counts bytes or characters.
    EXPECT_EQ(text.summary.previewText, std::string(4096, 'x'));
    EXPECT_EQ(clipInteger(text.summary.id, "text_length"), 5000);
}

TEST_F(IngestTest, SensitiveCopyIsSealedWithKeyedHashesAndOnlyItsSecretFacet)
{
    CapturedClip secret = textCopy("token=s3cr3t", ContentKind::text, Sensitivity::sensitive);
    // The first facet's value repeats the secret itself, so storing it would put the sealed text
    // in the clear. The second is just a label and may stay.
    secret.classification.facets = {{FacetKind::jwt, "s3cr3t"}, {FacetKind::secret, "API token"}};
    const IngestResult stored = ingest(secret);
    const ClipID clip = stored.summary.id;

    EXPECT_EQ(stored.summary.previewText, "");
    EXPECT_EQ(stored.summary.primaryFacet, (Facet{FacetKind::secret, "API token"}));
    EXPECT_EQ(clipInteger(clip, "hash_is_keyed"), 1);
    const std::int64_t plainHashes = library.read([&](Connection& connection) {
        // Looks for both plain digests in their columns; a match in either would let someone
        // confirm a guess at the secret by hashing it.
        Statement row = connection.query("SELECT count(*) FROM clip WHERE content_hash = ? OR text_hash = ?", secret.contentHash.bytes(),
                                         secret.textHash->bytes());
        row.step();
        return row.int64(0);
    });
    EXPECT_EQ(plainHashes, 0) << "plain hashes of sealed content are never stored";
    EXPECT_EQ(count("SELECT count(*) FROM facet"), 1);
    EXPECT_EQ(representations(clip), (std::vector<RepresentationRow>{{0, std::string(plainTextType), 0, true}}));
    EXPECT_EQ(syncWait(repository->snapshot(clip)).items, secret.snapshot.items) << "opened when read";

    // This copy is not marked sensitive, so its plain hash matches no stored one. It has to be
    // hashed with the key as well to find the clip, and the clip keeps its sensitivity.
    const IngestResult again = ingest(textCopy("token=s3cr3t"));
    EXPECT_EQ(again.resultCase, IngestResult::Case::lifted) << "found through the keyed content hash";
    EXPECT_EQ(again.summary.id, clip);
    EXPECT_EQ(again.summary.sensitivity, Sensitivity::sensitive);

    ClipRepository reopened(library.database, library.blobs, library.time, library.sealer);
    EXPECT_EQ(syncWait(reopened.ingest(textCopy("token=s3cr3t"))).summary.id, clip)
        << "a new repository learns from the library that keyed hashes exist";
}

TEST_F(IngestTest, APlainCopyFindsASecretSealedByAnotherRepositoryOfTheProcess)
{
    expectPlainCopyLiftsSecretSealedOver(library.database);
}

TEST_F(IngestTest, APlainCopyFindsASecretSealedByAnotherProcess)
{
    // A second database object on the same files stands in for another process: what it writes
    // does not pass through library.database, so the test's repository can learn of it just by
    // reading the library again.
    std::shared_ptr<TavloDatabase> otherProcess = TavloDatabase::open(library.paths, BackgroundScheduling{library.clock, library.executor});
    expectPlainCopyLiftsSecretSealedOver(otherProcess);
    otherProcess.reset();

    const std::string plan = library.read([](Connection& connection) {
        // The question is asked again during ingest, so it has to stay cheap in a long history.
        // The fourth column of the plan holds the readable detail, which names the index in use.
        Statement rows = connection.query("EXPLAIN QUERY PLAN SELECT EXISTS (SELECT 1 FROM clip WHERE hash_is_keyed = 1)");
        std::string details;
        while (rows.step())
            details += rows.text(3) + "\n";
        return details;
    });
    EXPECT_NE(plan.find("clip_keyed_hash"), std::string::npos) << "asking again reads the index of keyed rows:\n" << plan;
}

TEST_F(IngestTest, SensitiveCopyWithoutSealerIsStoredPlain)
{
    ClipRepository plain = unsealedRepository();
    const IngestResult stored = syncWait(plain.ingest(textCopy("password1", ContentKind::text, Sensitivity::sensitive)));
    // The classification is still recorded when nothing can be sealed; the preview, the hash and
    // the formats are then stored as for a plain copy.
    EXPECT_EQ(stored.summary.sensitivity, Sensitivity::sensitive);
    EXPECT_EQ(stored.summary.previewText, "password1");
    EXPECT_EQ(clipInteger(stored.summary.id, "hash_is_keyed"), 0);
    EXPECT_EQ(representations(stored.summary.id), (std::vector<RepresentationRow>{{0, std::string(plainTextType), 0, false}}));
}

TEST_F(IngestTest, PlainCopyJoiningASealedClipIsSealedOnASecondTry)
{
    const ClipID clip = ingest(textCopy("hunter2", ContentKind::text, Sensitivity::sensitive)).summary.id;
    // Discards the change published by the first ingest, so the count at the end covers the rich
    // copy alone.
    publishedChanges();
    CapturedClip rich =
        itemsCopy({PasteboardItemSnapshot{{{"public.html", bytes("<b>hunter2</b>")}, {std::string(plainTextType), bytes("hunter2")}}}},
                  ContentKind::richText);
    rich.textHash = TextHash::digest("hunter2");

    // The rich copy is not marked sensitive, so the first try treats it as plain. Matching the
    // text then leads to a sealed clip, the transaction is rolled back, and the second try seals
    // the formats before storing them.
    const IngestResult lifted = ingest(rich);
    EXPECT_EQ(lifted.summary.id, clip);
    EXPECT_EQ(representations(clip),
              (std::vector<RepresentationRow>{{0, "public.html", 0, true}, {0, std::string(plainTextType), 1, true}}));
    EXPECT_EQ(publishedChanges().size(), 1u) << "the rolled-back first try published nothing";
}

TEST_F(IngestTest, RecencyCounterRecoversFromAMissingOrDamagedMark)
{
    ingest(textCopy("one"));
    ingest(textCopy("two"));
    // The mark is in turn missing, not a whole number, unusable as text, behind the stored clips,
    // and the smallest 64-bit integer. In each case the counter must fall back on the clip rows.
    for (const char* damage :
         {"DELETE FROM meta WHERE key = 'recency_seq_high_water'", "UPDATE meta SET value = '12abc' WHERE key = 'recency_seq_high_water'",
          "UPDATE meta SET value = '' WHERE key = 'recency_seq_high_water'",
          "UPDATE meta SET value = '1' WHERE key = 'recency_seq_high_water'",
          "UPDATE meta SET value = '-9223372036854775808' WHERE key = 'recency_seq_high_water'"}) {
        SCOPED_TRACE(damage);
        library.write([&](Connection& connection) { connection.execute(damage); });
        const std::int64_t largest = count("SELECT max(recency_seq) FROM clip");
        // Uses the damage statement as the copied text, so each round inserts a new clip.
        const ClipID clip = ingest(textCopy(damage)).summary.id;
        // If the largest stored number is 2, the new clip gets 3 and the mark is rewritten to 3.
        // Starting from the damaged mark of 1 instead would give 2, a number already in use.
        EXPECT_EQ(clipInteger(clip, "recency_seq"), largest + 1);
        EXPECT_EQ(count("SELECT CAST(value AS INTEGER) FROM meta WHERE key = 'recency_seq_high_water'"), largest + 1);
    }
}

TEST_F(IngestTest, RecencyCounterAtTheTopOfItsRangeFailsWithoutWrapping)
{
    const ClipID first = ingest(textCopy("first")).summary.id;
    // 9223372036854775807 is the largest 64-bit integer, so there is no next number. The first
    // case has it in the mark; the second has a low mark but the top value in a clip row, which
    // shows that both are consulted.
    for (const char* damage : {"UPDATE meta SET value = '9223372036854775807' WHERE key = 'recency_seq_high_water'",
                               "UPDATE meta SET value = '5' WHERE key = 'recency_seq_high_water';"
                               "UPDATE clip SET recency_seq = 9223372036854775807"}) {
        SCOPED_TRACE(damage);
        // The second case is two statements in one string, hence executeBatch.
        library.write([&](Connection& connection) { connection.executeBatch(damage); });
        try {
            ingest(textCopy("second"));
            ADD_FAILURE() << "the ingest succeeded";
        } catch (const StorageError& error) {
            EXPECT_EQ(error, StorageError::corruptRecord("meta.recency_seq_high_water"));
        }
        // The failure must undo the whole ingest: the first clip is still the one row, with its
        // text unchanged.
        EXPECT_EQ(count("SELECT count(*) FROM clip"), 1) << "nothing stored";
        EXPECT_EQ(clipText(first, "preview_text"), "first");
    }
}

TEST_F(IngestTest, ProvenanceIsStoredWithTheClipAndItsEvent)
{
    CapturedClip anonymous = textCopy("from nowhere");
    anonymous.provenance.app.reset();
    EXPECT_FALSE(ingest(anonymous).summary.sourceApp);
    EXPECT_EQ(count("SELECT count(*) FROM app"), 0);

    CapturedClip link = textCopy("https://example.com/page", ContentKind::link);
    // Differs from the copied text by "?ref=1", so the checks below can tell the page the copy
    // came from apart from the link that was copied.
    link.provenance.url = *URL::parse("https://example.com/page?ref=1");
    const ClipID clip = ingest(link).summary.id;
    EXPECT_EQ(clipText(clip, "source_url"), "https://example.com/page?ref=1");
    EXPECT_EQ(count("SELECT count(*) FROM clip_event WHERE url = 'https://example.com/page?ref=1'"), 1);
}

TEST_F(IngestTest, ConcurrentEqualCopiesStoreOneClip)
{
    constexpr int copies = 8;
    std::vector<std::thread> threads;
    // The threads run the same ingest with no order between them. If looking for a match and
    // inserting were not one step, two of them could both find nothing and store two clips.
    for (int index = 0; index < copies; ++index)
        threads.emplace_back([&] { ingest(textCopy("raced")); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(count("SELECT count(*) FROM clip"), 1);
    // One insert and seven lifts make 8, so no copy is lost in the race. The query needs no WHERE
    // because the line before has checked that there is one row.
    EXPECT_EQ(count("SELECT copy_count FROM clip"), copies);
}

} // namespace
} // namespace tavlo::testing
