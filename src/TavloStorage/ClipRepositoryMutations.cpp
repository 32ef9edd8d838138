// Mutations: the user's edits of one clip (title, note, text, pin, tags, expiry, lock,
// sensitivity, revert), each in one write that publishes the clip's new summary after its commit.
#include "TavloStorage/ClipRepository.h"

#include "Platform/Database/Connection.h"
#include "Platform/Text/Characters.h"
#include "TavloDomain/ClipSealing.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/ClipOriginals.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/RepresentationText.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloStorage/UserText.h"
#include "TavloSupport/TextHash.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <cassert>

namespace tavlo {

// What one edit carries from apply into its write: the clip, the mutation, one timestamp for every
// row it stamps, and the text sealed beforehand, if any. The mutation and the sealed edit are held
// by reference, so their owners in apply must outlive the write. They do, because apply's
// coroutine frame is suspended, not ended, while the write is awaited.
struct ClipRepository::MutationContext {
    ClipID clip;
    const ClipMutation& mutation;
    Timestamp now;
    const std::optional<SealedEdit>& sealedEdit;
    bool sealerPresent;
};

namespace {

// Merges the lambdas handed to std::visit into one visitor. A mutation that gains a new case
// without a matching lambda fails to compile instead of being skipped at run time.
template <typename... Cases> struct Overloaded : Cases... {
    using Cases::operator()...;
};
// Takes Cases from the lambdas in the braces, as their types cannot be written out.
template <typename... Cases> Overloaded(Cases...) -> Overloaded<Cases...>;

// Absent stays absent; a text empty once trimmed becomes absent.
std::optional<std::string> trimmedOrNil(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    // A view into the caller's string, hence the copy on return. A title of "  Invoice " is stored
    // as "Invoice", and one of only spaces as NULL.
    const std::string_view trimmed = UserText::trimmed(*text);
    if (trimmed.empty())
        return std::nullopt;
    return std::string(trimmed);
}

// Judges the clip as it stands inside this write, not as it was when the edit was sealed. A
// missing row counts as not sensitive. The shared test names its columns through the alias c, so
// the query must keep that alias.
bool isEffectivelySensitive(Connection& connection, std::int64_t clipRowID)
{
    static const std::string sql = "SELECT " + std::string(ClipPayloads::wantedSealedTest) + " FROM clip c WHERE c.id = ?";
    Statement row = connection.query(sql, clipRowID);
    return row.step() && row.int64(0) != 0;
}

// The blobs the clip's representation rows name, to be released once those rows are replaced.
std::vector<std::vector<std::uint8_t>> representationBlobs(Connection& connection, std::int64_t clipRowID)
{
    std::vector<std::vector<std::uint8_t>> hashes;
    Statement rows = connection.query("SELECT blob_hash FROM representation WHERE clip_id = ? AND blob_hash IS NOT NULL", clipRowID);
    while (rows.step())
        hashes.push_back(rows.blob(0));
    return hashes;
}

// The row ids of the live tags among up to 500 identifiers.
std::vector<std::int64_t> liveTagRowIDs(Connection& connection, std::span<const TagID> tags)
{
    // Each identifier takes one placeholder, so a longer list has to be cut into runs by the
    // caller, as SetTags does.
    assert(tags.size() <= ClipRows::identifiersPerStatement);
    StatementArguments arguments;
    for (const TagID& tag : tags)
        arguments.push_back(StoredUUID::argument(tag.uuid()));
    std::vector<std::int64_t> rowIDs;
    // Unknown and deleted tags simply yield no row, so the result may be shorter than the input
    // and in another order.
    Statement rows = connection.query(
        "SELECT id FROM tag WHERE deleted_at IS NULL AND uuid IN (" + ClipRows::placeholders(tags.size()) + ")", arguments);
    while (rows.step())
        rowIDs.push_back(rows.int64(0));
    return rowIDs;
}

} // namespace

// Works in three steps: seal replacement text if there is a sealer, apply the mutation in one
// write, then do any sealing the edit made necessary. The middle step is synchronous and cannot
// await the sealer, which is why the other two lie outside it.
Task<ClipSummary> ClipRepository::apply(ClipMutation mutation, ClipID clip)
{
    std::optional<SealedEdit> sealedEdit;
    // Whether the clip is sensitive is only known inside the write, so replacement text is sealed
    // for every clip when a sealer exists; replaceText drops the result for a clip that stays
    // plain.
    if (const auto* replacement = std::get_if<ClipMutation::ReplaceText>(&mutation.mutation); replacement && sealer_) {
        sealedEdit = co_await sealEditedText(replacement->text, sealer_);
        db_->noteKeyedHashesExist();
    }
    const Timestamp now = time_.now();
    const MutationContext context{clip, mutation, now, sealedEdit, sealer_ != nullptr};
    auto [summary, needsSealingWork] =
        co_await db_->writer().write([this, &context](Connection& connection) { return applyInTransaction(connection, context); });
    // Runs after the commit, since it awaits. A summary it returns is newer than the one from the
    // write and takes its place; without one, the write's own summary still stands.
    if (needsSealingWork) {
        if (std::optional<ClipSummary> sealed = co_await applySealing(clip, true))
            co_return std::move(*sealed);
    }
    co_return std::move(summary);
}

// The frame shared by all mutations. The row is looked up first, so a clip that is not live throws
// before anything changes. The summary is read after both updates, so that what is published and
// returned shows the edited row.
std::pair<ClipSummary, bool> ClipRepository::applyInTransaction(Connection& connection, const MutationContext& context)
{
    const std::optional<ClipRows::Live> row = ClipRows::live(connection, context.clip);
    if (!row)
        throw StorageError::clipNotFound(context.clip);
    applyMutation(connection, *row, context);
    connection.execute("UPDATE clip SET modified_at = ? WHERE id = ?", context.now.milliseconds, row->rowID);
    ClipSummary summary = ClipRows::summary(connection, row->rowID);
    db_->clipChanges().publishAfterCommit(connection, ClipChange{ClipChange::Updated{summary}});
    // Asked after the mutation, because a new sensitivity, a revert or new text can each change
    // the answer. Without a sealer it is false, and apply skips the extra step.
    const bool needsSealingWork = context.sealerPresent && ClipPayloads::needsSealingWork(connection, row->rowID);
    return {std::move(summary), needsSealingWork};
}

// Runs one branch by the kind of mutation, inside the caller's write. Pinning, expiry and locking
// leave the search document alone; the other branches rewrite it, and only a text replacement
// hands over the text itself.
void ClipRepository::applyMutation(Connection& connection, const ClipRows::Live& row, const MutationContext& context)
{
    const std::int64_t rowID = row.rowID;
    const Timestamp now = context.now;
    std::visit(
        Overloaded{
            [&](const ClipMutation::Rename& rename) {
                const std::optional<std::string> title = trimmedOrNil(rename.title);
                // Giving a title also drops the expiry, so a named clip no longer lapses. Clearing
                // the title leaves the expiry as it is and does not bring back one dropped
                // earlier.
                connection.execute("UPDATE clip SET title = ?, expires_at = CASE WHEN ? THEN NULL ELSE expires_at END WHERE id = ?", title,
                                   title.has_value(), rowID);
                rewriteSearchDocument(connection, rowID, blobs_, std::nullopt);
            },
            [&](const ClipMutation::Annotate& annotate) {
                connection.execute("UPDATE clip SET note = ? WHERE id = ?", trimmedOrNil(annotate.note), rowID);
                rewriteSearchDocument(connection, rowID, blobs_, std::nullopt);
            },
            [&](const ClipMutation::ReplaceText& replacement) {
                replaceText(connection, rowID, replacement.text, context.sealedEdit, now);
            },
            [&](const ClipMutation::SetPinned& pinning) {
                if (pinning.pinned) {
                    // SQLite evaluates every right-hand side against the row as it was, so the
                    // CASE sees the old is_pinned although the same statement sets it. Pinning a
                    // pinned clip therefore keeps its time and place. A newly pinned clip goes
                    // last: with live pins at 1, 2 and 5 it gets 6, and with none it gets 1.
                    connection.execute("UPDATE clip SET is_pinned = 1, expires_at = NULL,\n"
                                       "pinned_at = CASE WHEN is_pinned = 1 THEN pinned_at ELSE ? END,\n"
                                       "pin_order = coalesce(pin_order,\n"
                                       "(SELECT coalesce(max(pin_order), 0) + 1 FROM clip WHERE is_pinned = 1 AND deleted_at IS NULL))\n"
                                       "WHERE id = ?",
                                       now.milliseconds, rowID);
                } else {
                    // The place is cleared as well, so a later pin goes to the end again instead
                    // of back to its old position.
                    connection.execute("UPDATE clip SET is_pinned = 0, pin_order = NULL, pinned_at = NULL WHERE id = ?", rowID);
                }
            },
            [&](const ClipMutation::SetTags& tagging) {
                std::vector<std::int64_t> tagRowIDs;
                // Tags are resolved in runs of at most identifiersPerStatement. With runs of 500,
                // 1,100 tags take three queries, of 500, 500 and 100.
                for (std::size_t start = 0; start < tagging.tags.size(); start += ClipRows::identifiersPerStatement) {
                    const std::size_t count = std::min(ClipRows::identifiersPerStatement, tagging.tags.size() - start);
                    const std::vector<std::int64_t> run = liveTagRowIDs(connection, std::span(tagging.tags).subspan(start, count));
                    tagRowIDs.insert(tagRowIDs.end(), run.begin(), run.end());
                }
                // The wanted row ids travel as one JSON array, such as [4,9], so the DELETE needs
                // a single parameter however many tags there are. No live tags gives [], and NOT
                // IN an empty set holds for every row, so all the clip's tags go.
                std::string json = "[";
                for (std::size_t index = 0; index < tagRowIDs.size(); ++index) {
                    if (index > 0)
                        json.push_back(',');
                    json.append(std::to_string(tagRowIDs[index]));
                }
                json.push_back(']');
                connection.execute("DELETE FROM clip_tag WHERE clip_id = ? AND tag_id NOT IN (SELECT value FROM json_each(?))", rowID,
                                   json);
                // A tag the clip already has is ignored, and so keeps its earlier modified_at. The
                // same holds for a tag listed twice in separate runs.
                for (std::int64_t tagRowID : tagRowIDs) {
                    connection.execute("INSERT OR IGNORE INTO clip_tag (clip_id, tag_id, modified_at) VALUES (?, ?, ?)", rowID, tagRowID,
                                       now.milliseconds);
                }
                rewriteSearchDocument(connection, rowID, blobs_, std::nullopt);
            },
            [&](const ClipMutation::SetExpiry& expiry) {
                // An absent expiry is bound as NULL, which removes the clip's expiry.
                std::optional<std::int64_t> expiresAt;
                if (expiry.expiresAt)
                    expiresAt = expiry.expiresAt->milliseconds;
                connection.execute("UPDATE clip SET expires_at = ? WHERE id = ?", expiresAt, rowID);
            },
            [&](const ClipMutation::SetLocked& locking) {
                // Locking drops the expiry; unlocking leaves the column untouched.
                connection.execute("UPDATE clip SET is_locked = ?, expires_at = CASE WHEN ? THEN NULL ELSE expires_at END WHERE id = ?",
                                   locking.locked, locking.locked, rowID);
            },
            [&](const ClipMutation::SetSensitivity& grading) {
                // Both columns take the same parameter. Any grade other than none is stored as 1.
                // The stored content is not touched here: sealing work that follows from the new
                // grade is found by applyInTransaction and done after the commit.
                connection.execute("UPDATE clip SET sensitivity_by_user = ?1, sensitivity = ?1 WHERE id = ?2",
                                   std::int64_t(grading.sensitivity == Sensitivity::none ? 0 : 1), rowID);
                rewriteSearchDocument(connection, rowID, blobs_, std::nullopt);
            },
            [&](const ClipMutation::RevertEdit&) {
                // Read before the restore, which replaces the rows that name these blobs. They are
                // released only afterwards, when the restored rows can show which are still in
                // use.
                const std::vector<std::vector<std::uint8_t>> editedBlobs = representationBlobs(connection, rowID);
                // With no original to restore, content and search document stay as they are, but
                // applyInTransaction still stamps and publishes the clip.
                if (!ClipOriginals::restore(connection, rowID))
                    return;
                ClipPayloads::releaseBlobIfUnused(connection, editedBlobs, blobs_);
                bumpClipCountsEpoch(connection);
                rewriteSearchDocument(connection, rowID, blobs_, std::nullopt);
                // An original kept while the clip was sealed has an empty preview; once the clip is
                // plain again it gets one from its now plain content.
                bool needsPreview = false;
                {
                    static const std::string sql = "SELECT NOT (" + std::string(ClipPayloads::wantedSealedTest)
                        + ") AND c.preview_text = '' FROM clip c WHERE c.id = ?";
                    Statement plainWithoutPreview = connection.query(sql, rowID);
                    needsPreview = plainWithoutPreview.step() && plainWithoutPreview.int64(0) != 0;
                }
                // Reached after the query's scope has closed, so its statement is finished before
                // the same row is updated.
                if (needsPreview)
                    refreshPreviewAndSearchRow(connection, rowID, blobs_);
            },
        },
        context.mutation.mutation);
}

// Swaps all the clip's content for one plain-text representation. The choice between sealed and
// plain, made once at the top, governs the stored bytes, both hashes, the preview and
// hash_is_keyed. These must agree, or a keyed hash would be taken for a plain one.
void ClipRepository::replaceText(Connection& connection, std::int64_t clipRowID, const std::string& text,
                                 const std::optional<SealedEdit>& sealedEdit, Timestamp now) const
{
    // The edit was sealed before the write in case the clip is sensitive; a clip that is not stores
    // the text plain.
    const SealedEdit* sealed = sealedEdit && isEffectivelySensitive(connection, clipRowID) ? &*sealedEdit : nullptr;
    // Must come before the deletions below, while the rows to be kept still exist.
    ClipOriginals::keepOriginal(connection, clipRowID, now);
    bumpClipCountsEpoch(connection);

    // Collected before the DELETE, after which no row would tell which blobs the old content used.
    const std::vector<std::vector<std::uint8_t>> replacedBlobs = representationBlobs(connection, clipRowID);
    connection.execute("DELETE FROM representation WHERE clip_id = ?", clipRowID);
    connection.execute("DELETE FROM file_ref WHERE clip_id = ?", clipRowID);
    const auto plainSize = static_cast<std::int64_t>(text.size());
    ClipPayloads::Entry entry{0, 0, std::string(RepresentationText::utf8PlainTextType), {}, sealed != nullptr, std::nullopt};
    if (sealed) {
        // Sealed bytes need not be as long as the text, so the plain size is recorded beside them.
        entry.data = sealed->data;
        entry.plainByteSize = plainSize;
    } else {
        entry.data = SharedBytes(text.begin(), text.end());
    }
    // Inserted before the old blobs are released, so a blob that old and new content share is
    // still named by a row and survives.
    ClipPayloads::insert(connection, clipRowID, {entry}, blobs_, now);
    // Blobs of an earlier edit that nothing names any more; the first edit's original keeps its own.
    ClipPayloads::releaseBlobIfUnused(connection, replacedBlobs, blobs_);

    // The kinds that outlive a text edit. Rich text is left out because only plain text remains:
    // such a clip becomes 'text', as does an image, while the other text kinds stay.
    static const StatementArguments keptKinds = [] {
        StatementArguments kinds;
        for (ContentKind kind : textKinds) {
            if (kind != ContentKind::richText)
                kinds.emplace_back(std::string(rawValue(kind)));
        }
        return kinds;
    }();
    // The placeholders for the kinds sit between hash_is_keyed and the id, so the arguments below
    // must keep that order. Thumbnail and recognized text are reset because they described the
    // replaced content.
    static const std::string update = "UPDATE clip SET preview_text = ?, text_length = ?, content_hash = ?, text_hash = ?, byte_size = ?,"
                                      " item_count = 1, thumbnail_key = NULL, ocr_state = 0, ocr_text = NULL, hash_is_keyed = ?,"
                                      " kind = CASE WHEN kind IN ("
        + ClipRows::placeholders(keptKinds.size()) + ") THEN kind ELSE 'text' END WHERE id = ?";
    const Digest contentHash = sealed ? sealed->contentHash : editedContentHash(text);
    const Digest textHash = sealed ? sealed->textHash : TextHash::digest(text);
    // A sealed clip gets an empty preview, so its text does not stand readable in the row. Length
    // counts characters and size counts bytes: "héllo" with a precomposed é has 5 and 6.
    connection.execute(update, sealed ? std::string() : std::string(characterPrefix(text, ClipSummary::previewLimit)),
                       static_cast<std::int64_t>(characterCount(text)), contentHash.bytes(), textHash.bytes(), plainSize, sealed != nullptr,
                       keptKinds, clipRowID);

    addEvent(connection, clipRowID, ClipEvent::Kind::edited, now, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    rewriteSearchDocument(connection, clipRowID, blobs_, text);
}

} // namespace tavlo
