// Deleting clips to tombstones, erasing recent history, and storing what media work found for a
// clip (recognised text, thumbnail key).
//
// A deletion the user makes is final: its scrub of the library's files is recorded as owed before
// it commits, and it is listed for the kept backups in the same write (BackupScrubber).
#include "TavloStorage/ClipRepository.h"

#include "Platform/Database/Connection.h"
#include "TavloStorage/BackupScrubber.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloStorage/UserText.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>

namespace tavlo {

// Builds an SQL predicate for the clips that a bulk removal must leave alone. The text refers to
// the clip table as c, so the enclosing query has to use that alias. A title, a lock or a place on
// a pinboard that is not deleted always protects; pins and tags count only when asked for.
std::string ClipRepository::protectedClipCondition(bool keepPinned, bool keepTagged)
{
    std::string condition =
        "(c.title IS NOT NULL OR c.is_locked = 1 OR EXISTS (SELECT 1 FROM pinboard_clip pc JOIN pinboard p ON p.id = pc.pinboard_id\n"
        "        WHERE pc.clip_id = c.id AND p.deleted_at IS NULL)";
    if (keepPinned)
        condition += " OR c.is_pinned = 1";
    if (keepTagged) {
        condition += " OR EXISTS (SELECT 1 FROM clip_tag ct JOIN tag t ON t.id = ct.tag_id\n"
                     "            WHERE ct.clip_id = c.id AND t.deleted_at IS NULL)";
    }
    // The outer parentheses let a caller put NOT in front of the whole chain; without them NOT
    // would bind to the first term alone.
    return condition + ")";
}

// Selects what eraseHistory removes, with the start of the period as ?1 in milliseconds. With ?1 =
// 400, a clip created at 100 still matches if it has an event of kind 0 at 500, unless it is
// protected. Pinned clips are spared, while a tag alone does not spare a clip. The arguments are
// fixed, so the text is built once.
const std::string& ClipRepository::erasableClipCondition()
{
    static const std::string condition =
        "(c.created_at >= ?1 OR c.id IN (SELECT clip_id FROM clip_event WHERE kind = 0 AND at >= ?1))\nAND NOT "
        + protectedClipCondition(true, false);
    return condition;
}

// Turns live rows into tombstones inside the caller's write. It neither records the deletion for
// the scrubbers nor publishes it; callers follow it with recordUserDeletion. With null blobs, the
// blob hashes are neither collected nor released.
void ClipRepository::deleteClips(Connection& connection, const std::vector<ClipRows::Live>& rows, Timestamp now, const BlobStore* blobs)
{
    if (rows.empty())
        return;
    bumpClipCountsEpoch(connection);
    for (const ClipRows::Live& row : rows)
        removeSearchDocument(connection, row.recencySeq);

    // Works in chunks to bound the placeholders in one statement. If the limit were 500, 1200 rows
    // would go as 500, 500 and 200.
    for (std::size_t start = 0; start < rows.size(); start += ClipRows::identifiersPerStatement) {
        const std::size_t count = std::min(ClipRows::identifiersPerStatement, rows.size() - start);
        std::string list = "(";
        list.append(ClipRows::placeholders(count)).push_back(')');
        StatementArguments rowIDs;
        for (std::size_t index = start; index < start + count; ++index)
            rowIDs.emplace_back(rows[index].rowID);

        // Collected before the rows that name them go, originals included.
        std::vector<std::vector<std::uint8_t>> hashes;
        // The list occurs three times in the query, so the row ids are bound three times. UNION
        // also drops duplicates, so a hash named by several rows is collected once per chunk.
        if (blobs) {
            Statement referenced = connection.query(
                "SELECT blob_hash FROM representation WHERE clip_id IN " + list + " AND blob_hash IS NOT NULL"
                    + " UNION SELECT blob_hash FROM clip_original WHERE clip_id IN " + list + " AND blob_hash IS NOT NULL"
                    + " UNION SELECT snapshot_blob_hash FROM file_ref WHERE clip_id IN " + list + " AND snapshot_blob_hash IS NOT NULL",
                rowIDs, rowIDs, rowIDs);
            while (referenced.step())
                hashes.push_back(referenced.blob(0));
        }
        // The clip row itself stays, so no delete cascade could clear these dependent rows; they
        // are removed explicitly.
        for (std::string_view table :
             {"representation", "clip_original", "facet", "clip_event", "file_ref", "pinboard_clip", "clip_tag", "queue_entry"}) {
            std::string sql = "DELETE FROM ";
            sql.append(table).append(" WHERE clip_id IN ").append(list);
            connection.execute(sql, rowIDs);
        }
        // Columns not named here, such as uuid, created_at and recency_seq, keep their values in
        // the tombstone. The two timestamps bind before the ids, matching the order of the
        // question marks.
        connection.execute(
            "UPDATE clip SET title = NULL, note = NULL, preview_text = '', text_length = 0,\n"
            "content_hash = X'', text_hash = NULL, byte_size = 0, item_count = 0, sensitivity = 0,\n"
            "is_pinned = 0, pin_order = NULL, copy_count = 0, paste_count = 0, source_app_id = NULL,\n"
            "source_window_title = NULL, source_url = NULL, source_document = NULL, source_device = NULL,\n"
            "source_display = NULL, primary_facet_kind = NULL, primary_facet_value = NULL, thumbnail_key = NULL, ocr_state = 0,\n"
            "ocr_text = NULL, expires_at = NULL, is_locked = 0, sensitivity_by_user = NULL, modified_at = ?,\n"
            "deleted_at = ?\n"
            "WHERE id IN "
                + list,
            now.milliseconds, now.milliseconds, rowIDs);
        // Has to follow the deletes above, since until then this chunk's own rows still name the
        // blobs.
        if (blobs)
            ClipPayloads::releaseBlobIfUnused(connection, hashes, *blobs);
    }
}

Task<void> ClipRepository::delete_(std::vector<ClipID> clips)
{
    if (clips.empty())
        co_return;
    const Timestamp now = time_.now();
    const bool deleted = co_await db_->writer().write([&](Connection& connection) {
        std::vector<ClipRows::Live> rows;
        for (const ClipID& clip : clips) {
            // Looked up inside the write, so a clip that is no longer live by then is skipped.
            if (std::optional<ClipRows::Live> row = ClipRows::live(connection, clip))
                rows.push_back(*row);
        }
        if (rows.empty())
            return false;
        deleteClips(connection, rows, now, &blobs_);
        recordUserDeletion(connection, rows, now);
        return true;
    });
    // Reached only once the write has finished, so the scrubs start after the deletion they serve
    // is in place.
    if (deleted)
        scheduleScrubs();
}

Task<std::int64_t> ClipRepository::eraseHistory(Timestamp since)
{
    const Timestamp now = time_.now();
    const std::int64_t count = co_await db_->writer().write([&](Connection& connection) {
        const std::vector<ClipRows::Live> rows = ClipRows::liveRows(connection, erasableClipCondition(), {since.milliseconds});
        // The explicit type keeps both returns of the lambda the same, as its deduced return type
        // requires.
        if (rows.empty())
            return std::int64_t(0);
        deleteClips(connection, rows, now, &blobs_);
        recordUserDeletion(connection, rows, now);
        return static_cast<std::int64_t>(rows.size());
    });
    if (count > 0)
        scheduleScrubs();
    co_return count;
}

// Must run in the same write as deleteClips. Publication waits for the commit, so a write that
// rolls back announces nothing.
void ClipRepository::recordUserDeletion(Connection& connection, const std::vector<ClipRows::Live>& rows, Timestamp now) const
{
    const std::vector<ClipID> ids = ClipRows::ids(rows);
    db_->traceScrubber().recordPending();
    // There may be no backup scrubber, in which case only the trace scrub is recorded.
    if (BackupScrubber* backups = db_->backupScrubber())
        backups->recordDeletion(ids, now);
    db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Deleted{ids}});
}

void ClipRepository::scheduleScrubs() const
{
    db_->traceScrubber().schedule();
    if (BackupScrubber* backups = db_->backupScrubber())
        backups->schedule();
}

Task<void> ClipRepository::setRecognizedText(std::optional<std::string> text, ClipID clip)
{
    // Text that is only whitespace is stored as null, yet the clip still gets ocr_state 2 below.
    if (text && UserText::trimmed(*text).empty())
        text.reset();
    co_await db_->writer().write([&](Connection& connection) {
        const std::optional<ClipRows::Live> row = ClipRows::live(connection, clip);
        if (!row)
            return;
        // A sensitive clip is marked done but never receives the text.
        connection.execute("UPDATE clip SET ocr_state = 2,"
                           " ocr_text = CASE WHEN coalesce(sensitivity_by_user, sensitivity) >= 1 THEN NULL ELSE ? END"
                           " WHERE id = ?",
                           text, row->rowID);
        // Comes after the update and in the same write, so the stored text and the search document
        // change together.
        rewriteSearchDocument(connection, row->rowID, blobs_, std::nullopt);
        db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Updated{ClipRows::summary(connection, row->rowID)}});
    });
}

// A null key clears the stored one. The user's own sensitivity setting outranks the detected one:
// with sensitivity_by_user 0 and sensitivity 1, the key is stored.
Task<void> ClipRepository::setThumbnailKey(std::optional<std::string> key, ClipID clip)
{
    co_await db_->writer().write([&](Connection& connection) {
        const std::optional<ClipRows::Live> row = ClipRows::live(connection, clip);
        if (!row)
            return;
        // A sensitive clip never gets a thumbnail, which would show its content.
        connection.execute("UPDATE clip SET thumbnail_key = CASE WHEN coalesce(sensitivity_by_user, sensitivity) >= 1"
                           " THEN NULL ELSE ? END WHERE id = ?",
                           key, row->rowID);
        db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Updated{ClipRows::summary(connection, row->rowID)}});
    });
}

} // namespace tavlo
