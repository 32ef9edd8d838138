// Archive exchange: clips exported with plain content, matched against archived ones, and imported
// with their counters, history and memberships.
#include "ClipTesting.h"

namespace tavlo::testing {
namespace {

// Takes clips through their archived form in both directions: export reads stored clips with plain
// content, matching looks for an equal stored clip, and import writes an archived one into the
// library. Stored clips come from ingest and archived ones from archived(), which a test alters in
// the fields it cares about before passing them to import() or existing(). Results are checked
// through returned values, counts over whole tables and the published changes. Those counts rely
// on each test having a library of its own.
class ArchiveTest : public ClipRepositoryTest {
protected:
    // Both hashes are taken from the text, so a test that alters one of them decides by which
    // route the clip can still match. The identifier is random and the history empty, which leaves
    // import to make the first event itself.
    ArchivedClip archived(const std::string& text, ContentKind kind = ContentKind::text)
    {
        return ArchivedClip{
            .id = ClipID(UUID::random()),
            .kind = kind,
            .title = std::nullopt,
            .note = std::nullopt,
            .items = {PasteboardItemSnapshot{{{std::string(plainTextType), bytes(text)}}}},
            .fileURLs = {},
            .provenance = Provenance{AppIdentity{"org.example.Old", "Old"}, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                     std::nullopt, Timestamp(1'000)},
            .facets = {},
            .sensitivity = Sensitivity::none,
            .contentHash = Digest::sha256(text),
            .textHash = TextHash::digest(text),
            .createdAt = Timestamp(1'000),
            .lastUsedAt = Timestamp(2'000),
            .copyCount = 3,
            .pasteCount = 1,
            .isPinned = false,
            .pinOrder = std::nullopt,
            .expiresAt = std::nullopt,
            .recognizedText = std::nullopt,
            .tags = {},
            .pinboards = {},
            .history = {},
        };
    }
    ClipSummary import(ArchivedClip clip) { return syncWait(repository->importArchivedClip(std::move(clip))); }
    std::optional<ClipID> existing(ArchivedClip clip) { return syncWait(repository->existingClip(std::move(clip))); }
    // Inserts the row directly: a rule makes the board smart, and a value in deleted_at makes it
    // deleted. Import can then be tried against boards that must not take a member.
    PinboardID addPinboard(bool smart = false, bool deleted = false)
    {
        const UUID uuid = UUID::random();
        library.write([&](Connection& connection) {
            connection.execute("INSERT INTO pinboard (uuid, name, sort_order, rule_json, created_at, modified_at, deleted_at)"
                               " VALUES (?, 'Board', 1, ?, 0, 0, ?)",
                               uuid.bytes(), smart ? std::optional<std::string>("{}") : std::nullopt,
                               deleted ? std::optional<std::int64_t>(1) : std::nullopt);
        });
        return PinboardID(uuid);
    }
};

TEST_F(ArchiveTest, ExportListsLiveClipsOldestFirstWithPlainContent)
{
    CapturedClip copy = textCopy("exported secret", ContentKind::text, Sensitivity::sensitive);
    copy.classification.facets = {{FacetKind::secret, "password"}};
    const ClipID secret = ingest(copy).summary.id;
    const ClipID deleted = ingest(textCopy("deleted")).summary.id;
    const ClipID plain = ingest(textCopy("plain")).summary.id;
    syncWait(repository->delete_({deleted}));
    syncWait(repository->recordUse(secret, UseEvent{UseEvent::Copied{std::nullopt}}));

    // The second copy of secret came after plain was ingested, so secret moves behind it: the
    // order follows the latest use, not the order of ingest.
    EXPECT_EQ(syncWait(repository->archivableClipIDs()), (std::vector<ClipID>{plain, secret}));
    const std::optional<ArchivedClip> exported = syncWait(repository->archivedClip(secret));
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->items, copy.snapshot.items) << "archives carry plain content";
    EXPECT_EQ(exported->sensitivity, Sensitivity::sensitive);
    // Ingest counts one copy and recordUse another, and each leaves an event, hence 2 copies and 2
    // events.
    EXPECT_EQ(exported->copyCount, 2);
    EXPECT_EQ(exported->history.size(), 2u);
    EXPECT_EQ(exported->provenance.app, copy.provenance.app);
    EXPECT_FALSE(syncWait(repository->archivedClip(deleted)));
    // Without a sealer the sealed content cannot be read, and export throws instead of returning a
    // clip that lacks it.
    EXPECT_EQ(storageErrorOf([&] { syncWait(unsealedRepository().archivedClip(secret)); }), StorageError::Case::sealedContentUnavailable);
}

TEST_F(ArchiveTest, ExportPutsThePrimaryFacetFirstAndSkipsUnknownRows)
{
    CapturedClip copy = textCopy("https://x.y and a@x.y", ContentKind::link);
    copy.classification.facets = {{FacetKind::link, "https://x.y"}, {FacetKind::email, "a@x.y"}};
    const ClipID clip = ingest(copy).summary.id;
    library.write([&](Connection& connection) {
        // These rows bypass the repository to store a kind, a url and a facet name that cannot be
        // read back. The library holds one clip, so selecting from clip without a condition
        // reaches just that one.
        connection.execute("INSERT INTO clip_event (clip_id, kind, at, url) SELECT id, 7, 5, NULL FROM clip");
        connection.execute("INSERT INTO clip_event (clip_id, kind, at, url) SELECT id, 1, 6, 'not a url' FROM clip");
        connection.execute("INSERT INTO facet (clip_id, kind, value) SELECT id, 'unheardOf', 'v' FROM clip");
    });
    const ArchivedClip exported = *syncWait(repository->archivedClip(clip));
    // Link leads because it is the primary facet. The detail of a clip lists the same two kinds
    // with email first.
    EXPECT_EQ(exported.facets, (std::vector<Facet>{{FacetKind::link, "https://x.y"}, {FacetKind::email, "a@x.y"}}));
    ASSERT_EQ(exported.history.size(), 2u) << "the event of unknown kind is left out";
    // Of the two events left, the paste at 6 is listed before the copy made by ingest. Its
    // unreadable url becomes none and does not cost the event itself.
    EXPECT_EQ(exported.history[0].kind, ClipEvent::Kind::pasted);
    EXPECT_FALSE(exported.history[0].url);
}

TEST_F(ArchiveTest, EqualClipIsFoundByIdentifierContentOrText)
{
    const ClipID stored = ingest(textCopy("shared text")).summary.id;

    // Only the identifier agrees here; the text, and with it both hashes, differs from the stored
    // clip.
    ArchivedClip sameID = archived("anything else");
    sameID.id = stored;
    EXPECT_EQ(existing(sameID), stored);
    EXPECT_EQ(existing(archived("shared text")), stored);

    // Identifier and content hash are both new, so the text hash alone can lead to the stored
    // clip. Changing the kind to image below closes that route too.
    ArchivedClip sameText = archived("other bytes");
    sameText.textHash = TextHash::digest("shared text");
    EXPECT_EQ(existing(sameText), stored);
    sameText.kind = ContentKind::image;
    EXPECT_EQ(existing(sameText), std::nullopt) << "an image never matches by text";
    EXPECT_EQ(existing(archived("new")), std::nullopt);

    // A sensitive clip is stored under a keyed hash, which the plain SHA-256 of the archived clip
    // does not equal. The lookup has to derive the keyed form as well, or the import would add a
    // duplicate.
    const ClipID secret = ingest(textCopy("sealed text", ContentKind::text, Sensitivity::sensitive)).summary.id;
    EXPECT_EQ(existing(archived("sealed text")), secret) << "found through the keyed hash";
}

TEST_F(ArchiveTest, ImportReplacesAClipOfTheSameIdentifier)
{
    const ClipID live = ingest(textCopy("live")).summary.id;
    const ClipID tombstone = ingest(textCopy("tombstone")).summary.id;
    syncWait(repository->delete_({tombstone}));
    // Drains the changes made by ingest and delete, so the two counted below come from the
    // imports.
    publishedChanges();

    ArchivedClip replacingLive = archived("live, as archived");
    replacingLive.id = live;
    ArchivedClip replacingTombstone = archived("tombstone, as archived");
    replacingTombstone.id = tombstone;
    const ClipSummary first = import(replacingLive);
    const ClipSummary second = import(replacingTombstone);

    const std::vector<ClipChange> changes = publishedChanges();
    ASSERT_EQ(changes.size(), 2u);
    // The live clip was already in the lists, so its replacement is announced as lifted. The
    // tombstone was not, so its return is announced as an insertion.
    EXPECT_EQ(std::get<ClipChange::Lifted>(changes[0].change).summary, first);
    EXPECT_EQ(std::get<ClipChange::Inserted>(changes[1].change).summary, second);
    EXPECT_EQ(first.id, live);
    EXPECT_EQ(first.previewText, "live, as archived");
    // Two clips were ingested and two imported, yet there are two rows: one for each identifier,
    // with the tombstone's reused.
    EXPECT_EQ(count("SELECT count(*) FROM clip"), 2);
    EXPECT_EQ(searchMatches("tombstone"), std::vector<ClipID>{tombstone});
}

TEST_F(ArchiveTest, ImportKeepsCountersHistoryAndLiveMemberships)
{
    const ClipID pinnedBefore = ingest(textCopy("pinned before")).summary.id;
    apply(ClipMutation::SetPinned{true}, pinnedBefore);
    const PinboardID manual = addPinboard(), smart = addPinboard(true), deleted = addPinboard(false, true);

    ArchivedClip clip = archived("imported");
    // A negative count is raised to 0 on import.
    clip.copyCount = -3;
    clip.isPinned = true;
    // Of the four boards only the manual, live one takes the clip, with its sort order 4.5 intact.
    // The smart, the deleted and the unknown board are passed over, and neither they nor the
    // unknown tag make the import fail.
    clip.pinboards = {{manual, 4.5}, {smart, 1}, {deleted, 1}, {PinboardID(UUID::random()), 1}};
    clip.tags = {TagID(UUID::random())};
    clip.recognizedText = "seen";
    // The events run from 3'000 to 3'059. Import keeps the last 50, so the first 10 go and the
    // earliest one kept is at 3'010. They all name the same app, which must end up as a single app
    // row.
    for (int index = 0; index < 60; ++index)
        clip.history.push_back({ClipEvent::Kind::pasted, Timestamp(3'000 + index), AppIdentity{"org.example.Target", "Target"},
                                std::nullopt, std::nullopt, PasteShape::plainText});
    const ClipSummary summary = import(clip);

    EXPECT_EQ(summary.copyCount, 0);
    EXPECT_EQ(clipInteger(summary.id, "pin_order"), 2) << "after every pinned clip";
    EXPECT_EQ(count("SELECT count(*) FROM pinboard_clip WHERE sort_order = 4.5"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM pinboard_clip"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM clip_event WHERE kind = 1"), 50);
    EXPECT_EQ(count("SELECT count(*) FROM app WHERE bundle_id = 'org.example.Target'"), 1);
    EXPECT_EQ(count("SELECT min(at) FROM clip_event WHERE kind = 1"), 3'010) << "the last 50 events";
    // The same state that setRecognizedText leaves on a clip.
    EXPECT_EQ(clipInteger(summary.id, "ocr_state"), 2);
    EXPECT_TRUE(summary.hasRecognizedText);

    ArchivedClip empty = archived("no items");
    // A clip without items still counts one item in its row. Its preview is empty, which is how
    // the query below picks it out; 1000 is the creation time set by archived().
    empty.items.clear();
    const ClipSummary emptySummary = import(empty);
    EXPECT_EQ(clipInteger(emptySummary.id, "item_count"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM clip_event e JOIN clip c ON c.id = e.clip_id"
                    " WHERE c.preview_text = '' AND e.kind = 0 AND e.at = 1000"),
              1)
        << "a clip without history gets one copy at its creation";
}

TEST_F(ArchiveTest, SensitiveImportIsSealedWithOnlyItsSecretFacet)
{
    ArchivedClip clip = archived("imported secret");
    clip.sensitivity = Sensitivity::sensitive;
    // The iban facet and the recognized text repeat content in the clear, so import drops both.
    // The secret facet holds just a label, so it stays and becomes the primary one.
    clip.facets = {{FacetKind::iban, "DE89370400440532013000"}, {FacetKind::secret, "bank account"}};
    clip.recognizedText = "DE89370400440532013000";
    const ClipSummary summary = import(clip);

    EXPECT_EQ(summary.previewText, "");
    EXPECT_FALSE(summary.hasRecognizedText);
    EXPECT_EQ(summary.primaryFacet, (Facet{FacetKind::secret, "bank account"}));
    EXPECT_EQ(count("SELECT count(*) FROM facet"), 1);
    EXPECT_EQ(clipInteger(summary.id, "hash_is_keyed"), 1);
    // The length remains readable beside the sealed content: "imported secret" has 15 characters.
    EXPECT_EQ(clipInteger(summary.id, "text_length"), 15);
    EXPECT_EQ(count("SELECT is_sealed FROM representation"), 1);
    EXPECT_EQ(syncWait(repository->snapshot(summary.id)).items, clip.items);
}

} // namespace
} // namespace tavlo::testing
