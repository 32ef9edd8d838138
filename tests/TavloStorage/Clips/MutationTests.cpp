// The user's changes of a clip's attributes: title, note, pin, tags, expiry, lock, sensitivity.
#include "ClipTesting.h"

namespace tavlo::testing {
namespace {

// Applies attribute mutations to freshly ingested clips and compares three views of the result:
// the summary that apply returns, the columns of the clip row and the matches of the search index.
// The steps inside a test build on one another, so an expiry or pin set early is what a later
// mutation must keep or clear. Tag rows are put straight into the database, because SetTags links
// existing tags and does not create them. The library's clock moves when a test advances it, which
// lets timestamps be compared exactly.
class MutationTest : public ClipRepositoryTest {
protected:
    // A deleted tag still gets its row, with deleted_at set. That gives SetTags an ID that is
    // present in the table and yet must not be linked.
    TagID addTag(const std::string& name, bool deleted = false)
    {
        const UUID uuid = UUID::random();
        library.write([&](Connection& connection) {
            connection.execute("INSERT INTO tag (uuid, name, modified_at, deleted_at) VALUES (?, ?, 0, ?)", uuid.bytes(), name,
                               deleted ? std::optional<std::int64_t>(1) : std::nullopt);
        });
        return TagID(uuid);
    }
    std::vector<std::string> tagNames(const ClipID& clip)
    {
        return library.read([&](Connection& connection) {
            Statement rows = connection.query("SELECT t.name FROM clip_tag ct JOIN tag t ON t.id = ct.tag_id"
                                              " JOIN clip c ON c.id = ct.clip_id WHERE c.uuid = ? ORDER BY t.name",
                                              clip.uuid().bytes());
            std::vector<std::string> names;
            while (rows.step())
                names.push_back(rows.text(0));
            return names;
        });
    }
};

TEST_F(MutationTest, TitleAndNoteAreTrimmedAndANamedClipLosesItsExpiry)
{
    const Timestamp expiry(LibraryFixture::startTime.milliseconds + 60'000);
    struct Case {
        std::optional<std::string> title;
        std::optional<std::string> stored;
        bool expiryKept;
    };
    // The first case trims to a real title, so the expiry goes. Blank text trims to nothing and is
    // stored as null, like no title at all, and neither counts as naming the clip, so both keep
    // the expiry.
    for (const Case& testCase : {Case{"  Quarterly report \n", "Quarterly report", false}, Case{" \t\n", std::nullopt, true},
                                 Case{std::nullopt, std::nullopt, true}}) {
        SCOPED_TRACE(testCase.title.value_or("(none)"));
        // The text differs from case to case, so none of them lands on a clip that an earlier one
        // has already renamed.
        const ClipID clip = ingest(textCopy("clip " + testCase.title.value_or("none"))).summary.id;
        // Set before the rename, or there would be no expiry for it to clear or keep.
        apply(ClipMutation::SetExpiry{expiry}, clip);
        const ClipSummary renamed = apply(ClipMutation::Rename{testCase.title}, clip);
        EXPECT_EQ(renamed.title, testCase.stored);
        EXPECT_EQ(renamed.expiresAt, testCase.expiryKept ? std::optional(expiry) : std::nullopt);
    }

    const ClipID clip = ingest(textCopy("annotated")).summary.id;
    apply(ClipMutation::Rename{"Searchable Title"}, clip);
    apply(ClipMutation::Annotate{"  remember the budget  "}, clip);
    EXPECT_EQ(clipText(clip, "note"), "remember the budget");
    EXPECT_EQ(searchMatches("budget"), std::vector<ClipID>{clip});
    // Annotate carries just the note, so finding the title shows that rewriting the search row
    // kept the other columns.
    EXPECT_EQ(searchMatches("searchable"), std::vector<ClipID>{clip});
    apply(ClipMutation::Annotate{"\n\n"}, clip);
    EXPECT_EQ(clipText(clip, "note"), std::nullopt);
    EXPECT_TRUE(searchMatches("budget").empty());
}

TEST_F(MutationTest, PinningKeepsAnEarlierPinAndUnpinningForgetsIt)
{
    const ClipID first = ingest(textCopy("first")).summary.id;
    const ClipID second = ingest(textCopy("second")).summary.id;
    apply(ClipMutation::SetPinned{true}, first);
    EXPECT_EQ(clipInteger(first, "pin_order"), 1);
    apply(ClipMutation::SetPinned{true}, second);
    EXPECT_EQ(clipInteger(second, "pin_order"), 2);

    // With the clock a minute on, a second pin that stamped pinned_at anew would no longer equal
    // the start time.
    library.time.advance(Duration::minutes(1));
    // Gives the pinned clip an expiry again, so that the repeated pin has one to clear although it
    // leaves the pin's place and time alone.
    apply(ClipMutation::SetExpiry{library.time.now()}, first);
    const ClipSummary again = apply(ClipMutation::SetPinned{true}, first);
    EXPECT_TRUE(again.isPinned);
    EXPECT_FALSE(again.expiresAt);
    EXPECT_EQ(clipInteger(first, "pin_order"), 1);
    EXPECT_EQ(clipInteger(first, "pinned_at"), LibraryFixture::startTime.milliseconds);

    apply(ClipMutation::SetPinned{false}, first);
    EXPECT_EQ(clipInteger(first, "pin_order"), std::nullopt);
    EXPECT_EQ(clipInteger(first, "pinned_at"), std::nullopt);
    apply(ClipMutation::SetPinned{true}, first);
    // The second clip still holds place 2, so the next one is 3; the freed place 1 is not handed
    // out again.
    EXPECT_EQ(clipInteger(first, "pin_order"), 3) << "pinned again, it goes to the end";
}

TEST_F(MutationTest, TagsBecomeExactlyTheLiveOnesGiven)
{
    const TagID work = addTag("Work"), urgent = addTag("urgent"), gone = addTag("Gone", true);
    const ClipID clip = ingest(textCopy("tagged")).summary.id;

    // Of the 1,203 IDs, 1,200 belong to no tag and one to a deleted tag; they are passed over
    // without an error. The usable tags stand near the end, so a list cut short would lose them.
    std::vector<TagID> many;
    for (int index = 0; index < 1'200; ++index)
        many.emplace_back(UUID::random());
    many.push_back(urgent);
    many.push_back(work);
    many.push_back(gone);
    apply(ClipMutation::SetTags{many}, clip);
    // "urgent" sorts before "Work" because the name column compares without regard to case; in
    // byte order the capital would come first.
    EXPECT_EQ(tagNames(clip), (std::vector<std::string>{"urgent", "Work"}));
    // The FTS5 column filter limits the match to the column named extra, so the hit comes from the
    // tag and not from the clip's text.
    EXPECT_EQ(searchMatches("extra : urgent"), std::vector<ClipID>{clip});

    apply(ClipMutation::SetTags{{work}}, clip);
    EXPECT_EQ(tagNames(clip), std::vector<std::string>{"Work"});
    EXPECT_TRUE(searchMatches("urgent").empty());
    apply(ClipMutation::SetTags{{}}, clip);
    EXPECT_TRUE(tagNames(clip).empty());
}

TEST_F(MutationTest, LockingAndExpiry)
{
    const ClipID clip = ingest(textCopy("locked")).summary.id;
    const Timestamp expiry(LibraryFixture::startTime.milliseconds + 1'000);
    EXPECT_EQ(apply(ClipMutation::SetExpiry{expiry}, clip).expiresAt, expiry);
    const ClipSummary locked = apply(ClipMutation::SetLocked{true}, clip);
    EXPECT_TRUE(locked.isLocked);
    EXPECT_FALSE(locked.expiresAt);
    EXPECT_EQ(apply(ClipMutation::SetExpiry{expiry}, clip).expiresAt, expiry) << "an explicit expiry is set on any clip";
    const ClipSummary unlocked = apply(ClipMutation::SetLocked{false}, clip);
    EXPECT_FALSE(unlocked.isLocked);
    // Locking cleared the earlier expiry, but this one was set while the clip was locked, and
    // unlocking leaves it in place.
    EXPECT_EQ(unlocked.expiresAt, expiry);
    EXPECT_FALSE(apply(ClipMutation::SetExpiry{std::nullopt}, clip).expiresAt);
}

TEST_F(MutationTest, UserSensitivityDecidesWhatTheSearchRowHolds)
{
    ClipRepository plain = unsealedRepository();
    const ClipID clip = syncWait(plain.ingest(textCopy("account number 12345"))).summary.id;
    const auto grade = [&](Sensitivity sensitivity) {
        return syncWait(plain.apply(ClipMutation{ClipMutation::SetSensitivity{sensitivity}}, clip));
    };

    // The user's choice of concealed is stored as sensitive, which keeps a search row with the
    // application in it.
    EXPECT_EQ(grade(Sensitivity::concealed).sensitivity, Sensitivity::sensitive);
    EXPECT_EQ(clipInteger(clip, "sensitivity_by_user"), 1);
    EXPECT_TRUE(searchMatches("12345").empty());
    EXPECT_EQ(searchMatches("editor"), std::vector<ClipID>{clip}) << "a sensitive clip keeps its application";

    EXPECT_EQ(grade(Sensitivity::none).sensitivity, Sensitivity::none);
    EXPECT_EQ(clipInteger(clip, "sensitivity_by_user"), 0);
    // The mutation brings no text along, so the row must have been filled again from the stored
    // representation.
    EXPECT_EQ(searchMatches("12345"), std::vector<ClipID>{clip});
}

TEST_F(MutationTest, EveryMutationPublishesTheNewSummaryAndDeletedClipsRefuse)
{
    const ClipID clip = ingest(textCopy("published")).summary.id;
    // Takes the change published by the ingest out of the way, so that the count below covers the
    // mutation alone.
    publishedChanges();
    library.time.advance(Duration::seconds(3));
    // There is no edit to revert here, yet the call still stamps modified_at and publishes one
    // update.
    const ClipSummary unchanged = apply(ClipMutation::RevertEdit{}, clip);
    EXPECT_EQ(clipInteger(clip, "modified_at"), library.time.now().milliseconds);
    const std::vector<ClipChange> changes = publishedChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(std::get<ClipChange::Updated>(changes[0].change).summary, unchanged);

    syncWait(repository->delete_({clip}));
    EXPECT_EQ(storageErrorOf([&] { apply(ClipMutation::SetPinned{true}, clip); }), StorageError::Case::clipNotFound);
    EXPECT_EQ(storageErrorOf([&] { apply(ClipMutation::ReplaceText{"new"}, clip); }), StorageError::Case::clipNotFound);
}

} // namespace
} // namespace tavlo::testing
