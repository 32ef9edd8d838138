// Snippets come in the user's order, keep keywords unique ignoring case, travel with their manual
// pinboards and live tags, and are deleted as tombstones that a save revives.
#include "OrganizationLibrary.h"

#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/SnippetRepository.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::storageErrorOf;

// Builds a snippet without saving it, under a new random id. It has no sort order, so a test must
// set one to place it among the ordered snippets.
Snippet snippet(std::string title, std::optional<std::string> abbreviation = std::nullopt)
{
    return Snippet{.id = SnippetID(UUID::random()),
                   .title = std::move(title),
                   .body = "Body",
                   .abbreviation = std::move(abbreviation),
                   .folder = std::nullopt,
                   .useCount = 0,
                   .modifiedAt = Timestamp(0),
                   .richText = std::nullopt,
                   .pinboards = {},
                   .tags = {},
                   .sortOrder = std::nullopt};
}

// Saves snippets through the repository and checks the listing, the stored columns and the errors.
// The clock moves only where a test advances it, so times can be compared exactly.
class SnippetTest : public ::testing::Test {
protected:
    // Keeps the order of the listing, which is what the ordering tests compare.
    std::vector<std::string> titles()
    {
        std::vector<std::string> result;
        for (const Snippet& listed : syncWait(repository.snippets()))
            result.push_back(listed.title);
        return result;
    }

    // An empty result means that the save went through, so the same helper serves for refused and
    // for accepted saves.
    std::optional<StorageError::Case> saveError(const Snippet& saved)
    {
        return storageErrorOf([&] { syncWait(repository.saveSnippet(saved)); });
    }

    testing::OrganizationLibrary library;
    SnippetRepository repository{library.database, library.time};
};

TEST_F(SnippetTest, ListsOrderedSnippetsFirstThenByFolderAndTitle)
{
    Snippet second = snippet("Second");
    second.sortOrder = 2;
    Snippet first = snippet("First");
    first.sortOrder = 1;
    Snippet foldered = snippet("Filed");
    foldered.folder = "Work";
    // Saved out of order. Ordered snippets lead, then those without a folder, then the filed one,
    // although "Filed" sorts before "Note". Numbers in titles compare by value, so 2 comes before
    // 10, unlike in a plain text comparison.
    for (const Snippet& saved : {snippet("Note 10"), second, foldered, snippet("Note 2"), first})
        syncWait(repository.saveSnippet(saved));
    EXPECT_EQ(titles(), (std::vector<std::string>{"First", "Second", "Note 2", "Note 10", "Filed"}));
}

TEST_F(SnippetTest, TitlesAndKeywordsAreTrimmedAndKeywordsUniqueIgnoringCase)
{
    EXPECT_EQ(saveError(snippet("  \n")), StorageError::Case::invalidName);

    Snippet signature = snippet(" Signature ", "  sig ");
    // A blank folder is stored as NULL, and the negative use count below as 0.
    signature.folder = " ";
    signature.useCount = -4;
    syncWait(repository.saveSnippet(signature));
    EXPECT_EQ(
        library.text("SELECT title || '|' || abbreviation || '|' || coalesce(folder, '-') || '|' || use_count || '|' || body FROM snippet"),
        "Signature|sig|-|0|Body");

    // Collides with "sig", which was stored trimmed, because letter case does not count.
    EXPECT_EQ(saveError(snippet("Other", "SIG")), StorageError::Case::abbreviationTaken);
    signature.abbreviation = "Sig";
    EXPECT_EQ(saveError(signature), std::nullopt) << "its own keyword in other letter case";

    // Blank and empty keywords are both stored as NULL, so any number of snippets can go without a
    // keyword and not collide.
    EXPECT_EQ(saveError(snippet("Blank", "   ")), std::nullopt);
    EXPECT_EQ(saveError(snippet("Blank too", "")), std::nullopt);
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM snippet WHERE abbreviation IS NULL"), 2);
}

TEST_F(SnippetTest, ASaveKeepsALiveSnippetsPlaceAndARevivalKeepsItsUses)
{
    Snippet kept = snippet("Kept");
    kept.sortOrder = 1;
    syncWait(repository.saveSnippet(kept));
    syncWait(repository.recordSnippetUse(kept.id));
    // Changed together with the body while the snippet is live. The save takes the new body but
    // leaves the order at 1, because a live snippet's place changes through setSnippetOrder.
    kept.sortOrder = 9;
    kept.body = "New body";
    syncWait(repository.saveSnippet(kept));
    EXPECT_EQ(syncWait(repository.snippets()).at(0).sortOrder, 1.0);

    library.time.advance(Duration::seconds(1));
    syncWait(repository.deleteSnippet(kept.id));
    // A second delete of the same snippet is accepted and does not throw.
    syncWait(repository.deleteSnippet(kept.id));
    EXPECT_TRUE(syncWait(repository.snippets()).empty());
    // Title and body are empty texts and not NULL, since a NULL would make the whole joined value
    // NULL; the sort order is cleared to NULL, shown as "-".
    EXPECT_EQ(library.text("SELECT title || body || coalesce(sort_order, '-') FROM snippet"), "-");
    // A tombstone counts as absent, so a use cannot be recorded on it.
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository.recordSnippetUse(kept.id)); }), StorageError::Case::notFound);

    // Revival has no live place to keep, so this time the order 9 from the object is taken. The
    // use count comes from the tombstone: the object says 0, yet 1 is read back.
    syncWait(repository.saveSnippet(kept));
    std::vector<Snippet> revived = syncWait(repository.snippets());
    ASSERT_EQ(revived.size(), 1u);
    EXPECT_EQ(revived[0].sortOrder, 9.0);
    EXPECT_EQ(revived[0].useCount, 1);
    EXPECT_EQ(revived[0].body, "New body");
    // The time comes from the clock, not from the object, which still carries Timestamp(0).
    EXPECT_EQ(revived[0].modifiedAt, library.time.now());
}

TEST_F(SnippetTest, MovingRenumbersTheWholeOrderWritingOnlyWhatChanges)
{
    Snippet a = snippet("A");
    Snippet b = snippet("B");
    Snippet c = snippet("C");
    for (const Snippet& saved : {a, b, c})
        syncWait(repository.saveSnippet(saved));

    // Positions count from 0 but stored orders from 1. Moving C to the front gives C 1, A 2 and B
    // 3, which reads 2, 3, 1 by title.
    syncWait(repository.setSnippetOrder(c.id, 0));
    EXPECT_EQ(library.reals("SELECT sort_order FROM snippet ORDER BY title"), (std::vector<double>{2, 3, 1}));
    // SQLite's total_changes() adds up the rows inserted, updated and deleted on one connection
    // since it was opened. It is therefore read through the library's write access, where the
    // SELECT itself adds nothing.
    auto writtenRows = [&] {
        return library.write([](Connection& connection) {
            Statement total = connection.query("SELECT total_changes()");
            total.step();
            return total.int64(0);
        });
    };
    std::int64_t written = writtenRows();
    syncWait(repository.setSnippetOrder(c.id, 0));
    EXPECT_EQ(writtenRows(), written) << "the same move again writes no row";

    // A position past the end means the end, and a negative one further down means the front, so
    // neither is refused.
    syncWait(repository.setSnippetOrder(c.id, 99));
    EXPECT_EQ(titles(), (std::vector<std::string>{"A", "B", "C"}));
    syncWait(repository.setSnippetOrder(b.id, -2));
    EXPECT_EQ(titles(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(storageErrorOf([&] { syncWait(repository.setSnippetOrder(SnippetID(UUID::random()), 0)); }), StorageError::Case::notFound);
}

TEST_F(SnippetTest, LinksReachOnlyLiveManualPinboardsAndLiveTags)
{
    OrganizationRepository organization(library.database, library.blobs, library.time);
    // Saves a pinboard through the other repository, on the same database, and hands back its id
    // for linking.
    auto board = [&](std::string name, std::optional<SmartRule> rule) {
        Pinboard made{.id = PinboardID(UUID::random()),
                      .name = std::move(name),
                      .colorToken = std::nullopt,
                      .symbolName = std::nullopt,
                      .sortOrder = 0,
                      .rule = std::move(rule),
                      .sort = PinboardSort::manual};
        syncWait(organization.savePinboard(made));
        return made.id;
    };
    PinboardID manual = board("Manual", std::nullopt);
    // Starts without a rule, so it is still manual when the snippet is linked to it; a pinboard
    // that was smart from the start would not show what becomes of an existing link.
    PinboardID smart = board("Smart", std::nullopt);
    Tag tag{.id = TagID(UUID::random()), .name = "Tag", .colorToken = std::nullopt};
    syncWait(organization.saveTag(tag));

    Snippet linked = snippet("Linked");
    // Names one pinboard twice and one that does not exist; the save must accept both without an
    // error or a repeated link.
    linked.pinboards = {manual, smart, manual, PinboardID(UUID::random())};
    linked.tags = {tag.id};
    syncWait(repository.saveSnippet(linked));
    // Saving the same id with a rule turns the pinboard smart after the link was stored.
    syncWait(organization.savePinboard(Pinboard{.id = smart,
                                                .name = "Smart",
                                                .colorToken = std::nullopt,
                                                .symbolName = std::nullopt,
                                                .sortOrder = 0,
                                                .rule = SmartRule::pinned(),
                                                .sort = PinboardSort::manual}));

    Snippet listed = syncWait(repository.snippets()).at(0);
    EXPECT_EQ(listed.pinboards, std::vector<PinboardID>{manual}) << "a smart pinboard's link is never listed";
    EXPECT_EQ(listed.tags, std::vector<TagID>{tag.id});

    // The empty list removes the links a caller can see. The link to the smart pinboard was left
    // out of the listing, so a caller could not have passed it back, and its row stays.
    linked.pinboards = {};
    syncWait(repository.saveSnippet(linked));
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM snippet_pinboard"), 1) << "the link to the smart pinboard survives a save";
    // Deleting the snippet clears all its links, the hidden one to the smart pinboard included,
    // and its tags.
    syncWait(repository.deleteSnippet(linked.id));
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM snippet_pinboard"), 0);
    EXPECT_EQ(library.integer("SELECT COUNT(*) FROM snippet_tag"), 0);
}

} // namespace
} // namespace tavlo
