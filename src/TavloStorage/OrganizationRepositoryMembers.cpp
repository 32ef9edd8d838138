// The clips on manual pinboards and their order, and the order of the pinned list.
//
// A pinboard orders its members by a real number per membership. A clip that is added or moved
// takes a number between its new neighbours, so no other row is written; only when the gap is used
// up are all members renumbered 1, 2, 3, ... in one go. The pinned list is simply renumbered 1 ... n
// on every move, writing only the rows whose number changes.
#include "TavloStorage/OrganizationRepository.h"

#include "TavloDomain/StorageError.h"
#include "TavloStorage/ClipRows.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/InsertionSortPositions.h"
#include "TavloStorage/StoredUUID.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <unordered_set>

namespace tavlo {

namespace {

// Calls `visit(chunk)` for consecutive runs of at most ClipRows::identifiersPerStatement clips, in order.
template <typename Visit> void forEachChunk(const std::vector<ClipID>& clips, Visit visit)
{
    // An empty list never reaches `visit`, so no statement is built with an empty IN list. The
    // last run is shorter when the clips do not divide evenly.
    for (std::size_t start = 0; start < clips.size(); start += ClipRows::identifiersPerStatement) {
        std::size_t count = std::min(ClipRows::identifiersPerStatement, clips.size() - start);
        visit(std::span<const ClipID>(clips).subspan(start, count));
    }
}

// The index clamped to 0 ... count (a missing index means count).
std::size_t clampedIndex(std::optional<std::int64_t> index, std::size_t count)
{
    // A missing index appends. With three members, -2 becomes 0 and 9 becomes 3. The clamp runs on
    // signed values, because a negative index cast to size_t first would turn into a huge number
    // and land at the end instead of the front.
    if (!index)
        return count;
    return static_cast<std::size_t>(std::clamp<std::int64_t>(*index, 0, static_cast<std::int64_t>(count)));
}

void writeMemberOrder(Connection& connection, std::int64_t boardRowID, std::int64_t clipRowID, double order, Timestamp now)
{
    connection.execute("UPDATE pinboard_clip SET sort_order = ?, modified_at = ? WHERE pinboard_id = ? AND clip_id = ?", order,
                       now.milliseconds, boardRowID, clipRowID);
}

// The orders of `count` clips placed at `index` among `members`, from the gap between the
// neighbours at that place; none when the gap has no room left.
std::optional<std::vector<double>> ordersBetweenNeighbours(const std::vector<OrganizationRepository::Member>& members, std::size_t index,
                                                           std::int64_t count)
{
    // `members` must be in ascending order, must not contain the clip being placed, and `index`
    // must not exceed its size. With orders 1, 2, 3 and index 1 the bounds are 1 and 2. At the
    // front there is no lower bound, at the end no upper one, and on an empty pinboard neither.
    std::optional<double> lower;
    std::optional<double> upper;
    if (index > 0)
        lower = members[index - 1].order;
    if (index < members.size())
        upper = members[index].order;
    return InsertionSortPositions::insertionOrders(count, lower, upper);
}

} // namespace

std::int64_t OrganizationRepository::manualBoardRowID(Connection& connection, const PinboardID& pinboard)
{
    // Only the presence of a rule is selected, so its JSON is never decoded here. A tombstoned
    // pinboard matches no row and is reported as notFound, like an unknown one.
    Statement board =
        connection.query("SELECT id, rule_json IS NOT NULL FROM pinboard WHERE uuid = ? AND deleted_at IS NULL", pinboard.uuid().bytes());
    if (!board.step())
        throw StorageError(StorageError::Case::notFound);
    if (board.int64(1) != 0)
        throw StorageError(StorageError::Case::smartPinboardIsReadOnly);
    return board.int64(0);
}

std::vector<OrganizationRepository::Member> OrganizationRepository::memberRows(Connection& connection, std::int64_t boardRowID)
{
    // `added_at` settles the order of members whose numbers are equal. The clip table is not
    // joined, so each membership row counts as a place, whatever the state of its clip. The
    // callers' indexes refer to places in this list.
    Statement rows =
        connection.query("SELECT clip_id, sort_order FROM pinboard_clip WHERE pinboard_id = ? ORDER BY sort_order, added_at", boardRowID);
    std::vector<Member> members;
    while (rows.step())
        members.push_back(Member{.clipRowID = rows.int64(0), .order = rows.real(1)});
    return members;
}

std::vector<std::int64_t> OrganizationRepository::liveClipRowIDs(Connection& connection, const std::vector<ClipID>& clips)
{
    // The query promises no row order, so the ids are gathered in a map first and the input is
    // walked again afterwards to restore the caller's order. A clip named twice therefore comes
    // out twice; addClips drops the repeat.
    std::unordered_map<UUID, std::int64_t> rowIDs;
    forEachChunk(clips, [&](std::span<const ClipID> chunk) {
        StatementArguments arguments;
        for (const ClipID& clip : chunk)
            arguments.push_back(StoredUUID::argument(clip.uuid()));
        Statement rows = connection.query(
            "SELECT uuid, id FROM clip WHERE deleted_at IS NULL\nAND uuid IN (" + ClipRows::placeholders(chunk.size()) + ")", arguments);
        while (rows.step())
            rowIDs.emplace(StoredUUID::read(rows, 0), rows.int64(1));
    });
    std::vector<std::int64_t> result;
    for (const ClipID& clip : clips) {
        auto found = rowIDs.find(clip.uuid());
        if (found != rowIDs.end())
            result.push_back(found->second);
    }
    return result;
}

// Rewrites the existing members only; the caller must still write the clips that take the returned
// orders, in the same transaction. With three members, index 1 and two inserted, the orders are 1
// ... 5: the members get 1, 4 and 5, and 2 and 3 are returned.
std::vector<double> OrganizationRepository::renumber(Connection& connection, std::int64_t boardRowID, const std::vector<Member>& members,
                                                     std::size_t index, std::int64_t inserted, Timestamp now)
{
    assert(index <= members.size());
    std::vector<double> orders = InsertionSortPositions::renumberedOrders(static_cast<std::int64_t>(members.size()) + inserted);
    for (std::size_t position = 0; position < members.size(); ++position) {
        // Members before `index` keep their place in the sequence, and those from `index` on are
        // shifted past the free slots.
        std::size_t slot = position < index ? position : position + static_cast<std::size_t>(inserted);
        writeMemberOrder(connection, boardRowID, members[position].clipRowID, orders[slot], now);
    }
    auto freeSlots = orders.begin() + static_cast<std::ptrdiff_t>(index);
    return std::vector<double>(freeSlots, freeSlots + inserted);
}

Task<void> OrganizationRepository::addClips(std::vector<ClipID> clips, PinboardID pinboard, std::optional<std::int64_t> position)
{
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        std::int64_t boardRowID = manualBoardRowID(connection, pinboard);
        std::vector<Member> members = memberRows(connection, boardRowID);
        // Starts with the current members and grows with each accepted clip, so one test rejects
        // both clips already on the pinboard, which keep their place, and repeats in the input.
        // Adding B, C, C to a pinboard holding A, B adds C once.
        std::unordered_set<std::int64_t> onBoard;
        for (const Member& member : members)
            onBoard.insert(member.clipRowID);
        std::vector<std::int64_t> added;
        for (std::int64_t clipRowID : liveClipRowIDs(connection, clips)) {
            if (onBoard.insert(clipRowID).second)
                added.push_back(clipRowID);
        }
        // Adding nothing new is a success that writes and announces nothing. A missing or smart
        // pinboard has already thrown by this point.
        if (added.empty())
            return;
        std::size_t index = clampedIndex(position, members.size());
        auto count = static_cast<std::int64_t>(added.size());
        // All the new orders come from the same gap in one call, so the clips stay together in the
        // order given. `index` counts places in the list as it was before the addition.
        std::optional<std::vector<double>> orders = ordersBetweenNeighbours(members, index, count);
        if (!orders)
            orders = renumber(connection, boardRowID, members, index, count, now);
        for (std::size_t offset = 0; offset < added.size(); ++offset) {
            connection.execute(
                "INSERT INTO pinboard_clip (pinboard_id, clip_id, sort_order, added_at, modified_at)\nVALUES (?, ?, ?, ?, ?)", boardRowID,
                added[offset], (*orders)[offset], now.milliseconds, now.milliseconds);
            // A clip the user keeps on a pinboard must not expire under it.
            connection.execute("UPDATE clip SET expires_at = NULL WHERE id = ?", added[offset]);
        }
        publishAfterCommit(connection, OrganizationChange::membership(pinboard));
    });
}

Task<void> OrganizationRepository::removeClips(std::vector<ClipID> clips, PinboardID pinboard)
{
    co_await db_->writer().write([&](Connection& connection) {
        std::int64_t boardRowID = manualBoardRowID(connection, pinboard);
        bool removed = false;
        forEachChunk(clips, [&](std::span<const ClipID> chunk) {
            // The pinboard's row id comes first because it fills the first placeholder, ahead of
            // the identifiers in the IN list. The inner select does not filter on `deleted_at`, so
            // the membership of a deleted clip can be removed as well.
            StatementArguments arguments{boardRowID};
            for (const ClipID& clip : chunk)
                arguments.push_back(StoredUUID::argument(clip.uuid()));
            connection.execute("DELETE FROM pinboard_clip WHERE pinboard_id = ? AND clip_id IN\n  (SELECT id FROM clip WHERE uuid IN ("
                                   + ClipRows::placeholders(chunk.size()) + "))",
                               arguments);
            // Carried across the runs: one run that deletes a row is enough to announce the
            // change, and a later run that deletes none does not undo that. Clips that are not
            // members are ignored.
            removed = removed || connection.changes() > 0;
        });
        if (removed)
            publishAfterCommit(connection, OrganizationChange::membership(pinboard));
    });
}

Task<void> OrganizationRepository::moveClip(ClipID clip, PinboardID pinboard, std::int64_t index)
{
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        std::int64_t boardRowID = manualBoardRowID(connection, pinboard);
        // The clip may be a tombstone here; what decides is whether it has a membership on this
        // pinboard, checked next.
        std::optional<std::int64_t> clipRowID = firstInt64(connection, "SELECT id FROM clip WHERE uuid = ?", clip.uuid().bytes());
        if (!clipRowID)
            throw StorageError(StorageError::Case::notFound);
        std::vector<Member> others = memberRows(connection, boardRowID);
        auto moved = std::find_if(others.begin(), others.end(), [&](const Member& member) { return member.clipRowID == *clipRowID; });
        if (moved == others.end())
            throw StorageError(StorageError::Case::notFound);
        // The clip is taken out before the index is applied, so `index` is its place in the
        // finished list. Moving A to 2 in A, B, C leaves B, C, and A goes after C. If it stayed
        // in, its own old order could be taken for a neighbour's.
        others.erase(moved);
        std::size_t target = clampedIndex(index, others.size());
        std::optional<std::vector<double>> order = ordersBetweenNeighbours(others, target, 1);
        // Renumbering covers the others and leaves one slot free; the moved clip keeps its old
        // number until the write below fills that slot.
        if (!order)
            order = renumber(connection, boardRowID, others, target, 1, now);
        writeMemberOrder(connection, boardRowID, *clipRowID, order->front(), now);
        publishAfterCommit(connection, OrganizationChange::membership(pinboard));
    });
}

Task<void> OrganizationRepository::movePinnedClip(ClipID clip, std::int64_t index)
{
    co_await db_->writer().write([&](Connection& connection) {
        // Clips that have no `pin_order` yet sort after the numbered ones, by descending
        // `recency_seq`. This is the sequence the move starts from, and afterwards every clip in
        // it has a number.
        std::vector<std::int64_t> pinned;
        // The index named, as in MembershipQuery::pinnedClips: else the whole clip table is read.
        Statement rows = connection.query("SELECT id FROM clip INDEXED BY clip_pinned WHERE is_pinned = 1 AND deleted_at IS NULL"
                                          " ORDER BY pin_order IS NULL, pin_order, recency_seq DESC");
        while (rows.step())
            pinned.push_back(rows.int64(0));
        std::optional<std::int64_t> clipRowID =
            firstInt64(connection, "SELECT id FROM clip WHERE uuid = ? AND is_pinned = 1", clip.uuid().bytes());
        // The lookup above does not exclude deleted clips, but the list holds live ones only, so a
        // deleted clip ends as notFound just like an unpinned or unknown one.
        auto moved = clipRowID ? std::find(pinned.begin(), pinned.end(), *clipRowID) : pinned.end();
        if (moved == pinned.end())
            throw StorageError(StorageError::Case::notFound);
        pinned.erase(moved);
        pinned.insert(pinned.begin() + static_cast<std::ptrdiff_t>(clampedIndex(index, pinned.size())), *clipRowID);
        // Moving the third of four clips numbered 1 ... 4 to the front writes three rows and
        // leaves the fourth alone. IS NOT treats NULL as a value, so clips without a number are
        // written too; with <> the comparison would yield NULL and skip them.
        for (std::size_t place = 0; place < pinned.size(); ++place) {
            auto order = static_cast<double>(place + 1);
            connection.execute("UPDATE clip SET pin_order = ? WHERE id = ? AND pin_order IS NOT ?", order, pinned[place], order);
        }
    });
}

} // namespace tavlo
