// Reading a clip's sealing plan and writing it under the guards that keep a stale plan harmless.
#include "TavloStorage/SealingPlan.h"

#include "Platform/Database/Connection.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipOriginals.h"
#include "TavloStorage/ClipPayloads.h"
#include "TavloStorage/ClipRows.h"
#include "TavloStorage/ClipSearchDocument.h"

#include <cassert>
#include <string>

namespace tavlo {

namespace {

using Bytes = SealingPlan::Bytes;

// The rows of `table` whose sealed flag is `isSealed`, with their stored bytes.
std::vector<SealingPlan::Pending> pendingRows(Connection& connection, std::string_view table, std::string_view extra,
                                              std::int64_t clipRowID, bool isSealed, const BlobStore& blobs)
{
    const std::string sql = "SELECT id, inline_data, blob_hash FROM " + std::string(table) + "\nWHERE clip_id = ? AND is_sealed = ? "
        + std::string(extra) + " ORDER BY item_index, ordinal, id";
    Statement rows = connection.query(sql, clipRowID, isSealed);
    std::vector<SealingPlan::Pending> pending;
    while (rows.step()) {
        pending.push_back(SealingPlan::Pending{
            .id = rows.int64("id"),
            .inline_ = rows.optionalBlob("inline_data"),
            .blobHash = rows.optionalBlob("blob_hash"),
            .data = ClipPayloads::data(rows, blobs),
        });
    }
    return pending;
}

// Rewrites each row with its new bytes and sealed flag, but only while it is exactly as the plan
// read it. Returns the blob hashes that the rewritten rows no longer name, in row order. A blob
// written for a row that then turns out changed is left for blob collection.
std::vector<Bytes> rewritePendingRows(Connection& connection, const std::vector<SealingPlan::Pending>& rows, std::string_view table,
                                      bool seal, const BlobStore& blobs, Timestamp now)
{
    assert(table == "representation" || table == "clip_original");
    const std::string guard = " WHERE id = ? AND is_sealed = ? AND inline_data IS ? AND blob_hash IS ?";
    const std::string inlineUpdate = "UPDATE " + std::string(table) + " SET inline_data = ?, blob_hash = NULL, is_sealed = ?" + guard;
    const std::string blobUpdate = "UPDATE " + std::string(table) + " SET inline_data = NULL, blob_hash = ?, is_sealed = ?" + guard;

    std::vector<Bytes> released;
    for (const SealingPlan::Pending& row : rows) {
        if (static_cast<std::int64_t>(row.data.size()) <= ClipPayloads::inlineLimit) {
            connection.execute(inlineUpdate, row.data, seal, row.id, !seal, row.inline_, row.blobHash);
        } else {
            const Digest hash = ClipPayloads::storeBlob(connection, row.data, blobs, now);
            connection.execute(blobUpdate, hash.bytes(), seal, row.id, !seal, row.inline_, row.blobHash);
        }
        if (connection.changes() == 1 && row.blobHash)
            released.push_back(*row.blobHash);
    }
    return released;
}

// Removes from a sealed clip's row what would show its content: preview, recognised text,
// thumbnail key and every facet but the secret one.
void blankSealedClip(Connection& connection, std::int64_t clipRowID)
{
    connection.execute("UPDATE clip SET preview_text = '', ocr_text = NULL, thumbnail_key = NULL,\n"
                       "  ocr_state = CASE WHEN kind = 'image' THEN 1 ELSE 0 END,\n"
                       "  primary_facet_kind = CASE WHEN primary_facet_kind = ?1 THEN primary_facet_kind END,\n"
                       "  primary_facet_value = CASE WHEN primary_facet_kind = ?1 THEN primary_facet_value END\n"
                       "WHERE id = ?2",
                       "secret", clipRowID);
    connection.execute("DELETE FROM facet WHERE clip_id = ? AND kind <> ?", clipRowID, "secret");
}

} // namespace

std::optional<SealingPlan> makeSealingPlan(Connection& connection, const ClipID& clip, const BlobStore& blobs)
{
    const std::optional<ClipRows::Live> live = ClipRows::live(connection, clip);
    if (!live)
        return std::nullopt;

    SealingPlan plan{.rowID = live->rowID};
    bool hashIsKeyed = false;
    SealingPlan::PlainHashes hashes;
    {
        static const std::string sql = "SELECT " + std::string(ClipPayloads::wantedSealedTest)
            + " AS wanted, c.hash_is_keyed, c.content_hash, c.text_hash\nFROM clip c WHERE c.id = ?";
        Statement state = connection.query(sql, live->rowID);
        if (!state.step())
            return std::nullopt;
        plan.seal = state.int64("wanted") != 0;
        hashIsKeyed = state.int64("hash_is_keyed") != 0;
        hashes = {state.blob("content_hash"), state.optionalBlob("text_hash")};
    }
    plan.rows = pendingRows(connection, "representation", "", plan.rowID, !plan.seal, blobs);
    plan.originalRows = pendingRows(connection, "clip_original", "AND item_index >= 0", plan.rowID, !plan.seal, blobs);
    if (!plan.seal)
        return plan;

    Statement metadata = connection.query("SELECT inline_data FROM clip_original WHERE clip_id = ? AND item_index = ? AND type = ?",
                                          plan.rowID, ClipOriginals::metadataItemIndex, ClipOriginals::metadataType);
    if (metadata.step())
        plan.metadata = metadata.optionalBlob(0);
    if (!hashIsKeyed)
        plan.plainHashes = std::move(hashes);
    return plan;
}

std::optional<ClipSummary> applySealingPlan(Connection& connection, const ClipID& clip, const SealingPlan& plan,
                                            const SealingPlan::Keyed& keyed, const BlobStore& blobs, Timestamp now,
                                            ChangeBroadcaster<ClipChange>& clipChanges)
{
    const std::optional<ClipRows::Live> live = ClipRows::live(connection, clip);
    if (!live || live->rowID != plan.rowID)
        return std::nullopt;
    {
        static const std::string sql = "SELECT " + std::string(ClipPayloads::wantedSealedTest) + " FROM clip c WHERE c.id = ?";
        Statement wanted = connection.query(sql, plan.rowID);
        if (!wanted.step() || wanted.isNull(0) || (wanted.int64(0) != 0) != plan.seal)
            return std::nullopt;
    }

    std::vector<Bytes> released = rewritePendingRows(connection, plan.rows, "representation", plan.seal, blobs, now);
    for (Bytes& hash : rewritePendingRows(connection, plan.originalRows, "clip_original", plan.seal, blobs, now))
        released.push_back(std::move(hash));

    if (keyed.contentHash && plan.plainHashes) {
        // Hashes changed since the plan was read match no row and stay as they are.
        std::optional<ByteView> keyedText;
        if (keyed.textHash)
            keyedText = keyed.textHash->bytes();
        connection.execute("UPDATE clip SET content_hash = ?, text_hash = ?, hash_is_keyed = 1\n"
                           "WHERE id = ? AND hash_is_keyed = 0 AND content_hash = ? AND text_hash IS ?",
                           keyed.contentHash->bytes(), keyedText, plan.rowID, plan.plainHashes->content, plan.plainHashes->text);
    }
    if (keyed.metadata && plan.metadata) {
        // Guarded by the JSON as read, so that an original kept anew meanwhile (after a revert and
        // another edit) is never replaced by a rewrite of the old one.
        connection.execute("UPDATE clip_original SET inline_data = ?, byte_size = ? WHERE clip_id = ? AND item_index = ?"
                           " AND inline_data = ?",
                           *keyed.metadata, static_cast<std::int64_t>(keyed.metadata->size()), plan.rowID, ClipOriginals::metadataItemIndex,
                           *plan.metadata);
    }

    if (plan.seal) {
        blankSealedClip(connection, plan.rowID);
        // Rebuilt from what a sealed clip may show.
        rewriteSearchDocument(connection, plan.rowID, blobs, std::nullopt);
    } else {
        refreshPreviewAndSearchRow(connection, plan.rowID, blobs);
    }

    ClipSummary summary = ClipRows::summary(connection, plan.rowID);
    clipChanges.publishAfterCommit(connection, ClipChange{ClipChange::Updated{summary}});
    ClipPayloads::releaseBlobIfUnused(connection, released, blobs);
    return summary;
}

} // namespace tavlo
