// The read side of the clip store: summaries, details, pasteboard payloads and single
// representations. Details and payloads first follow renamed files through their bookmarks.
#include "TavloStorage/ClipRepository.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/LimitClause.h"
#include "TavloDomain/ClipSealing.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <unordered_map>

namespace tavlo {

namespace {

// In bytes, 1024 × 1024, and inclusive: a representation of exactly this size still qualifies.
constexpr std::int64_t formattedTextLimit = 1'048'576;

// A clip's rows in one of its tables, counted first so that the detail of a copy of a large
// folder is read into vectors of its exact size, not ones grown by doubling to twice it.
std::size_t rowCount(Connection& connection, std::string_view countQuery, std::int64_t rowID)
{
    // The query must take the clip's row id as its only parameter and give the count in its first
    // column.
    Statement count = connection.query(countQuery, rowID);
    return count.step() ? static_cast<std::size_t>(count.int64(0)) : 0;
}

} // namespace

// Lists live clips by falling recency_seq, not by any timestamp.
Task<std::vector<ClipSummary>> ClipRepository::recentSummaries(std::int64_t limit)
{
    // Answered without a read. SQLite takes a negative LIMIT as no limit, so such a value must not
    // reach the query.
    if (limit < 1)
        co_return std::vector<ClipSummary>{};
    co_return co_await db_->writer().read([limit](Connection& connection) {
        Statement rows = connection.query(std::string(ClipRows::summarySelect) + " WHERE c.deleted_at IS NULL ORDER BY c.recency_seq DESC"
                                          + limitClause(limit));
        std::vector<ClipSummary> summaries;
        while (rows.step())
            summaries.push_back(ClipRows::decodeSummary(rows).summary);
        return summaries;
    });
}

// Returns summaries in the order asked, once for each time a clip is named, and leaves out clips
// that are not live. Asking for B, A, B, X with X deleted gives B, A, B.
Task<std::vector<ClipSummary>> ClipRepository::summaries(std::vector<ClipID> clips)
{
    if (clips.empty())
        co_return std::vector<ClipSummary>{};
    std::vector<UUID> distinct;
    for (const ClipID& clip : clips)
        distinct.push_back(clip.uuid());
    // Sorted first because std::unique only drops equal neighbours. Each clip is then fetched
    // once, however often it was named.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    // All runs share one read, so the summaries belong to the same state of the database.
    const std::unordered_map<UUID, ClipSummary> found = co_await db_->writer().read([&distinct](Connection& connection) {
        std::unordered_map<UUID, ClipSummary> byID;
        // Cut into runs to keep the placeholders of one statement within the limit: with runs of
        // 500, 501 clips take two queries.
        for (std::size_t start = 0; start < distinct.size(); start += ClipRows::identifiersPerStatement) {
            const std::size_t count = std::min(ClipRows::identifiersPerStatement, distinct.size() - start);
            StatementArguments arguments;
            for (std::size_t index = start; index < start + count; ++index)
                arguments.push_back(StoredUUID::argument(distinct[index]));
            Statement rows = connection.query(std::string(ClipRows::summarySelect) + "\nWHERE c.deleted_at IS NULL AND c.uuid IN ("
                                                  + ClipRows::placeholders(count) + ")",
                                              arguments);
            while (rows.step()) {
                ClipSummary summary = ClipRows::decodeSummary(rows).summary;
                const UUID uuid = summary.id.uuid();
                byID.insert_or_assign(uuid, std::move(summary));
            }
        }
        return byID;
    });
    std::vector<ClipSummary> ordered;
    // The rows came back in no set order, so the caller's list drives the result; a clip without a
    // summary is passed over silently.
    for (const ClipID& clip : clips) {
        if (const auto summary = found.find(clip.uuid()); summary != found.end())
            ordered.push_back(summary->second);
    }
    co_return ordered;
}

// Reads the stored bookmarks, resolves them outside the database, then writes what was found.
// Returns true only if the write changed something, in which case the clip's new summary is
// published after the commit.
Task<bool> ClipRepository::refreshFileReferences(ClipID clip)
{
    std::optional<ClipRows::Live> row;
    std::vector<FileReferences::Stored> stored;
    co_await db_->writer().read([&](Connection& connection) {
        row = ClipRows::live(connection, clip);
        if (row)
            stored = FileReferences::storedBookmarks(connection, row->rowID);
    });
    // Clips without bookmarks, and clips that are not live, end here without a thread switch or a
    // write.
    if (!row || stored.empty())
        co_return false;

    // Resolving asks the file system, which may hang on a network volume: off the caller's
    // executor and outside every transaction.
    co_await ThreadPool::shared().schedule();
    const std::vector<FileReferences::Resolved> resolved = FileReferences::resolveAll(stored);
    // With nothing resolved, the writer is not taken for a transaction that would change nothing.
    if (resolved.empty())
        co_return false;

    const Timestamp now = time_.now();
    co_return co_await db_->writer().write([&](Connection& connection) {
        // Without a change nothing is published, so opening an unchanged clip does not make
        // observers reload it.
        if (!FileReferences::refresh(connection, row->rowID, resolved, blobs_, now))
            return false;
        db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Updated{ClipRows::summary(connection, row->rowID)}});
        return true;
    });
}

// Gives nothing for a clip that is not live, where snapshot throws. The refresh comes first so
// that the read below already sees renamed files under their new locations; if it fails, the
// detail is still built from the stored ones.
Task<std::optional<ClipDetail>> ClipRepository::detail(ClipID clip)
{
    co_await ignoringFailure("the stored file references are read as they are", refreshFileReferences(clip));
    std::optional<ClipDetail> detail = co_await db_->writer().read([&](Connection& connection) -> std::optional<ClipDetail> {
        const std::optional<ClipRows::Live> row = ClipRows::live(connection, clip);
        if (!row)
            return std::nullopt;
        return loadDetail(connection, *row);
    });
    // loadDetail marks each file unreachable for the time being; the real answer is filled in
    // here, where a slow volume no longer holds the read open.
    if (detail) {
        for (FileReference& reference : detail->fileReferences)
            reference.isReachable = FileReferences::isReachable(reference.url);
    }
    co_return detail;
}

// Finds what a thumbnail can be drawn from: the first image representation and the first file that
// can be reached. Either may be missing. An empty result means the clip is not live, while a live
// clip with neither gives a source with both unset.
Task<std::optional<ThumbnailSource>> ClipRepository::thumbnailSource(ClipID clip)
{
    co_await ignoringFailure("the stored file references are read as they are", refreshFileReferences(clip));
    std::optional<ThumbnailSource> source;
    std::int64_t rowID = 0;
    co_await db_->writer().read([&](Connection& connection) {
        const std::optional<ClipRows::Live> row = ClipRows::live(connection, clip);
        if (!row)
            return;
        rowID = row->rowID;
        // Set before the image is looked for, so that a live clip without an image is still told
        // apart from a missing one.
        source.emplace();
        StatementArguments arguments{rowID};
        for (const std::string_view type : imageRepresentationTypes)
            arguments.emplace_back(std::string(type));
        // The lowest item wins, and within it the lowest ordinal; the order of
        // imageRepresentationTypes plays no part. Only the reference is read, not the image's
        // bytes.
        Statement image =
            connection.query("SELECT item_index, type, byte_size FROM representation WHERE clip_id = ? AND type IN ("
                                 + ClipRows::placeholders(imageRepresentationTypes.size()) + ") ORDER BY item_index, ordinal LIMIT 1",
                             arguments);
        if (image.step())
            source->image = RepresentationRef{clip, image.int64(0), image.text(1), image.int64(2)};
    });
    if (!source)
        co_return std::nullopt;

    // The files are read a page at a time and asked after outside the read, as the file system may
    // hang; a list of missing files is walked to its end without being held.
    constexpr std::int64_t filesPerRead = 256;
    // Paging continues from the last item_index seen. Starting at -1 lets the first page include
    // index 0.
    std::int64_t after = -1;
    for (;;) {
        std::vector<std::pair<std::int64_t, std::string>> page = co_await db_->writer().read([&](Connection& connection) {
            std::vector<std::pair<std::int64_t, std::string>> rows;
            Statement files = connection.query("SELECT item_index, url FROM file_ref WHERE clip_id = ? AND item_index > ?"
                                               " ORDER BY item_index"
                                                   + limitClause(filesPerRead),
                                               rowID, after);
            while (files.step())
                rows.emplace_back(files.int64(0), files.text(1));
            return rows;
        });
        // Stops at the first reachable file, so later ones are never asked after. A URL that does
        // not parse is skipped like a missing file.
        for (const auto& row : page) {
            std::optional<URL> url = URL::parse(row.second);
            if (url && FileReferences::isReachable(*url)) {
                source->reachableFile = std::move(*url);
                co_return source;
            }
        }
        // A short page is the last. 600 files are read as 256, 256 and 88; 512 take a third, empty
        // page. An empty page always returns here, so the back() below has a row to read.
        if (page.size() < static_cast<std::size_t>(filesPerRead))
            co_return source;
        after = page.back().first;
    }
}

// Gathers the clip's rows from all its tables. It must run inside one read, so that the parts
// agree with each other, and it leaves out whatever needs the file system. The inner scopes end
// each statement once its rows are taken.
ClipDetail ClipRepository::loadDetail(Connection& connection, const ClipRows::Live& row) const
{
    const std::int64_t rowID = row.rowID;
    ClipSummary summary = ClipRows::summary(connection, rowID);

    // This statement stays on its row until the end of the method, since the note, the recognized
    // text and the paste count are only taken from it when the result is built.
    Statement clip = connection.query("SELECT note, ocr_text, source_window_title, source_url, source_document, source_device,"
                                      " created_at, paste_count, source_display FROM clip WHERE id = ?",
                                      rowID);
    // The caller found the clip live in this same read, so a missing row points to a damaged
    // database, not to a deletion in between.
    if (!clip.step())
        throw StorageError::corruptRecord("clip.id");

    std::vector<ClipEvent> history;
    {
        // Newest first, with the id settling events of the same time. The left join keeps events
        // that name no app.
        Statement events = connection.query("SELECT e.kind, e.at, e.window_title, e.url, e.shape, a.bundle_id, a.display_name"
                                            " FROM clip_event e LEFT JOIN app a ON a.id = e.app_id"
                                            " WHERE e.clip_id = ? ORDER BY e.at DESC, e.id DESC"
                                                + limitClause(maximumEventCount),
                                            rowID);
        while (events.step()) {
            // An event that cannot be decoded is left out, so one odd row does not cost the whole
            // detail.
            if (std::optional<ClipEvent> event = ClipRows::event(events))
                history.push_back(std::move(*event));
        }
    }
    // As the history runs newest first, the first copy found is the latest: with edited at 30,
    // copied at 20 and copied at 10, it is the one at 20. Only the loaded events are searched; if
    // none of them is a copy, the creation time stands in.
    const auto newestCopy =
        std::find_if(history.begin(), history.end(), [](const ClipEvent& event) { return event.kind == ClipEvent::Kind::copied; });
    const Provenance provenance{
        summary.sourceApp,
        clip.optionalText("source_window_title"),
        ClipRows::url(clip.optionalText("source_url")),
        clip.optionalText("source_document"),
        clip.optionalText("source_device"),
        clip.optionalText("source_display"),
        newestCopy != history.end() ? newestCopy->at : Timestamp(clip.int64("created_at")),
    };

    std::vector<Facet> facets = ClipRows::facets(connection, rowID);
    std::vector<RepresentationRef> representations;
    representations.reserve(rowCount(connection, "SELECT count(*) FROM representation WHERE clip_id = ?", rowID));
    {
        Statement rows = connection.query("SELECT item_index, type, byte_size FROM representation WHERE clip_id = ?"
                                          " ORDER BY item_index, ordinal",
                                          rowID);
        while (rows.step())
            representations.push_back({summary.id, rows.int64(0), rows.text(1), rows.int64(2)});
    }
    std::vector<FileReference> fileReferences;
    fileReferences.reserve(rowCount(connection, "SELECT count(*) FROM file_ref WHERE clip_id = ?", rowID));
    {
        Statement rows = connection.query("SELECT url, bookmark, content_type, byte_size, snapshot_blob_hash FROM file_ref"
                                          " WHERE clip_id = ? ORDER BY item_index",
                                          rowID);
        while (rows.step()) {
            // A row whose URL does not parse is dropped, so the list can be shorter than the count
            // reserved for it.
            std::optional<URL> url = URL::parse(rows.text("url"));
            if (!url)
                continue;
            // Reachability is asked after the read, outside the snapshot.
            fileReferences.push_back({std::move(*url), rows.optionalBlob("bookmark"), rows.optionalText("content_type"),
                                      rows.optionalInt64("byte_size"), !rows.isNull("snapshot_blob_hash"), false});
        }
    }
    std::vector<Tag> tags;
    {
        // Deleting a tag can leave its links behind, so deleted tags are filtered here; the
        // pinboards below are treated the same way.
        Statement rows = connection.query("SELECT t.uuid, t.name, t.color_token FROM clip_tag ct JOIN tag t ON t.id = ct.tag_id"
                                          " WHERE ct.clip_id = ? AND t.deleted_at IS NULL ORDER BY t.name",
                                          rowID);
        while (rows.step())
            tags.push_back({TagID(StoredUUID::read(rows, 0)), rows.text(1), rows.optionalText(2)});
    }
    std::vector<PinboardID> pinboards;
    {
        Statement rows = connection.query("SELECT p.uuid FROM pinboard_clip pc JOIN pinboard p ON p.id = pc.pinboard_id"
                                          " WHERE pc.clip_id = ? AND p.deleted_at IS NULL ORDER BY p.sort_order",
                                          rowID);
        while (rows.step())
            pinboards.emplace_back(StoredUUID::read(rows, 0));
    }
    std::vector<ClipID> parts;
    {
        Statement rows = connection.query("SELECT part_uuid FROM clip_part WHERE clip_id = ? ORDER BY position", rowID);
        while (rows.step())
            parts.emplace_back(StoredUUID::read(rows, 0));
    }
    // Must precede the return, which moves the summary away.
    std::optional<FormattedText> formatted = formattedText(connection, rowID, summary);

    return ClipDetail{
        .summary = std::move(summary),
        .note = clip.optionalText("note"),
        .facets = std::move(facets),
        .provenance = provenance,
        .history = std::move(history),
        .representations = std::move(representations),
        .fileReferences = std::move(fileReferences),
        .recognizedText = clip.optionalText("ocr_text"),
        .tags = std::move(tags),
        .pinboards = std::move(pinboards),
        .formattedText = std::move(formatted),
        .pasteCount = clip.int64("paste_count"),
        .parts = std::move(parts),
    };
}

// Picks the one formatted representation to show with a detail. Sensitive clips have none, and
// sealed rows are excluded by the query as well, because this method has no step that opens sealed
// bytes.
std::optional<FormattedText> ClipRepository::formattedText(Connection& connection, std::int64_t clipRowID, const ClipSummary& summary) const
{
    if (summary.sensitivity != Sensitivity::none)
        return std::nullopt;
    // RTF comes before HTML wherever it stands: HTML in item 0 and RTF in item 1 gives the RTF.
    // The size limit applies before the choice, so an RTF that is too large gives way to an HTML
    // that fits.
    Statement row = connection.query("SELECT type, inline_data, blob_hash FROM representation"
                                     " WHERE clip_id = ? AND type IN (?, ?) AND is_sealed = 0 AND byte_size <= ?"
                                     " ORDER BY CASE type WHEN ? THEN 0 ELSE 1 END, item_index, ordinal LIMIT 1",
                                     clipRowID, "public.rtf", "public.html", formattedTextLimit, "public.rtf");
    if (!row.step())
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // Formatting is an extra. Content that cannot be loaded costs only this field, not the whole
    // detail; errors of other types still pass through.
    try {
        bytes = ClipPayloads::data(row, blobs_);
    } catch (const StorageError&) {
        return std::nullopt;
    }
    if (bytes.empty())
        return std::nullopt;
    return FormattedText{row.text(0), std::move(bytes)};
}

// Builds the full pasteboard content. The stored payload is collected in one read and opened after
// it, since opening may await the sealer. A clip that is not live throws, so the caller never gets
// an empty payload for it.
Task<PasteboardPayload> ClipRepository::snapshot(ClipID clip)
{
    co_await ignoringFailure("the stored file references are read as they are", refreshFileReferences(clip));
    ClipPayloads::StoredPayload stored = co_await db_->writer().read([&](Connection& connection) {
        const std::optional<ClipRows::Live> row = ClipRows::live(connection, clip);
        if (!row)
            throw StorageError::clipNotFound(clip);
        return ClipPayloads::storedPayload(connection, row->rowID, blobs_);
    });
    // Awaited apart (see rule 4 in Task.h).
    std::vector<PasteboardItemSnapshot> items = co_await ClipPayloads::open(std::move(stored), sealer_);
    co_return PasteboardPayload{std::move(items)};
}

// Loads the bytes of one representation, opening them if they are sealed. A clip that is no longer
// live and a representation that no longer exists raise different errors.
Task<std::vector<std::uint8_t>> ClipRepository::representationData(RepresentationRef reference)
{
    auto [bytes, isSealed] = co_await db_->writer().read([&](Connection& connection) {
        const std::optional<ClipRows::Live> row = ClipRows::live(connection, reference.clip);
        if (!row)
            throw StorageError::clipNotFound(reference.clip);
        // Item index and type together pick the row. The reference may be older than the last
        // edit, so finding none is an expected outcome.
        Statement stored = connection.query("SELECT inline_data, blob_hash, is_sealed FROM representation"
                                            " WHERE clip_id = ? AND item_index = ? AND type = ?",
                                            row->rowID, reference.itemIndex, reference.type);
        if (!stored.step())
            throw StorageError::representationNotFound(reference);
        // The seal flag is read in the same step as the bytes, so the two cannot disagree after a
        // concurrent change.
        return std::pair(ClipPayloads::data(stored, blobs_), stored.int64("is_sealed") != 0);
    });
    if (!isSealed)
        co_return std::move(bytes);
    // Sealed bytes are never handed out as they are; without a sealer the call fails.
    if (!sealer_)
        throw StorageError(StorageError::Case::sealedContentUnavailable);
    // Whatever the sealer throws is turned into the same error as a missing sealer, so callers
    // have one case to handle. It is raised after the handler has ended, and the original error is
    // not passed on.
    bool failed = false;
    std::vector<std::uint8_t> plain;
    try {
        plain = co_await sealer_->open(std::move(bytes));
    } catch (...) {
        failed = true;
    }
    if (failed)
        throw StorageError(StorageError::Case::sealedContentUnavailable);
    co_return plain;
}

} // namespace tavlo
