// Ingest: storing a captured clip, or lifting the equal live clip to the top of the history.
//
// Sealing and keying the hashes happen before the write, and reading the copied files' facts too;
// the write then de-duplicates, inserts or lifts, writes representations and the search row, and
// registers the change for publication after its commit. A write that finds it must seal what it
// was given plain rolls back with SealingRequired and runs once more with sealed entries; one
// that finds keyed hashes in the library while its own hashes are not keyed rolls back with
// KeyedHashesRequired and runs once more with keyed ones.
//
// The blob files of a new clip are written and flushed before its write, outside the writer (a
// flush on a busy disk can take a second, and the writer serves every other write meanwhile),
// held in place until the write has named them. Only a copy the library holds no equal of is
// written ahead: a lift stores nothing new, and a lift onto a sealed clip must never find its
// content written in the clear. What a write ahead made and the write then did not name (an equal
// clip came in between) is given back at once.
#include "TavloStorage/ClipRepository.h"

#include "Platform/Concurrency/PromptWakeUps.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Characters.h"
#include "TavloDomain/ClipSealing.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/CapturedEntries.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/FullTextMerger.h"
#include "TavloStorage/IngestTrace.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/UUIDv7.h"

#include <string>
#include <utility>

namespace tavlo {

struct ClipRepository::IngestWrite {
    const CapturedClip& clip;
    Timestamp now;
    const ClipPayloads::CapturedEntries& plainEntries;
    const std::optional<std::vector<ClipPayloads::Entry>>& sealedEntries;
    bool sealerPresent;
    const KeyedHashes& keyed;
    const FileReferences::FactsOfFiles& files;
    // The hashes are not keyed although a sealer exists: the write first asks whether the library
    // holds keyed hashes that its look-ups would miss.
    bool asksForKeyedHashes;
    // Blob files an earlier write ahead made that this write gives back when nothing names them.
    std::vector<std::vector<std::uint8_t>> releasedIfUnnamed;
};

namespace {

// Thrown inside the write, which rolls back, when the library holds keyed hashes and the ingest's
// hashes are plain: the look-ups would miss an equal sealed clip.
struct KeyedHashesRequired : std::exception {
    const char* what() const noexcept override { return "the library holds keyed hashes"; }
};

// The digests of the files these holds' writes made, as the `blob` table keeps them; the holds go.
std::vector<std::vector<std::uint8_t>> madeFiles(std::vector<BlobStore::Hold> holds)
{
    std::vector<std::vector<std::uint8_t>> made;
    for (const BlobStore::Hold& hold : holds) {
        if (hold.madeFile())
            made.emplace_back(hold.digest().bytes().begin(), hold.digest().bytes().end());
    }
    return made;
}

std::optional<ClipRows::Live> firstLiveRow(Statement& rows)
{
    if (!rows.step())
        return std::nullopt;
    return ClipRows::Live{rows.int64(0), StoredUUID::read(rows, 1), rows.int64(2)};
}

std::optional<std::int64_t> expiryAfter(Timestamp now, const Classification& classification)
{
    if (!classification.expiresAfter)
        return std::nullopt;
    return now.advanced(*classification.expiresAfter).milliseconds;
}

} // namespace

Task<ClipRepository::KeyedHashes> ClipRepository::keyedHashes(std::shared_ptr<ClipSealing> sealer, Digest content,
                                                              std::optional<Digest> text, bool required)
{
    KeyedHashes keyed;
    bool failed = false;
    try {
        if (text)
            keyed.text = co_await sealer->keyedHash(*text);
        keyed.content = co_await sealer->keyedHash(content);
    } catch (...) {
        failed = true;
    }
    if (!failed)
        co_return keyed;
    if (required)
        throw StorageError(StorageError::Case::sealingFailed);
    co_return KeyedHashes{};
}

std::vector<Facet> ClipRepository::storedFacets(const std::vector<Facet>& facets, bool sealed)
{
    // A facet's value can be the secret itself (a token, an account number), so sealed content
    // keeps only the facet that says it is secret.
    std::vector<Facet> kept;
    for (const Facet& facet : facets) {
        if (!sealed || facet.kind == FacetKind::secret)
            kept.push_back(facet);
    }
    return kept;
}

void ClipRepository::insertFacets(Connection& connection, std::int64_t clipRowID, const std::vector<Facet>& facets)
{
    for (const Facet& facet : facets) {
        connection.execute("INSERT OR IGNORE INTO facet (clip_id, kind, value) VALUES (?, ?, ?)", clipRowID, rawValue(facet.kind),
                           facet.value);
    }
}

void ClipRepository::addEvent(Connection& connection, std::int64_t clipRowID, ClipEvent::Kind kind, Timestamp at,
                              std::optional<std::int64_t> appRowID, const std::optional<std::string>& windowTitle,
                              const std::optional<URL>& url, std::optional<PasteShape> shape)
{
    std::optional<std::string> urlText;
    if (url)
        urlText = url->text();
    std::optional<std::string_view> shapeText;
    if (shape)
        shapeText = rawValue(*shape);
    connection.execute("INSERT INTO clip_event (clip_id, kind, at, app_id, window_title, url, shape) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       clipRowID, rawValue(kind), at.milliseconds, appRowID, windowTitle, urlText, shapeText);
    // The limit is written into the text: SQLite compiles a statement whose LIMIT is a parameter
    // again after every binding, and this one runs on every ingest.
    static const std::string trimSQL = "DELETE FROM clip_event WHERE clip_id = ?1 AND id NOT IN"
                                       " (SELECT id FROM clip_event WHERE clip_id = ?1 ORDER BY at DESC, id DESC LIMIT "
        + std::to_string(maximumEventCount) + ")";
    connection.execute(trimSQL, clipRowID);
}

Task<IngestResult> ClipRepository::ingest(CapturedClip clip)
{
    return ingestShared(std::make_shared<const CapturedClip>(std::move(clip)));
}

Task<IngestResult> ClipRepository::ingestShared(std::shared_ptr<const CapturedClip> shared)
{
    const CapturedClip& clip = *shared;
    // A merge step of the quiet library gives way before the copy's first turn on the writer (the
    // look-up before its blobs are written ahead): the copy need not wait for housekeeping.
    db_->fullTextMerger().yieldToWrite();
    const Timestamp now = time_.now();
    const SignpostInterval interval = Log::signposter(Log::Category::storage).beginInterval("Ingest");
    IngestTrace trace;

    ClipPayloads::CapturedEntries plainEntries(clip.snapshot.items);
    std::optional<std::vector<ClipPayloads::Entry>> sealedEntries;
    if (sealer_ && clip.classification.sensitivity != Sensitivity::none)
        sealedEntries = co_await ClipPayloads::seal(plainEntries.all(), sealer_);

    // Keying needs the sealing key, so it happens only when the hashes may meet keyed ones. Whether
    // the library holds any, when not known yet, the write itself asks: it sees what is committed
    // when it runs, and a plain ingest pays no read of its own for the answer.
    const bool keyedLookups = sealedEntries.has_value() || (sealer_ && db_->keyedHashesKnownToExist());
    KeyedHashes keyed;
    if (keyedLookups)
        keyed = co_await keyedHashes(sealer_, clip.contentHash, clip.textHash, sealedEntries.has_value());

    const FileReferences::FactsOfFiles files = FileReferences::FactsOfFiles::read(clip.fileURLs);

    IngestWrite write{clip, now, plainEntries, sealedEntries, sealer_ != nullptr, keyed, files, sealer_ && !keyedLookups, {}};
    trace.endPhase(IngestTrace::Phase::preparation);
    std::vector<BlobStore::Hold> writtenAhead;
    if (co_await mayWriteBlobsAhead(write)) {
        // Off the caller's executor: the flushes block. Each flush's end wakes the thread, which
        // goes on at once rather than after whatever runs in its place.
        co_await ThreadPool::shared().schedule();
        const PromptWakeUps promptly;
        writtenAhead = sealedEntries ? ClipPayloads::writeBlobsAhead(*sealedEntries, blobs_) : plainEntries.writeBlobsAhead(blobs_);
        trace.endPhase(IngestTrace::Phase::blobWrite);
    }
    std::optional<StoreOutcome> outcome;
    for (;;) {
        bool mustSeal = false;
        bool mustKey = false;
        try {
            const auto transaction = [this, &write, &trace](Connection& connection) {
                return tracedIngestTransaction(connection, write, trace);
            };
            // A copy of more items than one piece of entries (a copied folder) dirties pages by
            // the thousand; held to the ordinary spill limit, they were the largest part of its
            // peak memory.
            if (clip.snapshot.items.size() > ClipPayloads::entryPieceItemCount)
                outcome = co_await db_->writeSpillingEarly(transaction);
            else
                outcome = co_await db_->writer().write(transaction);
        } catch (const ClipPayloads::SealingRequired&) {
            mustSeal = true;
        } catch (const KeyedHashesRequired&) {
            mustKey = true;
        }
        if (mustKey) {
            // Keyed once; a keying failure leaves plain hashes, as when keying before the write fails.
            db_->noteKeyedHashesExist();
            keyed = co_await keyedHashes(sealer_, clip.contentHash, clip.textHash, false);
            write.asksForKeyedHashes = false;
            continue;
        }
        if (!mustSeal)
            break;
        if (sealedEntries || !sealer_)
            throw StorageError(StorageError::Case::sealingFailed);
        // What was written ahead in the clear goes with the write that stores the sealed form.
        write.releasedIfUnnamed = madeFiles(std::exchange(writtenAhead, {}));
        sealedEntries = co_await ClipPayloads::seal(plainEntries.all(), sealer_);
    }
    if (outcome->result.resultCase == IngestResult::Case::lifted) {
        const std::vector<std::vector<std::uint8_t>> made = madeFiles(std::exchange(writtenAhead, {}));
        if (!made.empty())
            co_await db_->writer().write([&](Connection& connection) { ClipPayloads::releaseBlobIfUnused(connection, made, blobs_); });
    }

    db_->fullTextMerger().noteWrite();
    if (outcome->storedKeyedHashes)
        db_->noteKeyedHashesExist();
    IngestResult result = std::move(outcome->result);
    if (outcome->needsSealingWork) {
        if (std::optional<ClipSummary> sealed = co_await applySealing(result.summary.id, true))
            result.summary = std::move(*sealed);
    }
    trace.endPhase(IngestTrace::Phase::afterCommit);
    trace.finish();
    co_return result;
}

Task<bool> ClipRepository::mayWriteBlobsAhead(const IngestWrite& write)
{
    const bool sealed = write.sealedEntries.has_value();
    if (!(sealed ? ClipPayloads::hasBlobs(*write.sealedEntries) : write.plainEntries.hasBlobs()))
        co_return false;
    // Such a copy's write rolls back to be sealed: nothing of it is written in the clear.
    if (!sealed && write.sealerPresent && write.clip.classification.sensitivity != Sensitivity::none)
        co_return false;
    const CapturedClip& clip = write.clip;
    const Digest& content = clip.contentHash;
    std::optional<ByteView> text;
    if (clip.textHash)
        text = clip.textHash->bytes();
    std::optional<ByteView> keyedText;
    if (write.keyed.text)
        keyedText = write.keyed.text->bytes();
    const bool equalClipMayLive = co_await db_->writer().read([&](Connection& connection) {
        // Plain hashes miss an equal sealed clip. In a library that holds keyed ones nothing is
        // written ahead, and the write keys its hashes first; in one that holds none (every
        // library until its first secret) the plain look-up is the whole answer.
        if (write.asksForKeyedHashes && holdsKeyedHashes(connection))
            return true;
        Statement equal = connection.query("SELECT EXISTS (SELECT 1 FROM clip WHERE content_hash IN (?1, ?2) AND deleted_at IS NULL)"
                                           " OR EXISTS (SELECT 1 FROM clip WHERE text_hash IN (?3, ?4) AND text_hash IS NOT NULL"
                                           " AND deleted_at IS NULL)",
                                           content.bytes(), write.keyed.content.value_or(content).bytes(), text, keyedText);
        return !equal.step() || equal.int64(0) != 0;
    });
    co_return !equalClipMayLive;
}

ClipRepository::StoreOutcome ClipRepository::tracedIngestTransaction(Connection& connection, const IngestWrite& write, IngestTrace& trace)
{
    trace.endPhase(IngestTrace::Phase::writerWait);
    trace.writerStarted();
    const IngestTrace::Scope scope(trace);
    FullTextMerger::holdCommitMerging(connection);
    StoreOutcome outcome = ingestTransaction(connection, write);
    trace.endPhase(IngestTrace::Phase::statements);
    // The commit would write the index's pending terms anyway; written here, their time (and that
    // of the merging they start) shows apart from the commit's.
    db_->fullTextMerger().flushForCommit(connection);
    trace.endPhase(IngestTrace::Phase::fullTextFlush);
    connection.afterCommit([&trace, &connection] { trace.endCommit(connection.lastCommitCost()); });
    return outcome;
}

ClipRepository::StoreOutcome ClipRepository::ingestTransaction(Connection& connection, const IngestWrite& write)
{
    ClipPayloads::releaseBlobIfUnused(connection, write.releasedIfUnnamed, blobs_);
    if (write.asksForKeyedHashes && holdsKeyedHashes(connection))
        throw KeyedHashesRequired();
    StoreOutcome outcome = storeOrLift(connection, write);
    const ClipSummary& summary = outcome.result.summary;
    if (outcome.result.resultCase == IngestResult::Case::inserted)
        db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Inserted{summary}});
    else
        db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Lifted{summary}});
    outcome.needsSealingWork = write.sealerPresent && ClipPayloads::needsSealingWork(connection, outcome.rowID);
    return outcome;
}

ClipRepository::StoreOutcome ClipRepository::storeOrLift(Connection& connection, const IngestWrite& write)
{
    const CapturedClip& clip = write.clip;
    {
        Statement byContent = connection.query("SELECT id, uuid, recency_seq FROM clip"
                                               " WHERE content_hash IN (?, ?) AND deleted_at IS NULL"
                                               " ORDER BY recency_seq DESC LIMIT 1",
                                               clip.contentHash.bytes(), write.keyed.content.value_or(clip.contentHash).bytes());
        if (const std::optional<ClipRows::Live> row = firstLiveRow(byContent)) {
            byContent.reset();
            return {IngestResult::lifted(liftClip(connection, *row, false, write)), row->rowID};
        }
    }
    if (clip.textHash && isTextKind(clip.classification.kind)) {
        static const std::string sql = "SELECT id, uuid, recency_seq FROM clip\n"
                                       "WHERE text_hash IN (?, ?) AND deleted_at IS NULL\n"
                                       "AND kind IN ("
            + ClipRows::placeholders(textKinds.size()) + ")\nORDER BY recency_seq DESC LIMIT 1";
        const Digest& keyedText = write.keyed.text && write.keyed.content ? *write.keyed.text : *clip.textHash;
        Statement byText = connection.query(sql, clip.textHash->bytes(), keyedText.bytes(), textKindArguments());
        if (const std::optional<ClipRows::Live> row = firstLiveRow(byText)) {
            byText.reset();
            return {IngestResult::lifted(liftClip(connection, *row, true, write)), row->rowID};
        }
    }
    return insertClip(connection, write);
}

ClipSummary ClipRepository::liftClip(Connection& connection, const ClipRows::Live& row, bool merge, const IngestWrite& write)
{
    const CapturedClip& clip = write.clip;
    const Provenance& provenance = clip.provenance;
    const std::int64_t sensitivity = rawValue(clip.classification.sensitivity);
    const std::optional<std::int64_t> appRowID = upsertApp(connection, provenance.app, write.now);

    if (merge) {
        // Whether what joins the clip must be sealed: its sensitivity once this copy is counted.
        bool mustBeSealed = false;
        if (write.sealerPresent) {
            Statement wanted = connection.query("SELECT coalesce(sensitivity_by_user, max(sensitivity, ?)) >= 1 FROM clip WHERE id = ?",
                                                sensitivity, row.rowID);
            mustBeSealed = !wanted.step() || wanted.int64(0) != 0;
            wanted.reset();
        }
        const std::int64_t added =
            ClipPayloads::merge(connection, row.rowID, write.plainEntries.all(), blobs_, write.now, write.sealedEntries, mustBeSealed);
        if (added > 0) {
            connection.execute("UPDATE clip SET byte_size = ?, item_count = max(item_count, ?),"
                               " kind = CASE WHEN kind = 'text' AND ? = 'richText' THEN 'richText' ELSE kind END"
                               " WHERE id = ?",
                               ClipPayloads::totalByteSize(connection, row.rowID), static_cast<std::int64_t>(clip.snapshot.items.size()),
                               rawValue(clip.classification.kind), row.rowID);
        }
    }

    std::optional<std::string> sourceURL;
    if (provenance.url)
        sourceURL = provenance.url->text();
    connection.execute("UPDATE clip SET copy_count = copy_count + 1, sensitivity = coalesce(sensitivity_by_user, max(sensitivity, ?)),"
                       " source_app_id = ?, source_window_title = ?, source_url = ?, source_document = ?,"
                       " source_device = ?, source_display = ?,"
                       " expires_at = CASE WHEN (clip.is_pinned = 1 OR clip.title IS NOT NULL OR clip.is_locked = 1"
                       " OR EXISTS (SELECT 1 FROM pinboard_clip pc JOIN pinboard p ON p.id = pc.pinboard_id"
                       " WHERE pc.clip_id = clip.id AND p.deleted_at IS NULL))"
                       " THEN NULL ELSE coalesce(?, expires_at) END,"
                       " modified_at = ? WHERE id = ?",
                       sensitivity, appRowID, provenance.windowTitle, sourceURL, provenance.documentPath, provenance.remoteDevice,
                       provenance.display, expiryAfter(write.now, clip.classification), write.now.milliseconds, row.rowID);
    addEvent(connection, row.rowID, ClipEvent::Kind::copied, write.now, appRowID, provenance.windowTitle, provenance.url, std::nullopt);

    liftToTop(connection, row, write.now);
    return ClipRows::summary(connection, row.rowID);
}

ClipRepository::StoreOutcome ClipRepository::insertClip(Connection& connection, const IngestWrite& write)
{
    const CapturedClip& clip = write.clip;
    const Classification& classification = clip.classification;
    const Provenance& provenance = clip.provenance;
    if (write.sealerPresent && classification.sensitivity != Sensitivity::none && !write.sealedEntries)
        throw ClipPayloads::SealingRequired();

    // Keyed hashes computed only for the look-ups of a plain clip are never stored.
    const bool sealed = write.sealedEntries.has_value();
    const bool storedKeyedHashes = sealed && write.keyed.content.has_value();
    const Digest& contentHash = storedKeyedHashes ? *write.keyed.content : clip.contentHash;
    std::optional<Digest> textHash = clip.textHash;
    if (storedKeyedHashes)
        textHash = clip.textHash ? write.keyed.text : std::nullopt;

    const std::vector<Facet> facets = storedFacets(classification.facets, sealed);
    const std::int64_t byteSize = write.plainEntries.plainByteSize();
    const std::optional<std::int64_t> appRowID = upsertApp(connection, provenance.app, write.now);
    const std::int64_t recencySeq = nextRecencySeq(connection);

    std::optional<std::string> sourceURL;
    if (provenance.url)
        sourceURL = provenance.url->text();
    std::optional<std::string_view> primaryFacetKind;
    std::optional<std::string> primaryFacetValue;
    if (!facets.empty()) {
        primaryFacetKind = rawValue(facets.front().kind);
        primaryFacetValue = facets.front().value;
    }
    std::optional<ByteView> textHashBytes;
    if (textHash)
        textHashBytes = textHash->bytes();

    connection.execute("INSERT INTO clip (uuid, kind, preview_text, text_length, content_hash, text_hash, byte_size, item_count,"
                       " sensitivity, source_app_id, source_window_title, source_url, source_document, source_device,"
                       " primary_facet_kind, primary_facet_value, ocr_state, created_at, last_used_at, modified_at, expires_at,"
                       " recency_seq, hash_is_keyed, source_display)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       UUIDv7::make(write.now).bytes(), rawValue(classification.kind),
                       sealed ? std::string() : previewText(clip.plainText.view(), clip.fileURLs.first(previewFileCount)),
                       clip.plainText ? static_cast<std::int64_t>(characterCount(*clip.plainText)) : std::int64_t(0), contentHash.bytes(),
                       textHashBytes, byteSize, static_cast<std::int64_t>(clip.snapshot.items.size()), rawValue(classification.sensitivity),
                       appRowID, provenance.windowTitle, sourceURL, provenance.documentPath, provenance.remoteDevice, primaryFacetKind,
                       primaryFacetValue, std::int64_t(classification.kind == ContentKind::image ? 1 : 0), write.now.milliseconds,
                       write.now.milliseconds, write.now.milliseconds, expiryAfter(write.now, classification), recencySeq,
                       storedKeyedHashes, provenance.display);
    const std::int64_t rowID = connection.lastInsertRowID();

    if (sealed) {
        ClipPayloads::insert(connection, rowID, *write.sealedEntries, blobs_, write.now);
    } else {
        write.plainEntries.forEachPiece(
            [&](const std::vector<ClipPayloads::Entry>& piece) { ClipPayloads::insert(connection, rowID, piece, blobs_, write.now); });
    }
    ClipPayloads::insertFileReferences(connection, rowID, clip.fileURLs, clip.snapshot.items, write.files);
    insertFacets(connection, rowID, facets);
    addEvent(connection, rowID, ClipEvent::Kind::copied, write.now, appRowID, provenance.windowTitle, provenance.url, std::nullopt);
    for (std::size_t position = 0; position < clip.parts.size(); ++position) {
        connection.execute("INSERT INTO clip_part (clip_id, position, part_uuid) VALUES (?, ?, ?)", rowID,
                           static_cast<std::int64_t>(position), clip.parts[position].uuid().bytes());
    }
    writeSearchDocument(connection, rowID, blobs_, clip.plainText.view());
    return {IngestResult::inserted(ClipRows::summary(connection, rowID)), rowID, storedKeyedHashes};
}

} // namespace tavlo
