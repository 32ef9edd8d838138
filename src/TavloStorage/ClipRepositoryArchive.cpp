// Archive exchange: clips in exchange form for export, finding a stored clip equal to an archived
// one, and importing an archived clip (replacing a stored clip of the same identifier).
#include "TavloStorage/ClipRepository.h"

#include "Platform/Database/Connection.h"
#include "Platform/Text/Characters.h"
#include "TavloDomain/ClipSealing.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/FullTextMerger.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <unordered_map>

namespace tavlo {

// The arguments of one import's write, all prepared by importArchivedClip before the transaction
// starts. The members are references to that coroutine's parameter and locals, so a value may be
// used only while that call is still suspended in its write.
struct ClipRepository::ImportWrite {
    const ArchivedClip& clip;
    Timestamp now;
    const std::vector<ClipPayloads::Entry>& plainEntries;
    // Holding a value is what makes insertArchivedClip store the clip in sealed form.
    // `keyed.content` is then set too, because the import demands the keyed hashes whenever it
    // seals.
    const std::optional<std::vector<ClipPayloads::Entry>>& sealedEntries;
    const KeyedHashes& keyed;
    const FileReferences::FactsOfFiles& files;
};

namespace {

std::optional<Timestamp> timestampOf(const std::optional<std::int64_t>& milliseconds)
{
    return milliseconds ? std::optional(Timestamp(*milliseconds)) : std::nullopt;
}

// Reads the UUID in column 0 of the first row and ignores further rows, so the query itself has to
// put the preferred clip first.
std::optional<ClipID> firstClipID(Statement& rows)
{
    if (!rows.step())
        return std::nullopt;
    return ClipID(StoredUUID::read(rows, 0));
}

} // namespace

// Live clips from the least to the most recent. Each import takes the next recency value, so
// importing clips in this order rebuilds the order of the history.
Task<std::vector<ClipID>> ClipRepository::archivableClipIDs()
{
    co_return co_await db_->writer().read([](Connection& connection) {
        std::vector<ClipID> ids;
        Statement rows = connection.query("SELECT uuid FROM clip WHERE deleted_at IS NULL ORDER BY recency_seq");
        while (rows.step())
            ids.emplace_back(StoredUUID::read(rows, 0));
        return ids;
    });
}

// Reads the clip's row and its stored payload in one read, so that both describe the same state of
// the clip, then opens the payload after the read because opening may suspend. Gives none when no
// live clip has the identifier.
Task<std::optional<ArchivedClip>> ClipRepository::archivedClip(ClipID clip)
{
    std::optional<ArchivedClip> archived;
    ClipPayloads::StoredPayload payload;
    co_await db_->writer().read([&](Connection& connection) {
        const std::optional<ClipRows::Live> row = ClipRows::live(connection, clip);
        if (!row)
            return;
        archived = archivedClipRow(connection, *row);
        payload = ClipPayloads::storedPayload(connection, row->rowID, blobs_);
    });
    if (!archived)
        co_return std::nullopt;
    // archivedClipRow leaves the items empty; they are filled here, once the content is open.
    archived->items = co_await ClipPayloads::open(std::move(payload), sealer_);
    co_return archived;
}

// Builds the exchange form except for its items. It runs several queries for one clip, so it
// belongs inside the caller's read, where they all see the same snapshot. `row` must come from
// that same read.
ArchivedClip ClipRepository::archivedClipRow(Connection& connection, const ClipRows::Live& row) const
{
    const std::int64_t rowID = row.rowID;
    Statement clip =
        connection.query("SELECT c.kind, c.title, c.note, c.content_hash, c.text_hash, c.sensitivity, c.is_pinned, c.pin_order,"
                         " c.copy_count, c.paste_count, c.source_window_title, c.source_url, c.source_document, c.source_device,"
                         " c.primary_facet_kind, c.primary_facet_value, c.ocr_text, c.created_at, c.last_used_at, c.expires_at,"
                         " c.source_display, a.bundle_id, a.display_name"
                         " FROM clip c LEFT JOIN app a ON a.id = c.source_app_id WHERE c.id = ?",
                         rowID);
    // The caller found this row in the same read, so its absence counts as a corrupt record and
    // not as a deleted clip.
    if (!clip.step())
        throw StorageError::corruptRecord("clip.id");
    // A content hash of the wrong length stops the export of this clip, since the hash is what a
    // later import compares. The text hash below is optional: one of the wrong length is treated
    // as absent.
    const std::vector<std::uint8_t> contentHash = clip.blob("content_hash");
    if (contentHash.size() != Digest::byteCount)
        throw StorageError::corruptRecord("clip.content_hash");
    std::optional<Digest> textHash;
    if (const std::optional<std::vector<std::uint8_t>> text = clip.optionalBlob("text_hash"); text && text->size() == Digest::byteCount)
        textHash = Digest(*text);

    std::vector<Facet> facets = ClipRows::facets(connection, rowID);
    const std::optional<std::string> primaryKind = clip.optionalText("primary_facet_kind");
    const std::optional<std::string> primaryValue = clip.optionalText("primary_facet_value");
    // Puts the primary facet first, because insertArchivedClip takes the front facet as the
    // primary one. With facets A, B and primary B the result is B, A; erasing first keeps B from
    // appearing twice. A primary missing from the list is added, and one of an unknown kind leaves
    // the list as it was.
    if (primaryKind && primaryValue) {
        if (const std::optional<FacetKind> kind = fromRawValue<FacetKind>(*primaryKind)) {
            const Facet primary{*kind, *primaryValue};
            std::erase(facets, primary);
            facets.insert(facets.begin(), primary);
        }
    }

    // Oldest first, with the row id deciding between events of the same time. The import relies on
    // this order when it drops the front of a long history. Rows that ClipRows::event cannot turn
    // into an event are left out.
    std::vector<ClipEvent> history;
    {
        Statement events = connection.query("SELECT e.kind, e.at, e.window_title, e.url, e.shape, a.bundle_id, a.display_name"
                                            " FROM clip_event e LEFT JOIN app a ON a.id = e.app_id"
                                            " WHERE e.clip_id = ? ORDER BY e.at, e.id",
                                            rowID);
        while (events.step()) {
            if (std::optional<ClipEvent> event = ClipRows::event(events))
                history.push_back(std::move(*event));
        }
    }
    std::vector<URL> fileURLs = FileReferences::storedURLs(connection, rowID);
    // Tags and pinboards travel by UUID, since row ids mean nothing in another library. Deleted
    // ones are left out.
    std::vector<TagID> tags;
    {
        Statement rows = connection.query("SELECT t.uuid FROM clip_tag ct JOIN tag t ON t.id = ct.tag_id"
                                          " WHERE ct.clip_id = ? AND t.deleted_at IS NULL ORDER BY t.name",
                                          rowID);
        while (rows.step())
            tags.emplace_back(StoredUUID::read(rows, 0));
    }
    std::unordered_map<PinboardID, double> pinboards;
    {
        Statement rows = connection.query("SELECT p.uuid, pc.sort_order FROM pinboard_clip pc JOIN pinboard p ON p.id = pc.pinboard_id"
                                          " WHERE pc.clip_id = ? AND p.deleted_at IS NULL",
                                          rowID);
        while (rows.step())
            pinboards.insert_or_assign(PinboardID(StoredUUID::read(rows, 0)), rows.real(1));
    }

    // An unknown kind is exported as `other` and an unknown sensitivity as `concealed`, not
    // `none`, so that an import with a sealer seals the clip. The provenance takes its time from
    // the clip's creation.
    return ArchivedClip{
        .id = ClipID(row.uuid),
        .kind = fromRawValue<ContentKind>(clip.text("kind")).value_or(ContentKind::other),
        .title = clip.optionalText("title"),
        .note = clip.optionalText("note"),
        .items = {},
        .fileURLs = std::move(fileURLs),
        .provenance =
            Provenance{
                ClipRows::app(clip),
                clip.optionalText("source_window_title"),
                ClipRows::url(clip.optionalText("source_url")),
                clip.optionalText("source_document"),
                clip.optionalText("source_device"),
                clip.optionalText("source_display"),
                Timestamp(clip.int64("created_at")),
            },
        .facets = std::move(facets),
        .sensitivity = fromRawValue<Sensitivity>(clip.int64("sensitivity")).value_or(Sensitivity::concealed),
        .contentHash = Digest(contentHash),
        .textHash = textHash,
        .createdAt = Timestamp(clip.int64("created_at")),
        .lastUsedAt = Timestamp(clip.int64("last_used_at")),
        .copyCount = clip.int64("copy_count"),
        .pasteCount = clip.int64("paste_count"),
        .isPinned = clip.int64("is_pinned") != 0,
        .pinOrder = clip.optionalReal("pin_order"),
        .expiresAt = timestampOf(clip.optionalInt64("expires_at")),
        .recognizedText = clip.optionalText("ocr_text"),
        .tags = std::move(tags),
        .pinboards = std::move(pinboards),
        .history = std::move(history),
    };
}

// Keys the hashes before the write, since keying may suspend, and only when the library may hold
// keyed rows. Failure to key is tolerated here: the lookup then goes by identifier and the hashes
// as given, and may miss a clip stored under keyed ones.
Task<std::optional<ClipID>> ClipRepository::existingClip(ArchivedClip clip)
{
    KeyedHashes keyed;
    if (co_await keyedHashesMayExist())
        keyed = co_await keyedHashes(sealer_, clip.contentHash, clip.textHash, false);
    // An import asks this before each clip it writes. On a reader connection every such question
    // would come right after a commit, and SQLite drops a reader's page cache and memory map
    // whenever the log changed since its last read, so each lookup would read its pages afresh
    // and remap the file (a cost that grows with the library). The writer sees its own commits
    // without that, and an import's next step is a write anyway.
    co_return co_await db_->writer().write(
        [this, &clip, &keyed](Connection& connection) { return findExistingClip(connection, clip, keyed); });
}

// Tries the identifier, then the content hash, then the text hash, and stops at the first match;
// an identifier match therefore wins over a more recent clip of equal content. Only live clips
// count, so a tombstone of the same identifier gives no match by itself.
std::optional<ClipID> ClipRepository::findExistingClip(Connection& connection, const ArchivedClip& clip, const KeyedHashes& keyed) const
{
    if (ClipRows::live(connection, clip.id))
        return clip.id;
    {
        // Looks for the plain and the keyed hash at once, because sealed and clear clips can sit
        // side by side. Without a keyed hash the plain one is bound twice, which keeps the
        // statement the same. Among several matches the most recent wins.
        Statement byContent = connection.query("SELECT uuid FROM clip WHERE content_hash IN (?, ?) AND deleted_at IS NULL"
                                               " ORDER BY recency_seq DESC LIMIT 1",
                                               clip.contentHash.bytes(), keyed.content.value_or(clip.contentHash).bytes());
        if (std::optional<ClipID> found = firstClipID(byContent))
            return found;
    }
    // Equal text counts only when both clips are of a text kind: this line checks the archived
    // clip, the query's kind list the stored one.
    if (!clip.textHash || !isTextKind(clip.kind))
        return std::nullopt;
    // Built once and kept, as the number of text kinds is fixed: two hashes and eleven kinds make
    // thirteen bound values.
    static const std::string sql = [] {
        return "SELECT uuid FROM clip WHERE text_hash IN (?, ?) AND deleted_at IS NULL AND kind IN ("
            + ClipRows::placeholders(textKinds.size()) + ") ORDER BY recency_seq DESC LIMIT 1";
    }();
    const Digest& keyedText = keyed.text && keyed.content ? *keyed.text : *clip.textHash;
    Statement byText = connection.query(sql, clip.textHash->bytes(), keyedText.bytes(), textKindArguments());
    return firstClipID(byText);
}

// Seals the content, keys the hashes and reads the file facts first, as these may suspend or
// block, then replaces and inserts in one write. It looks only for a row of the same identifier;
// whether an equal clip exists under another one is for the caller to ask through existingClip.
Task<ClipSummary> ClipRepository::importArchivedClip(ArchivedClip clip)
{
    const Timestamp now = time_.now();
    // Kept even when the clip is sealed, because the stored byte size is computed from the plain
    // entries.
    const std::vector<ClipPayloads::Entry> plainEntries = ClipPayloads::entries(clip.items);
    std::optional<std::vector<ClipPayloads::Entry>> sealedEntries;
    KeyedHashes keyed;
    // Without a sealer a sensitive clip takes the plain path. With one, a failure to seal or key
    // throws before the write begins, so nothing of the clip is stored and a clip it would replace
    // stays.
    if (sealer_ && clip.sensitivity != Sensitivity::none) {
        sealedEntries = co_await ClipPayloads::seal(plainEntries, sealer_);
        keyed = co_await keyedHashes(sealer_, clip.contentHash, clip.textHash, true);
        // Noted before the write, so that a lookup running right after the commit already knows to
        // try keyed hashes. Should the write fail, the note costs later lookups some needless
        // keying.
        db_->noteKeyedHashesExist();
    }
    const FileReferences::FactsOfFiles files = FileReferences::FactsOfFiles::read(clip.fileURLs);

    const ImportWrite write{clip, now, plainEntries, sealedEntries, keyed, files};
    co_return co_await db_->writer().write([this, &write](Connection& connection) {
        FullTextMerger::holdCommitMerging(connection);
        // The row of the same identifier goes (a tombstone too) and the archived clip takes its
        // place; blobs that only the old row named are released once the new one is stored.
        std::optional<std::int64_t> replacedRowID;
        // Search rows are addressed by recency value. The new clip gets another value, so the old
        // one must be read before its row is deleted.
        std::optional<std::int64_t> replacedRecencySeq;
        bool replacedLiveClip = false;
        {
            Statement existing =
                connection.query("SELECT id, recency_seq, deleted_at FROM clip WHERE uuid = ?", write.clip.id.uuid().bytes());
            if (existing.step()) {
                replacedRowID = existing.int64(0);
                replacedRecencySeq = existing.int64(1);
                replacedLiveClip = existing.isNull(2);
            }
        }
        // Collected before the delete, while the old row's id still leads to them. UNION lists a
        // blob once even when a representation and an original both name it.
        std::vector<std::vector<std::uint8_t>> replacedBlobs;
        if (replacedRowID) {
            if (replacedLiveClip)
                removeSearchDocument(connection, *replacedRecencySeq);
            {
                Statement referenced =
                    connection.query("SELECT blob_hash FROM representation WHERE clip_id = ?1 AND blob_hash IS NOT NULL"
                                     " UNION SELECT blob_hash FROM clip_original WHERE clip_id = ?1 AND blob_hash IS NOT NULL",
                                     *replacedRowID);
                while (referenced.step())
                    replacedBlobs.push_back(referenced.blob(0));
            }
            connection.execute("DELETE FROM clip WHERE id = ?", *replacedRowID);
        }
        ClipSummary summary = insertArchivedClip(connection, write);
        // If the old clip named blobs X and Y and the new one names Y, Y is in use again by now
        // and stays; released before the insert, it would have looked unused.
        ClipPayloads::releaseBlobIfUnused(connection, replacedBlobs, blobs_);
        // Observers may already show a live clip of this identifier, so its replacement is
        // published as lifted. A new identifier, or one that had only a tombstone, is published as
        // inserted.
        if (replacedLiveClip)
            db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Lifted{summary}});
        else
            db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Inserted{summary}});
        // Comes last in the write, after the old search row is removed and the new one written.
        db_->fullTextMerger().flushForCommit(connection);
        return summary;
    });
}

// Stores the clip row first, since the representations, file references, facets, events, tags and
// pinboards all need its row id. It must run inside a write in which no row of the same identifier
// is left. The clip keeps its archived times but takes a new recency value, which puts it at the
// top of the history.
ClipSummary ClipRepository::insertArchivedClip(Connection& connection, const ImportWrite& write) const
{
    const ArchivedClip& clip = write.clip;
    const bool sealed = write.sealedEntries.has_value();
    // Facet values, recognized text and the preview would repeat sealed content in the clear, so a
    // sealed clip keeps at most its secret facet, no recognized text and an empty preview.
    const std::vector<Facet> facets = storedFacets(clip.facets, sealed);
    const std::optional<std::string> recognizedText = sealed ? std::nullopt : clip.recognizedText;
    const std::optional<std::string> text = ClipPayloads::plainText(clip.items);
    const std::int64_t byteSize = ClipPayloads::plainByteSize(write.plainEntries);

    const std::optional<std::int64_t> appRowID = upsertApp(connection, clip.provenance.app, clip.lastUsedAt);
    const std::int64_t recencySeq = nextRecencySeq(connection);
    std::optional<double> pinOrder;
    if (clip.isPinned) {
        pinOrder = clip.pinOrder;
        if (!pinOrder) {
            // A pinned clip without an order goes behind the others: with orders 1 and 2.5 in use
            // it gets 3.5, with nothing pinned it gets 1. An unpinned clip stores no order, even
            // if the archive gives one.
            Statement last =
                connection.query("SELECT coalesce(max(pin_order), 0) + 1 FROM clip WHERE is_pinned = 1 AND deleted_at IS NULL");
            pinOrder = last.step() ? last.optionalReal(0).value_or(1) : 1;
        }
    }
    // Both hashes of a row are of one sort, as the single `hash_is_keyed` column speaks for both.
    // If the content hash is keyed and there is no keyed text hash, the text hash is stored as
    // null, not in its plain form.
    const bool keyedHashesStored = write.keyed.content.has_value();
    const Digest& contentHash = keyedHashesStored ? *write.keyed.content : clip.contentHash;
    std::optional<ByteView> textHash;
    if (keyedHashesStored && write.keyed.text)
        textHash = write.keyed.text->bytes();
    else if (!keyedHashesStored && clip.textHash)
        textHash = clip.textHash->bytes();
    std::optional<std::string> sourceURL;
    if (clip.provenance.url)
        sourceURL = clip.provenance.url->text();
    std::optional<std::string_view> primaryFacetKind;
    std::optional<std::string> primaryFacetValue;
    // Taken from the filtered facets, so that the primary facet of a sealed clip cannot reveal one
    // that was dropped.
    if (!facets.empty()) {
        primaryFacetKind = rawValue(facets.front().kind);
        primaryFacetValue = facets.front().value;
    }
    // Recognized text gives 2, an image without it 1, everything else 0. A sealed image gets 1
    // even when the archive carried recognized text, because that text was dropped above.
    const std::int64_t ocrState = recognizedText ? 2 : clip.kind == ContentKind::image ? 1 : 0;
    std::optional<std::int64_t> expiresAt;
    if (clip.expiresAt)
        expiresAt = clip.expiresAt->milliseconds;

    // The 31 columns and the arguments match by position only, so a new column needs its value at
    // the same place. The item count is raised to at least 1 and negative copy or paste counts
    // become 0. `modified_at` is the time of the import, unlike the creation and last use times.
    connection.execute("INSERT INTO clip (uuid, kind, title, note, preview_text, text_length, content_hash, text_hash, byte_size,"
                       " item_count, sensitivity, is_pinned, pin_order, copy_count, paste_count, source_app_id, source_window_title,"
                       " source_url, source_document, source_device, primary_facet_kind, primary_facet_value, ocr_state, ocr_text,"
                       " created_at, last_used_at, modified_at, expires_at, recency_seq, hash_is_keyed, source_display)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       clip.id.uuid().bytes(), rawValue(clip.kind), clip.title, clip.note,
                       sealed ? std::string() : previewText(text, clip.fileURLs),
                       text ? static_cast<std::int64_t>(characterCount(*text)) : std::int64_t(0), contentHash.bytes(), textHash, byteSize,
                       std::max<std::int64_t>(static_cast<std::int64_t>(clip.items.size()), 1), rawValue(clip.sensitivity), clip.isPinned,
                       pinOrder, std::max<std::int64_t>(clip.copyCount, 0), std::max<std::int64_t>(clip.pasteCount, 0), appRowID,
                       clip.provenance.windowTitle, sourceURL, clip.provenance.documentPath, clip.provenance.remoteDevice, primaryFacetKind,
                       primaryFacetValue, ocrState, recognizedText, clip.createdAt.milliseconds, clip.lastUsedAt.milliseconds,
                       write.now.milliseconds, expiresAt, recencySeq, keyedHashesStored, clip.provenance.display);
    // Read at once, because each further insert on this connection can change the last row id.
    const std::int64_t rowID = connection.lastInsertRowID();

    ClipPayloads::insert(connection, rowID, sealed ? *write.sealedEntries : write.plainEntries, blobs_, write.now);
    ClipPayloads::insertFileReferences(connection, rowID, clip.fileURLs, clip.items, write.files);
    insertFacets(connection, rowID, facets);

    // An archive without events still yields a history: one copy at the clip's creation time, with
    // the application, window title and URL of its provenance.
    std::vector<ClipEvent> history = clip.history;
    if (history.empty()) {
        history.push_back(
            {ClipEvent::Kind::copied, clip.createdAt, clip.provenance.app, clip.provenance.windowTitle, clip.provenance.url, std::nullopt});
    }
    // Keeps the newest events, which are at the end: of 53 events, indices 3 to 52 are stored. The
    // size is compared first because the unsigned subtraction would wrap for a shorter history.
    const std::size_t firstKept =
        history.size() > static_cast<std::size_t>(maximumEventCount) ? history.size() - static_cast<std::size_t>(maximumEventCount) : 0;
    for (std::size_t index = firstKept; index < history.size(); ++index) {
        const ClipEvent& event = history[index];
        std::optional<std::string> eventURL;
        if (event.url)
            eventURL = event.url->text();
        std::optional<std::string_view> shape;
        if (event.shape)
            shape = rawValue(*event.shape);
        // The event's application is an argument of this call, so its row is inserted or refreshed
        // before the event that refers to it.
        connection.execute("INSERT INTO clip_event (clip_id, kind, at, app_id, window_title, url, shape) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           rowID, rawValue(event.kind), event.at.milliseconds, upsertApp(connection, event.app, event.at),
                           event.windowTitle, eventURL, shape);
    }
    // The import creates no tags: a UUID without a live tag here selects no row and is passed over
    // silently. Tags meant to survive must exist before the clip is imported.
    for (const TagID& tag : clip.tags) {
        connection.execute("INSERT OR IGNORE INTO clip_tag (clip_id, tag_id, modified_at)"
                           " SELECT ?, id, ? FROM tag WHERE uuid = ? AND deleted_at IS NULL",
                           rowID, write.now.milliseconds, tag.uuid().bytes());
    }
    // Pinboards must likewise exist and be live already. One with a `rule_json` gets no membership
    // row, whatever the archive says.
    for (const auto& [pinboard, sortOrder] : clip.pinboards) {
        connection.execute("INSERT OR IGNORE INTO pinboard_clip (pinboard_id, clip_id, sort_order, added_at, modified_at)"
                           " SELECT id, ?, ?, ?, ? FROM pinboard WHERE uuid = ? AND deleted_at IS NULL AND rule_json IS NULL",
                           rowID, sortOrder, write.now.milliseconds, write.now.milliseconds, pinboard.uuid().bytes());
    }
    // Gets only the row id and the text, so whatever else it takes from the clip has to be stored
    // by this point.
    writeSearchDocument(connection, rowID, blobs_, text);
    // Read back from the database, so the summary that is returned and published shows the values
    // as stored, including the raised counts and a sealed clip's empty preview.
    return ClipRows::summary(connection, rowID);
}

} // namespace tavlo
