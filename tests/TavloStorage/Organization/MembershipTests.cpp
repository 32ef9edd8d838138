// Clips go onto manual pinboards between their new neighbours, renumbering the pinboard only when
// the gap is used up; moves are clamped to the list; smart pinboards refuse every change; the
// pinned list is renumbered 1 ... n.
#include "OrganizationLibrary.h"

#include "TavloStorage/OrganizationRepository.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavlo {
namespace {

using testing::changesDuring;
using testing::ClipRow;
using testing::membershipOf;
using testing::PlantedClip;
using testing::storageErrorOf;

// Checks how OrganizationRepository places, moves and removes clips on a pinboard and in the
// pinned list. Every test starts with one saved manual pinboard; helpers plant clips, add them,
// force their sort orders and read the rows back by SQL. Orders are real numbers, so the expected
// pairs of row ID and order reveal whether a change fitted into a gap or renumbered the whole
// pinboard. Some tests also collect the published notices, to tell a change that is announced from
// one that is not.
class MembershipTest : public ::testing::Test {
protected:
    void SetUp() override { syncWait(repository.savePinboard(board)); }

    // The pinboard's clips in member order, with their orders.
    std::vector<std::pair<std::int64_t, double>> members()
    {
        return library.read([&](Connection& connection) {
            // Equal sort orders fall back to the time of adding, which the test with two clips at
            // order 5 depends on.
            Statement rows =
                connection.query("SELECT pc.clip_id, pc.sort_order FROM pinboard_clip pc JOIN pinboard p ON p.id = pc.pinboard_id "
                                 "WHERE p.uuid = ? ORDER BY pc.sort_order, pc.added_at",
                                 board.id.uuid().bytes());
            std::vector<std::pair<std::int64_t, double>> result;
            while (rows.step())
                result.emplace_back(rows.int64(0), rows.real(1));
            return result;
        });
    }

    std::vector<PlantedClip> plant(int count)
    {
        std::vector<PlantedClip> clips;
        for (int index = 0; index < count; ++index)
            clips.push_back(library.plantClip());
        return clips;
    }

    // Without a position the clips go to the end, in the order given. A position is an index into
    // the list as it stands before the insertion.
    void add(const std::vector<PlantedClip>& clips, std::optional<std::int64_t> position = std::nullopt)
    {
        std::vector<ClipID> ids;
        for (const PlantedClip& clip : clips)
            ids.push_back(clip.id);
        syncWait(repository.addClips(ids, board.id, position));
    }

    // Pairs clips and orders by index, so orders needs at least as many entries as clips. Writing
    // the column directly sets up tight or equal orders that would otherwise take many insertions
    // to reach.
    void setOrders(const std::vector<PlantedClip>& clips, std::vector<double> orders)
    {
        library.write([&](Connection& connection) {
            for (std::size_t index = 0; index < clips.size(); ++index)
                connection.execute("UPDATE pinboard_clip SET sort_order = ? WHERE clip_id = ?", orders[index], clips[index].rowID);
        });
    }

    testing::OrganizationLibrary library;
    OrganizationRepository repository{library.database, library.blobs, library.time};
    Pinboard board{.id = PinboardID(UUID::random()),
                   .name = "Board",
                   .colorToken = std::nullopt,
                   .symbolName = std::nullopt,
                   .sortOrder = 1,
                   .rule = std::nullopt,
                   .sort = PinboardSort::manual};
};

TEST_F(MembershipTest, AddedClipsTakeOrdersBetweenTheirNeighbours)
{
    std::vector<PlantedClip> clips = plant(5);
    add({clips[0], clips[1]});
    EXPECT_EQ(members(), (std::vector<std::pair<std::int64_t, double>>{{clips[0].rowID, 1}, {clips[1].rowID, 2}}));

    // Position 0 takes the first order minus one, 1 - 1 = 0. Position 7 is past the end of three
    // clips and becomes the last order plus one, 2 + 1 = 3. Position 2 then falls between orders 1
    // and 2 and gets their midpoint, 1.5.
    add({clips[2]}, 0);
    add({clips[3]}, 7);
    add({clips[4]}, 2);
    EXPECT_EQ(members(),
              (std::vector<std::pair<std::int64_t, double>>{
                  {clips[2].rowID, 0}, {clips[0].rowID, 1}, {clips[4].rowID, 1.5}, {clips[1].rowID, 2}, {clips[3].rowID, 3}}));
}

TEST_F(MembershipTest, AddingIntoAGapWithoutRoomRenumbersThePinboard)
{
    std::vector<PlantedClip> clips = plant(3);
    add({clips[0]});
    library.time.advance(Duration::seconds(1)); // equal orders list by the time they were added
    add({clips[1]});
    // No number lies strictly between 5 and 5, so the insertion at position 1 has to renumber all
    // three clips. The tie must be resolved by adding time first, or the two old clips could swap
    // places.
    setOrders({clips[0], clips[1]}, {5, 5});
    add({clips[2]}, 1);
    EXPECT_EQ(members(), (std::vector<std::pair<std::int64_t, double>>{{clips[0].rowID, 1}, {clips[2].rowID, 2}, {clips[1].rowID, 3}}));
}

TEST_F(MembershipTest, AddingTakesOnlyNewLiveClipsOnceAndStopsTheirExpiry)
{
    PlantedClip member = library.plantClip();
    PlantedClip expiring = library.plantClip(ClipRow{.expiresAt = 1});
    PlantedClip deleted = library.plantClip(ClipRow{.deleted = true});
    add({member});

    // A deleted clip is passed over without an error, and so is one that is already a member.
    EXPECT_TRUE(changesDuring(repository, [&] { add({member, deleted}); }).empty()) << "nothing new, nothing announced";
    // The expiring clip is named twice but gets one row, at 1 - 1 = 0, and the member keeps its
    // order 1. The whole call publishes a single notice.
    EXPECT_EQ(changesDuring(repository, [&] { add({expiring, member, expiring}, 0); }), std::vector<std::string>{membershipOf(board.id)});

    EXPECT_EQ(members(), (std::vector<std::pair<std::int64_t, double>>{{expiring.rowID, 0}, {member.rowID, 1}}));
    EXPECT_EQ(library.integer("SELECT expires_at FROM clip WHERE id = ?", expiring.rowID), std::nullopt);
}

TEST_F(MembershipTest, LongListsOfClipsGoInWhole)
{
    // SQLite limits how many parameters one statement can bind, so code that splits a long list
    // into batches must carry on through the last, shorter one, both when adding and when
    // removing.
    std::vector<PlantedClip> clips = plant(1200);
    add(clips);
    EXPECT_EQ(members().size(), 1200u);

    std::vector<ClipID> ids;
    for (const PlantedClip& clip : clips)
        ids.push_back(clip.id);
    syncWait(repository.removeClips(ids, board.id));
    EXPECT_TRUE(members().empty());
}

TEST_F(MembershipTest, MovesAreClampedToTheList)
{
    std::vector<PlantedClip> clips = plant(3);
    add({clips[0]});
    // With no other clip on the pinboard, the moved one gets order 1. The notice is published even
    // though the list ends up the same.
    EXPECT_EQ(changesDuring(repository, [&] { syncWait(repository.moveClip(clips[0].id, board.id, 0)); }),
              std::vector<std::string>{membershipOf(board.id)});
    EXPECT_EQ(members(), (std::vector<std::pair<std::int64_t, double>>{{clips[0].rowID, 1}}));

    add({clips[1], clips[2]});
    // The orders start as 1, 2, 3. Position 99 is clamped to the end, giving 3 + 1 = 4; position
    // -4 is clamped to the front, where the first remaining order is 2, giving 2 - 1 = 1.
    syncWait(repository.moveClip(clips[0].id, board.id, 99));
    syncWait(repository.moveClip(clips[2].id, board.id, -4));
    EXPECT_EQ(members(), (std::vector<std::pair<std::int64_t, double>>{{clips[2].rowID, 1}, {clips[1].rowID, 2}, {clips[0].rowID, 4}}));

    // These are adjacent doubles, so their midpoint would round to one of them and the gap has no
    // room. The target position is counted without the moved clip: index 1 lies between the other
    // two, and the pinboard is renumbered 1, 2, 3.
    setOrders({clips[2], clips[1], clips[0]}, {7, std::nextafter(7.0, 8.0), 8});
    syncWait(repository.moveClip(clips[0].id, board.id, 1));
    EXPECT_EQ(members(), (std::vector<std::pair<std::int64_t, double>>{{clips[2].rowID, 1}, {clips[0].rowID, 2}, {clips[1].rowID, 3}}));

    // A clip that exists but is not on the pinboard gets the same error as an unknown one.
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository.moveClip(library.plantClip().id, board.id, 0)); }), StorageError::Case::notFound);
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository.moveClip(ClipID(UUID::random()), board.id, 0)); }), StorageError::Case::notFound);
}

TEST_F(MembershipTest, RemovingAnnouncesOnlyWhatWentAway)
{
    std::vector<PlantedClip> clips = plant(2);
    add({clips[0]});
    // Removing a clip that is not a member is neither an error nor a change. In the mixed list
    // below, the one real removal is enough for a notice.
    EXPECT_TRUE(changesDuring(repository, [&] { syncWait(repository.removeClips({clips[1].id}, board.id)); }).empty());
    EXPECT_EQ(changesDuring(repository,
                            [&] {
                                syncWait(repository.removeClips({clips[0].id, clips[1].id}, board.id));
                            }),
              std::vector<std::string>{membershipOf(board.id)});
    EXPECT_TRUE(members().empty());
}

TEST_F(MembershipTest, SmartAndMissingPinboardsRefuseEveryChange)
{
    PlantedClip clip = library.plantClip();
    Pinboard smart = board;
    smart.id = PinboardID(UUID::random());
    // The rule is what makes this pinboard smart; the copied manual sort does not matter for the
    // refusal.
    smart.rule = SmartRule::pinned();
    syncWait(repository.savePinboard(smart));
    Pinboard deleted = board;
    deleted.id = PinboardID(UUID::random());
    syncWait(repository.savePinboard(deleted));
    syncWait(repository.deletePinboard(deleted.id));

    const std::pair<PinboardID, StorageError::Case> cases[] = {
        {smart.id, StorageError::Case::smartPinboardIsReadOnly},
        {deleted.id, StorageError::Case::notFound},
        {PinboardID(UUID::random()), StorageError::Case::notFound},
    };
    for (const auto& [pinboard, expected] : cases) {
        SCOPED_TRACE(pinboard.uuid().uuidString());
        EXPECT_EQ(storageErrorOf([&] { syncWait(repository.addClips({clip.id}, pinboard, std::nullopt)); }), expected);
        // Even an empty list is refused, so the pinboard has to be checked before any early return
        // for having nothing to do.
        EXPECT_EQ(storageErrorOf([&] { syncWait(repository.removeClips({}, pinboard)); }), expected);
        // The clip is on none of these pinboards. The smart one must still report
        // smartPinboardIsReadOnly instead of notFound, so its kind is checked before the
        // membership.
        EXPECT_EQ(storageErrorOf([&] { syncWait(repository.moveClip(clip.id, pinboard, 0)); }), expected);
    }
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM pinboard_clip"), 0);
}

TEST_F(MembershipTest, MovingAPinnedClipRenumbersThePinnedList)
{
    PlantedClip first = library.plantClip(ClipRow{.pinned = true, .pinOrder = 1});
    PlantedClip unplaced = library.plantClip(ClipRow{.pinned = true});
    PlantedClip second = library.plantClip(ClipRow{.pinned = true, .pinOrder = 2});
    PlantedClip unpinned = library.plantClip();
    // Sits at pin order 0, ahead of the others. If deleted clips were counted, the expected
    // numbers below would shift.
    PlantedClip deleted = library.plantClip(ClipRow{.deleted = true, .pinned = true, .pinOrder = 0});

    // The clip without a pin order moves to the front and gets 1, pushing the others from 1 and 2
    // to 2 and 3. The query sorts by row ID, hence 2, 1, 3. Pinned order is not pinboard
    // membership, and no organization notice is published for it.
    EXPECT_TRUE(changesDuring(repository, [&] { syncWait(repository.movePinnedClip(unplaced.id, 0)); }).empty());
    EXPECT_EQ(library.reals("SELECT pin_order FROM clip WHERE id IN (?, ?, ?) ORDER BY id", first.rowID, unplaced.rowID, second.rowID),
              (std::vector<double>{2, 1, 3}));

    EXPECT_EQ(storageErrorOf([&] { syncWait(repository.movePinnedClip(unpinned.id, 0)); }), StorageError::Case::notFound);
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository.movePinnedClip(deleted.id, 0)); }), StorageError::Case::notFound);
}

} // namespace
} // namespace tavlo
