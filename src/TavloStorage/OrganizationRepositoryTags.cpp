// Tags: listing, saving, deleting, counting and merging them.
//
// A tag's name is part of the search row of every clip that carries it, so whatever changes the
// names a live clip shows (a rename, a deletion, a merge) rebuilds those clips' search rows in the
// same transaction.
#include "TavloStorage/OrganizationRepository.h"

#include "Platform/Database/DatabaseError.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloStorage/UserText.h"

#include <algorithm>

#include <sqlite3.h>

namespace tavlo {

namespace {

// Takes the identifier's bytes as its one argument. Tombstones do not match, so deleteTag and
// mergeTag treat a deleted tag as missing.
constexpr std::string_view liveTagRowID = "SELECT id FROM tag WHERE uuid = ? AND deleted_at IS NULL";

// By name as a file browser orders names; names that compare the same by identifier.
bool tagPrecedes(const Tag& left, const Tag& right)
{
    std::weak_ordering names = UserText::localizedStandardCompare(left.name, right.name);
    if (names != 0)
        return names < 0;
    // The identifier makes the order complete. Without it, names that compare equal could change
    // places between calls, since the query in tags() sets no order and std::sort is not stable.
    return left.id.uuid().uuidString() < right.id.uuid().uuidString();
}

// Reads the links as they stand at the time of the call, so once a tag's links are deleted it
// finds nothing. Deleted clips are left out.
std::vector<std::int64_t> liveClipsCarrying(Connection& connection, std::int64_t tagRowID)
{
    Statement rows = connection.query(
        "SELECT ct.clip_id FROM clip_tag ct JOIN clip c ON c.id = ct.clip_id WHERE ct.tag_id = ? AND c.deleted_at IS NULL", tagRowID);
    std::vector<std::int64_t> clipRowIDs;
    while (rows.step())
        clipRowIDs.push_back(rows.int64(0));
    return clipRowIDs;
}

// Blanks the row but does not touch the links; both callers remove those themselves in the same
// transaction.
void tombstoneTag(Connection& connection, std::int64_t tagRowID, Timestamp now)
{
    connection.execute("UPDATE tag SET name = '', color_token = NULL, modified_at = ?, deleted_at = ? WHERE id = ?", now.milliseconds,
                       now.milliseconds, tagRowID);
}

} // namespace

// Must run after the tag and link writes of the transaction, because the rebuilt rows take the tag
// names as they are then.
void OrganizationRepository::reindexClips(Connection& connection, const std::vector<std::int64_t>& clipRowIDs) const
{
    for (std::int64_t clipRowID : clipRowIDs)
        rewriteSearchDocument(connection, clipRowID, blobs_, std::nullopt);
}

void OrganizationRepository::reindexTaggedClips(Connection& connection, std::int64_t tagRowID) const
{
    // Suits a tag that keeps its links, as in a rename or as the target of a merge. deleteTag has
    // to collect its clips beforehand instead.
    reindexClips(connection, liveClipsCarrying(connection, tagRowID));
}

Task<std::vector<Tag>> OrganizationRepository::tags()
{
    std::vector<Tag> tags = co_await db_->writer().read([](Connection& connection) {
        Statement rows = connection.query("SELECT uuid, name, color_token FROM tag WHERE deleted_at IS NULL");
        std::vector<Tag> result;
        while (rows.step())
            result.push_back(Tag{.id = TagID(StoredUUID::read(rows, 0)), .name = rows.text(1), .colorToken = rows.optionalText(2)});
        return result;
    });
    // The localized comparison is done here rather than in SQL, on the finished result of the
    // read.
    std::sort(tags.begin(), tags.end(), tagPrecedes);
    co_return tags;
}

Task<void> OrganizationRepository::saveTag(Tag tag)
{
    // The trimmed name is what gets checked, compared and stored. A name that is nothing but
    // whitespace fails here, before a transaction is opened.
    std::string name(UserText::trimmed(tag.name));
    if (name.empty())
        throw StorageError(StorageError::Case::invalidName);
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        {
            // The index on names ignores ASCII case only; "ÉTÉ" and "été" are the same name too.
            Statement others = connection.query("SELECT name FROM tag WHERE deleted_at IS NULL AND uuid <> ?", tag.id.uuid().bytes());
            // The query leaves out the tag being saved, so changing "work" to "Work" on the same
            // tag does not collide with itself. Every other live name is compared, and tombstones
            // do not block a name.
            while (others.step()) {
                if (UserText::equalIgnoringCase(others.text(0), name))
                    throw StorageError(StorageError::Case::tagNameTaken);
            }
        }
        std::optional<std::int64_t> renamedRowID;
        {
            // Has to be read before the upsert overwrites the old name. A new or revived tag gives
            // no row, and a change of colour alone leaves the name equal, so neither rebuilds
            // search rows. The comparison is exact: a change of case counts as a rename.
            Statement previous = connection.query("SELECT id, name FROM tag WHERE uuid = ? AND deleted_at IS NULL", tag.id.uuid().bytes());
            if (previous.step() && previous.text(1) != name)
                renamedRowID = previous.int64(0);
        }
        // The conflict clause covers only the identifier: an existing row is updated in place, and
        // clearing `deleted_at` revives a tombstone. A clash on another unique index still raises
        // an error, which is reported as a taken name; other database errors pass through
        // unchanged and roll the transaction back.
        try {
            connection.execute("INSERT INTO tag (uuid, name, color_token, modified_at) VALUES (?, ?, ?, ?) "
                               "ON CONFLICT(uuid) DO UPDATE SET name = excluded.name, color_token = excluded.color_token, "
                               "modified_at = excluded.modified_at, deleted_at = NULL",
                               tag.id.uuid().bytes(), name, tag.colorToken, now.milliseconds);
        } catch (const DatabaseError& error) {
            if (error.extendedCode() == SQLITE_CONSTRAINT_UNIQUE)
                throw StorageError(StorageError::Case::tagNameTaken);
            throw;
        }
        // The upsert keeps the row id of an existing tag, so the id read earlier still leads to
        // its clips, which now pick up the new name.
        if (renamedRowID)
            reindexTaggedClips(connection, *renamedRowID);
        publishAfterCommit(connection, OrganizationChange(OrganizationChange::Case::tags));
    });
}

Task<void> OrganizationRepository::deleteTag(TagID tag)
{
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        std::optional<std::int64_t> tagRowID = firstInt64(connection, liveTagRowID, tag.uuid().bytes());
        // Deleting an unknown or already deleted tag succeeds without writing or announcing
        // anything, whereas mergeTag throws notFound.
        if (!tagRowID)
            return;
        // Chosen before the links go, rebuilt after, so the rows no longer show the name.
        std::vector<std::int64_t> clipRowIDs = liveClipsCarrying(connection, *tagRowID);
        tombstoneTag(connection, *tagRowID, now);
        connection.execute("DELETE FROM clip_tag WHERE tag_id = ?", *tagRowID);
        connection.execute("DELETE FROM snippet_tag WHERE tag_id = ?", *tagRowID);
        reindexClips(connection, clipRowIDs);
        publishAfterCommit(connection, OrganizationChange(OrganizationChange::Case::tags));
    });
}

Task<std::unordered_map<TagID, std::int64_t>> OrganizationRepository::tagCounts()
{
    co_return co_await db_->writer().read([](Connection& connection) {
        // The inner joins leave out a tag without live clips altogether, so callers must read a
        // missing key as zero.
        Statement rows =
            connection.query("SELECT t.uuid, COUNT(*) FROM clip_tag ct JOIN tag t ON t.id = ct.tag_id JOIN clip c ON c.id = ct.clip_id "
                             "WHERE t.deleted_at IS NULL AND c.deleted_at IS NULL GROUP BY t.id");
        std::unordered_map<TagID, std::int64_t> counts;
        while (rows.step())
            counts.emplace(TagID(StoredUUID::read(rows, 0)), rows.int64(1));
        return counts;
    });
}

Task<void> OrganizationRepository::mergeTag(TagID source, TagID target)
{
    // Without this return, merging a tag into itself would go on to delete its links and tombstone
    // it.
    if (source == target)
        co_return;
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        std::optional<std::int64_t> sourceRowID = firstInt64(connection, liveTagRowID, source.uuid().bytes());
        std::optional<std::int64_t> targetRowID = firstInt64(connection, liveTagRowID, target.uuid().bytes());
        // Both tags must be live, and this is checked before the first write.
        if (!sourceRowID || !targetRowID)
            throw StorageError(StorageError::Case::notFound);
        // A clip that already carries the target keeps that link as it was.
        connection.execute(
            "INSERT OR IGNORE INTO clip_tag (clip_id, tag_id, modified_at) SELECT clip_id, ?, ? FROM clip_tag WHERE tag_id = ?",
            *targetRowID, now.milliseconds, *sourceRowID);
        // Only after the copy above, which reads these rows. If the source is on clips 1 and 2 and
        // the target on 2 and 3, the target ends on 1, 2 and 3, and the source on none.
        connection.execute("DELETE FROM clip_tag WHERE tag_id = ?", *sourceRowID);
        connection.execute("INSERT OR IGNORE INTO snippet_tag (snippet_id, tag_id) SELECT snippet_id, ? FROM snippet_tag WHERE tag_id = ?",
                           *targetRowID, *sourceRowID);
        connection.execute("DELETE FROM snippet_tag WHERE tag_id = ?", *sourceRowID);
        tombstoneTag(connection, *sourceRowID, now);
        // By now every clip that carried the source carries the target, so the target's links
        // reach all the clips that must lose the old name. Clips that had only the target are
        // rebuilt along with them.
        reindexTaggedClips(connection, *targetRowID);
        publishAfterCommit(connection, OrganizationChange(OrganizationChange::Case::tags));
    });
}

} // namespace tavlo
