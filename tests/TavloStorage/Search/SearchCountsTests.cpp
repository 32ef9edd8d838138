// Counts of live clips: per kind and application for the filter menus (the history's cached until
// the library changes), and the clips of a pinboard or a rule.
#include "SearchLibrary.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::PlantedClip;

// Plants rows in a fresh library, asks the search repository for its counts and compares them with
// totals worked out by hand. The tests of the history's counts also write raw SQL past the
// repository, which shows when cached totals are reused and whether a later reading agrees with
// the rows themselves. What moves the cache on is the meta table: planting a clip raises the
// high-water mark there, while raw SQL must move the epoch itself. The order of statements within
// a test therefore matters, since a count taken earlier decides what a later one may return.
const AppIdentity alpha{"org.example.Alpha", "Same name"};
// Shares its display name with alpha, so a tie between them can be settled by bundle identifier
// alone. Zulu has the last identifier but the first display name, which exposes a sort on the
// wrong column.
const AppIdentity beta{"org.example.Beta", "Same name"};
const AppIdentity zulu{"org.example.Zulu", "Another"};

class SearchCountsTest : public ::testing::Test {
protected:
    FilterCounts counts(SearchScope scope) { return syncWait(library.repository.filterCounts(std::move(scope))); }
    FilterCounts historyCounts() { return counts(SearchScope(SearchScope::Case::history)); }

    // Runs the text as it stands, with no bound arguments, so values have to be written into the
    // SQL.
    void execute(const std::string& sql)
    {
        library.write([&](Connection& connection) { connection.execute(sql); });
    }

    testing::SearchLibrary library;
};

TEST_F(SearchCountsTest, KindsAndApplicationsOfEachScope)
{
    // Beta is planted before alpha; an answer in order of insertion would put beta first and fail.
    const PlantedClip first = library.plant({.kind = "image", .app = beta, .pinned = true});
    const PlantedClip second = library.plant({.kind = "image", .app = alpha});
    const PlantedClip third = library.plant({.kind = "text", .app = zulu, .pinned = true});
    library.plant({.kind = "text", .app = zulu});
    // No ContentKind has this name, so the clip counts as other. Without an application it adds to
    // the kinds alone: five clips by kind, four by application.
    library.plant({.kind = "hologram", .pinned = true});
    // If deleted rows were counted, text would rise to 3 and alpha to 2 in the history.
    library.plant({.kind = "text", .app = alpha, .pinned = true, .deleted = true});

    const FilterCounts history{
        .kinds = {{ContentKind::image, 2}, {ContentKind::text, 2}, {ContentKind::other, 1}},
        .apps = {{zulu, 2}, {alpha, 1}, {beta, 1}},
    };
    EXPECT_EQ(historyCounts(), history) << "equal counts by display name, then bundle identifier; no application, no entry";

    const FilterCounts pinnedCounts{
        .kinds = {{ContentKind::image, 1}, {ContentKind::text, 1}, {ContentKind::other, 1}},
        .apps = {{zulu, 1}, {beta, 1}},
    };
    EXPECT_EQ(counts(SearchScope(SearchScope::Case::pinned)), pinnedCounts);

    const PinboardID manual = library.pinboard();
    // The hologram clip is left off, so the expected kinds have no entry for other, not an entry
    // of zero.
    library.addToPinboard(manual, {first, second, third});
    const FilterCounts manualCounts{
        .kinds = {{ContentKind::image, 2}, {ContentKind::text, 1}},
        .apps = {{zulu, 1}, {alpha, 1}, {beta, 1}},
    };
    EXPECT_EQ(counts(SearchScope::pinboard(manual)), manualCounts);

    // No member rows exist here: the rule itself finds both of zulu's live clips, including the
    // one that was never put on the manual pinboard.
    const PinboardID smart = library.pinboard(SmartRule::app(zulu.bundleID));
    EXPECT_EQ(counts(SearchScope::pinboard(smart)), (FilterCounts{.kinds = {{ContentKind::text, 2}}, .apps = {{zulu, 2}}}));

    // The three member rows stay in place, so the empty result must come from the pinboard being
    // deleted.
    library.deletePinboard(manual);
    EXPECT_EQ(counts(SearchScope::pinboard(manual)), FilterCounts{});
}

TEST_F(SearchCountsTest, HistoryCountsAreKeptUntilTheLibraryChanges)
{
    library.plant({.kind = "text", .app = alpha});
    const FilterCounts one{.kinds = {{ContentKind::text, 1}}, .apps = {{alpha, 1}}};
    // This first reading fills the cache that the next steps rely on.
    EXPECT_EQ(historyCounts(), one);

    // A change behind the repository's back that moves neither meta value is not seen.
    execute("UPDATE clip SET kind = 'image'");
    EXPECT_EQ(historyCounts(), one) << "served from the cache";

    // The high-water mark stays at 1; the epoch's appearance alone brings the recount, and the
    // earlier change to image now shows.
    execute("INSERT INTO meta (key, value) VALUES ('clip_counts_epoch', '1')");
    const FilterCounts recounted{.kinds = {{ContentKind::image, 1}}, .apps = {{alpha, 1}}};
    EXPECT_EQ(historyCounts(), recounted) << "a new epoch";

    library.plant({.kind = "link"});
    const FilterCounts withLink{.kinds = {{ContentKind::image, 1}, {ContentKind::link, 1}}, .apps = {{alpha, 1}}};
    EXPECT_EQ(historyCounts(), withLink) << "a new clip raises the high-water mark";

    execute("DELETE FROM meta WHERE key = 'clip_counts_epoch'");
    // Reads once with the epoch gone, so that the counts held before the next update belong to a
    // library without one.
    EXPECT_EQ(historyCounts(), withLink);
    execute("UPDATE clip SET kind = 'code'");
    EXPECT_EQ(historyCounts(), withLink) << "a library without the epoch still caches";
}

// The history's counts come from counts the clip table's triggers keep; after any write of clip
// rows they must equal what grouping every live clip gives.
TEST_F(SearchCountsTest, HistoryCountsFollowEveryWriteOfAClipRow)
{
    library.plant({.kind = "text", .app = alpha});
    library.plant({.kind = "text", .app = alpha});
    library.plant({.kind = "image", .app = beta});
    library.plant({.kind = "link", .app = zulu});
    library.plant({.kind = "code"});
    // Starts outside the counts, ready for the third write below to bring it back: text then goes
    // from 2 to 3.
    library.plant({.kind = "text", .app = beta, .deleted = true});

    // The reference result, taken straight from the rows. Kinds are added up, not assigned,
    // because several stored names may fall under other.
    const auto grouped = [&] {
        return library.read([](Connection& connection) {
            FilterCounts counts;
            Statement kinds = connection.query("SELECT kind, count(*) FROM clip WHERE deleted_at IS NULL GROUP BY kind");
            while (kinds.step())
                counts.kinds[fromRawValue<ContentKind>(kinds.text(0)).value_or(ContentKind::other)] += kinds.int64(1);
            // The inner join drops clips without an application, and the sort must match the
            // repository's because the applications are compared as an ordered list.
            Statement apps =
                connection.query("SELECT a.bundle_id, a.display_name, count(*) AS n FROM clip AS c JOIN app AS a ON a.id = c.source_app_id"
                                 " WHERE c.deleted_at IS NULL GROUP BY c.source_app_id ORDER BY n DESC, a.display_name, a.bundle_id");
            while (apps.step())
                counts.apps.push_back(FilterCounts::AppCount{AppIdentity{apps.text(0), apps.text(1)}, apps.int64(2)});
            return counts;
        });
    };
    // Each write works on what the earlier ones left, so their order is part of the test. The new
    // application has no clips and must get no entry; the last write touches no counted column.
    const std::vector<std::string> writes{
        "UPDATE clip SET deleted_at = 1 WHERE kind = 'image'",
        "UPDATE clip SET deleted_at = NULL WHERE kind = 'image'",
        "UPDATE clip SET deleted_at = NULL WHERE deleted_at IS NOT NULL",
        "UPDATE clip SET kind = 'hologram' WHERE kind = 'code'",
        "UPDATE clip SET source_app_id = (SELECT id FROM app WHERE bundle_id = 'org.example.Zulu') WHERE kind = 'hologram'",
        "UPDATE clip SET source_app_id = NULL WHERE kind = 'link'",
        "DELETE FROM app WHERE bundle_id = 'org.example.Beta'",
        "INSERT INTO app (bundle_id, display_name, first_seen_at, last_seen_at) VALUES ('org.example.New', 'New', 0, 0)",
        "UPDATE clip SET deleted_at = 2 WHERE id = (SELECT min(id) FROM clip WHERE kind = 'text')",
        "DELETE FROM clip WHERE deleted_at IS NOT NULL",
        "DELETE FROM clip WHERE kind = 'text'",
        "UPDATE clip SET copy_count = copy_count + 1",
    };
    for (std::size_t step = 0; step < writes.size(); ++step) {
        execute(writes[step]);
        // Gives every step a different epoch, '0', '1' and so on. Without it the counts cached at
        // the step before could be returned and compared with the changed rows.
        execute("INSERT OR REPLACE INTO meta (key, value) VALUES ('clip_counts_epoch', '" + std::to_string(step) + "')");
        EXPECT_EQ(historyCounts(), grouped()) << writes[step];
    }
    // No epoch is written here, since planting moves the high-water mark.
    library.plant({.kind = "text", .app = alpha});
    EXPECT_EQ(historyCounts(), grouped()) << "a new clip";
}

TEST_F(SearchCountsTest, ClipsOfAPinboardOrARule)
{
    const PlantedClip link = library.plant({.text = "docs", .kind = "link"});
    const PlantedClip text = library.plant({.text = "notes about docs"});
    // A member of the manual pinboard that also contains the searched word, yet it must be missing
    // from both counts.
    const PlantedClip gone = library.plant({.text = "old docs", .deleted = true});
    library.plant({.text = "other"});

    const PinboardID manual = library.pinboard();
    library.addToPinboard(manual, {link, text, gone});
    const PinboardID smart = library.pinboard(SmartRule::text("docs"));
    // This rule would match all three live clips, so a count of 0 shows that the deletion was
    // honoured.
    const PinboardID deleted = library.pinboard(SmartRule::all({}));
    library.deletePinboard(deleted);

    EXPECT_EQ(syncWait(library.repository.countMatching(manual)), 2);
    EXPECT_EQ(syncWait(library.repository.countMatching(smart)), 2);
    EXPECT_EQ(syncWait(library.repository.countMatching(deleted)), 0);
    // An identifier with no row counts as empty and does not fail.
    EXPECT_EQ(syncWait(library.repository.countMatching(PinboardID(UUID::random()))), 0);

    EXPECT_EQ(syncWait(library.repository.countMatchingRule(SmartRule::any({}))), 0);
    EXPECT_EQ(syncWait(library.repository.countMatchingRule(SmartRule::all({}))), 3);
    // Three live clips less the two containing the word leave one.
    EXPECT_EQ(syncWait(library.repository.countMatchingRule(SmartRule::not_(SmartRule::text("docs")))), 1);
    EXPECT_EQ(syncWait(library.repository.countMatchingRule(SmartRule::pinboard(manual))), 2);
}

} // namespace
} // namespace tavlo
