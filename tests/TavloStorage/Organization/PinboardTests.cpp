// Pinboards are saved trimmed, revived by a later save, deleted as blanked tombstones with their
// memberships and shortcuts, and every change is announced after it commits.
#include "OrganizationLibrary.h"

#include "TavloDomain/StorageError.h"
#include "TavloStorage/Core/CapturedLog.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::changesDuring;
using testing::ClipRow;
using testing::membershipOf;
using testing::storageErrorOf;

// Each test runs on its own fixture object, so pinboards saved in one test are not seen in
// another. A test acts through the repository, then checks the result three ways: what the
// repository lists, what plain SQL finds in the tables, and which changes were announced
// meanwhile.
class PinboardTest : public ::testing::Test {
protected:
    // Every call draws a new random id, so a test that means to save the same pinboard again must
    // reuse the object. Without a rule the pinboard is manual and can hold members.
    Pinboard pinboard(std::string name, double sortOrder = 1, std::optional<SmartRule> rule = std::nullopt)
    {
        return Pinboard{.id = PinboardID(UUID::random()),
                        .name = std::move(name),
                        .colorToken = std::nullopt,
                        .symbolName = std::nullopt,
                        .sortOrder = sortOrder,
                        .rule = std::move(rule),
                        .sort = PinboardSort::manual};
    }

    // A query that yields no integer counts as -1, so an expected count of 0 cannot be met by a
    // missing value.
    std::int64_t count(const std::string& sql) { return library.integer(sql).value_or(-1); }

    // Must stay above the repository: members are built in declaration order, and the repository
    // is constructed from the library's database, blobs and clock.
    testing::OrganizationLibrary library;
    OrganizationRepository repository{library.database, library.blobs, library.time};
};

TEST_F(PinboardTest, SaveStoresTheTrimmedNameAndRefusesABlankOne)
{
    Pinboard work = pinboard(" \n Work \t");
    EXPECT_EQ(changesDuring(repository, [&] { syncWait(repository.savePinboard(work)); }), std::vector<std::string>{"pinboards"});
    EXPECT_EQ(library.text("SELECT name FROM pinboard"), "Work");

    // The name mixes ASCII blanks with U+2028, the Unicode line separator, so trimming has to know
    // more than ASCII whitespace to find it empty.
    Pinboard blank = pinboard(" \n\u2028 ");
    // The error is caught inside the observed call, so the list still comes back and can be shown
    // to be empty: a refused save announces nothing.
    std::vector<std::string> changes = changesDuring(
        repository, [&] { EXPECT_EQ(storageErrorOf([&] { syncWait(repository.savePinboard(blank)); }), StorageError::Case::invalidName); });
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM pinboard"), 1);
}

TEST_F(PinboardTest, ASecondSaveKeepsTheCreationTimeAndRevivesADeletedPinboard)
{
    Pinboard work = pinboard("Work");
    syncWait(repository.savePinboard(work));
    // Taken before the clock moves. Creation, deletion and revival then lie five seconds apart, so
    // the stored times show which of the three moments each column holds.
    std::int64_t created = library.time.now().milliseconds;
    library.time.advance(Duration::seconds(5));
    syncWait(repository.deletePinboard(work.id));
    library.time.advance(Duration::seconds(5));

    work.name = "Work again";
    work.sort = PinboardSort::mostPasted;
    syncWait(repository.savePinboard(work));

    // Comparing the whole list shows that the revived row carries the new name and sort, and that
    // no second row was made for the same id.
    EXPECT_EQ(syncWait(repository.pinboards()), std::vector<Pinboard>{work});
    EXPECT_EQ(count("SELECT created_at FROM pinboard"), created);
    EXPECT_EQ(count("SELECT modified_at FROM pinboard"), library.time.now().milliseconds);
}

TEST_F(PinboardTest, BecomingSmartDropsTheStoredMembers)
{
    Pinboard board = pinboard("Images");
    syncWait(repository.savePinboard(board));
    std::vector<ClipID> clips{library.plantClip().id, library.plantClip().id, library.plantClip().id};
    syncWait(repository.addClips(clips, board.id, std::nullopt));

    // Giving a saved manual pinboard a rule is what turns it smart; the id stays the same, so this
    // save meets the three stored memberships.
    board.rule = SmartRule::kind(ContentKind::image);
    EXPECT_EQ(changesDuring(repository, [&] { syncWait(repository.savePinboard(board)); }),
              (std::vector<std::string>{"pinboards", membershipOf(board.id)}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM pinboard_clip"), 0);
    // The same save again has no members left to drop, so the membership change is not announced a
    // second time.
    EXPECT_EQ(changesDuring(repository, [&] { syncWait(repository.savePinboard(board)); }), std::vector<std::string>{"pinboards"});
    EXPECT_EQ(syncWait(repository.pinboards()).at(0).rule, SmartRule::kind(ContentKind::image));
}

TEST_F(PinboardTest, ListingOrdersBySortOrderThenCreationAndReadsStoredForms)
{
    Pinboard second = pinboard("Second", 2);
    Pinboard firstA = pinboard("First A", 1);
    Pinboard firstB = pinboard("First B", 1);
    // Saved with the highest sort order first, so listing in order of saving would fail. The two
    // pinboards that share order 1 must keep the order in which they were saved.
    for (const Pinboard& board : {second, firstA, firstB})
        syncWait(repository.savePinboard(board));
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM pinboard WHERE sort_mode IS NULL"), 3) << "manual is stored as NULL";

    // Written by SQL to put forms in the table that the saves above did not produce: an unknown
    // sort word and a JSON text that breaks off.
    library.write([](Connection& connection) {
        connection.execute("UPDATE pinboard SET sort_mode = 'byColour' WHERE name = 'Second'");
        connection.execute("UPDATE pinboard SET rule_json = '{\"kind\":' WHERE name = 'First B'");
    });
    // Has to exist before the listing, because the message is logged while the rows are read.
    testing::CapturedLog log;
    std::vector<Pinboard> listed = syncWait(repository.pinboards());

    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].name, "First A");
    EXPECT_EQ(listed[1].name, "First B");
    EXPECT_EQ(listed[1].rule, SmartRule::any({})) << "an unreadable rule leaves a smart pinboard that matches nothing";
    EXPECT_EQ(listed[2].name, "Second");
    EXPECT_EQ(listed[2].sort, PinboardSort::manual);
    // Exactly one message: the broken rule is reported, while the unknown sort word falls back to
    // manual without an entry here.
    EXPECT_EQ(log.messages("storage"), std::vector<std::string>{"Undecodable smart pinboard rule"});
}

TEST_F(PinboardTest, DeleteLeavesABlankTombstoneWithoutMembersOrShortcuts)
{
    Pinboard work = pinboard("Work");
    // Colour and symbol are set so that the later check can see them blanked; left empty, they
    // would prove nothing.
    work.colorToken = "blue";
    work.symbolName = "star";
    Pinboard other = pinboard("Other");
    syncWait(repository.savePinboard(work));
    syncWait(repository.savePinboard(other));
    // The same clip goes into both pinboards, so a delete that removed memberships by clip would
    // also empty the other one.
    ClipID clip = library.plantClip().id;
    syncWait(repository.addClips({clip}, work.id, std::nullopt));
    syncWait(repository.addClips({clip}, other.id, std::nullopt));
    ProfileRepository profiles(library.database, library.time);
    syncWait(profiles.saveHotkeyBindings(HotkeyAction::openPinboard(work.id),
                                         KeyCombo{.keyCode = 1, .modifiers = KeyCombo::Modifiers::command}));
    syncWait(profiles.saveHotkeyBindings(HotkeyAction::openPinboard(other.id),
                                         KeyCombo{.keyCode = 2, .modifiers = KeyCombo::Modifiers::command}));

    EXPECT_EQ(changesDuring(repository, [&] { syncWait(repository.deletePinboard(work.id)); }),
              (std::vector<std::string>{"pinboards", membershipOf(work.id)}));

    // In SQL, joining with NULL gives NULL, hence the coalesce calls. The name has none, so the
    // result "|-|-" also proves that the name is an empty text and not NULL.
    EXPECT_EQ(library.text("SELECT name || '|' || coalesce(color_token, '-') || '|' || coalesce(symbol_name, '-') FROM pinboard WHERE "
                           "deleted_at IS NOT NULL"),
              "|-|-");
    EXPECT_EQ(count("SELECT COUNT(*) FROM pinboard_clip"), 1) << "only the other pinboard's membership stays";
    EXPECT_EQ(syncWait(profiles.hotkeyBindings()).size(), 1u);
    // The shortcut's row stays as a tombstone too; the profile repository lists just the one that
    // is still live.
    EXPECT_EQ(count("SELECT COUNT(*) FROM hotkey_binding WHERE deleted_at IS NOT NULL"), 1);
    EXPECT_EQ(syncWait(repository.pinboards()), std::vector<Pinboard>{other});

    // Deleting a pinboard that is already deleted, or one that never existed, neither throws nor
    // announces a change.
    EXPECT_TRUE(changesDuring(repository, [&] { syncWait(repository.deletePinboard(work.id)); }).empty());
    EXPECT_TRUE(changesDuring(repository, [&] { syncWait(repository.deletePinboard(PinboardID(UUID::random()))); }).empty());
}

} // namespace
} // namespace tavlo
