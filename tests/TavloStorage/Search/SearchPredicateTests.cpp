// Filters and smart rules become SQL fragments with their arguments: each case is checked as text
// (the statement the repository will run) and then run against a real library.
#include "DomainFakes/SampleApps.h"
#include "SearchLibrary.h"

#include "TavloStorage/Core/CapturedLog.h"
#include "TavloStorage/SearchPredicate.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>

namespace tavlo {
namespace {

using SetForm = SearchPredicate::SetForm;

using testing::ClipFields;
using testing::PlantedClip;

// 2001-09-09T01:46:40Z; a week before it is 999,395,200,000.
constexpr Timestamp now(1'000'000'000'000);
// Clips are planted right around this instant to test the bounds: report one millisecond before
// it, docs exactly on it, home ten milliseconds after.
constexpr std::int64_t weekAgo = 999'395'200'000;

using testing::apps::browser;
using testing::apps::editor;

// Builds the string explicitly, so the expected argument holds text and does not depend on how a
// bare character pointer would convert.
DatabaseValue text(const char* value)
{
    return std::string(value);
}

// Holds one set of eight clips against which the filters and rules are run. The expected lists
// name these clips, so adding one or changing a field can alter the outcome of cases far from the
// change.
class SearchPredicateTest : public ::testing::Test {
protected:
    SearchPredicateTest()
    {
        // Planted from oldest to newest, which is also the order of every expected list. The near
        // misses are deliberate: the last 12 characters of notexample.com are "texample.com", not
        // ".example.com", so lookalike must stay out of a filter on example.com, while
        // docs.example.com passes. The deleted clip has a name too, so if it were ever selected
        // the failure would show "gone".
        const std::pair<const char*, ClipFields> planting[] = {
            {"report",
             {.text = "quarterly report draft",
              .app = editor,
              .createdAt = weekAgo - 1,
              .pinned = true,
              .byteSize = 100,
              .facets = {FacetKind::link}}},
            {"docs",
             {.text = "docs page",
              .kind = "link",
              .sourceURL = "https://docs.example.com/page",
              .app = browser,
              .createdAt = weekAgo,
              .locked = true,
              .byteSize = 200}},
            {"home", {.text = "example home", .kind = "link", .sourceURL = "https://www.Example.com", .createdAt = weekAgo + 10}},
            {"lookalike", {.text = "not it", .kind = "link", .sourceURL = "https://notexample.com/x", .createdAt = weekAgo + 20}},
            {"secret", {.text = "quarterly token", .title = "100%_done", .createdAt = weekAgo + 30, .sensitivity = 1}},
            {"image", {.text = "", .kind = "image", .createdAt = weekAgo + 40, .byteSize = 5000, .ocrText = "scanned receipt"}},
            {"memo",
             {.text = "invoice memo",
              .note = "call back \\ later",
              .createdAt = weekAgo + 50,
              .facets = {FacetKind::email},
              .edited = true}},
            {"gone", {.text = "quarterly invoice", .createdAt = weekAgo + 60, .deleted = true}},
        };
        for (const auto& [name, fields] : planting) {
            // Two maps for two directions: from row id to name for reading results, and from name
            // to clip for filling pinboards and tags.
            const PlantedClip planted = library.plant(fields);
            names[planted.rowID] = name;
            clips.emplace(name, planted);
        }
    }

    // The names of the live clips the predicate selects, oldest first.
    std::vector<std::string> selected(const SearchPredicate& predicate)
    {
        // The lookup throws for a row that the constructor did not plant, so tests that add clips
        // of their own have to compare row ids from the library instead.
        std::vector<std::string> result;
        for (std::int64_t rowID : library.matching(predicate))
            result.push_back(names.at(rowID));
        return result;
    }

    // Runs the builder inside a read and hands back the finished predicate, which can then be run
    // in a read of its own.
    template <typename Build> SearchPredicate build(Build builder)
    {
        return library.inRead([&](Connection& connection) { return builder(connection); });
    }

    // Passes the fixed instant as the current time, so conditions on age do not depend on the day
    // the test runs. The set form defaults to the one in which a set's size decides how it is
    // tested.
    SearchPredicate filters(const std::vector<SearchFilter>& list, SetForm sets = SetForm::inlineSmall)
    {
        return build([&](Connection& connection) { return SearchPredicate::forFilters(connection, list, now, sets, {}); });
    }

    // Takes the same instant and set forms as filters(), so a filter and the matching rule can be
    // compared on equal terms.
    SearchPredicate rule(const SmartRule& node, SetForm sets = SetForm::inlineSmall)
    {
        return build([&](Connection& connection) { return SearchPredicate::forRule(connection, node, now, sets, {}); });
    }

    // Expects the pinboard to exist. A deleted one is still found, because its row remains and
    // deleted_at is not looked at.
    std::int64_t rowIDOf(const PinboardID& pinboard)
    {
        return library.inRead([&](Connection& connection) {
            Statement row = connection.query("SELECT id FROM pinboard WHERE uuid = ?", pinboard.uuid().bytes());
            row.step();
            return row.int64(0);
        });
    }

    testing::SearchLibrary library;
    std::map<std::int64_t, std::string> names;
    std::map<std::string, PlantedClip> clips;
};

// One expected translation: the exact SQL, its arguments in the order of the question marks, and
// the clips it must select.
struct GoldenCase {
    const char* name;
    // A function and not a finished predicate, so the building happens inside the loop, under the
    // name of its case. It captures the fixture by reference and must not outlive the test.
    std::function<SearchPredicate()> build;
    std::string sql;
    StatementArguments arguments;
    // Expected true where each candidate clip is looked up in the full-text index, the facets or
    // the kept originals. The lookup of an application is also an EXISTS but is expected to be
    // false.
    bool needsBoundedScan;
    std::vector<std::string> selects;
};

// Works without the fixture, since the library should hold nothing but these five links.
TEST(SourceDomainFilter, FindsClipsFromEitherSpellingOfANameBeyondASCII)
{
    testing::SearchLibrary library;
    // The first three are the same domain written with the letter itself, in its xn-- form and
    // percent-encoded. The fourth is a different name without the umlaut, and the fifth has the
    // name in its path, where it must not count.
    const std::vector<std::string> urls{"https://shop.bücher.de/x", "https://www.xn--bcher-kva.de/y", "https://B%C3%9Ccher.de/z",
                                        "https://bucher.de/", "https://example.com/xn--bcher-kva.de"};
    std::vector<std::int64_t> rows;
    for (const std::string& url : urls)
        rows.push_back(library.plant({.kind = "link", .sourceURL = url}).rowID);
    const std::vector<std::int64_t> bothSpellings(rows.begin(), rows.begin() + 3);
    // Both spellings, in either case, and a whole URL with www must all lead to the same three
    // clips.
    for (const char* typed : {"bücher.de", "BÜCHER.de", "xn--bcher-kva.de", "XN--BCHER-KVA.DE", "https://www.bücher.de/a"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(library.matching(SearchPredicate::sourceDomain(typed)), bothSpellings);
    }
    // A subdomain narrows the filter: it takes in names beneath it but not its parent, so the
    // other two spellings of the domain drop out.
    EXPECT_EQ(library.matching(SearchPredicate::sourceDomain("shop.bücher.de")), std::vector<std::int64_t>{rows[0]});
}

TEST_F(SearchPredicateTest, FiltersAndRulesGiveTheirStatementsAndSelectTheirClips)
{
    using Filter = SearchFilter;
    // All the planted clips except the deleted one, for the cases whose condition is plainly true.
    const std::vector<std::string> everyLiveClip{"report", "docs", "home", "lookalike", "secret", "image", "memo"};
    // INDEXED BY makes SQLite refuse the statement when it cannot use that index, so this text
    // also depends on clip_pinned and its condition in the schema.
    const std::string pinnedMembers = "SELECT p.id FROM clip AS p INDEXED BY clip_pinned WHERE p.is_pinned = 1 AND p.deleted_at IS NULL";
    // The common end of the title, note and URL conditions, closing the coalesce that each case
    // opens. A missing title makes LIKE yield NULL, and NOT NULL is still NULL, so a negated rule
    // would lose untitled clips; the 0 turns that into a plain false.
    const std::string likeEscape = " LIKE '%' || ? || '%' ESCAPE '\\', 0)";
    // Two of the age cases test arithmetic. Seven days and 1900 microseconds count as seven days
    // and 1 millisecond, which gives weekAgo - 1; report was created at exactly that instant and
    // stays out, because the comparison is strict. An age too large to subtract ends at the lowest
    // 64-bit value, so every live clip is newer.
    const GoldenCase cases[] = {
        {"no filters", [&] { return filters({}); }, "1", {}, false, everyLiveClip},
        {"kinds and locked",
         [&] {
             // The kinds are given as text, link but bound as link, text: a set's arguments do not
             // follow the order in which it was written. Of the three links, docs alone is locked.
             return filters({Filter::kinds({ContentKind::text, ContentKind::link}), Filter(Filter::Case::lockedOnly)});
         },
         "(c.kind IN (?, ?)) AND (c.is_locked = 1)",
         {text("link"), text("text")},
         false,
         {"docs"}},
        {"empty sets keep every clip",
         [&] {
             // An empty set in a filter restricts nothing, so the condition is dropped. This
             // differs from the rule "any of nothing", which selects no clip.
             return filters({Filter::kinds({}), Filter::facets({}), Filter::apps({})});
         },
         "1",
         {},
         false,
         everyLiveClip},
        {"apps",
         [&] {
             // As with kinds, the order of the arguments is independent of the order given: the
             // browser is bound first.
             return filters({Filter::apps({editor.bundleID, browser.bundleID})});
         },
         "EXISTS (SELECT 1 FROM app AS fa WHERE fa.id = c.source_app_id AND fa.bundle_id IN (?, ?))",
         {text("org.example.Browser"), text("org.example.Editor")},
         false,
         {"report", "docs"}},
        {"created range, both ends included",
         [&] { return filters({Filter::created(Timestamp(weekAgo), Timestamp(weekAgo + 10))}); },
         "c.created_at BETWEEN ? AND ?",
         {weekAgo, weekAgo + 10},
         false,
         {"docs", "home"}},
        {"facets inline",
         [&] {
             // A facet is not a kind. The clip docs is of kind link but has no facet row, so
             // report, which has one, is chosen instead.
             return filters({Filter::facets({FacetKind::link, FacetKind::email})});
         },
         "c.id IN (SELECT f.clip_id FROM facet AS f WHERE f.kind IN (?, ?))",
         {text("email"), text("link")},
         false,
         {"report", "memo"}},
        {"facets correlated",
         [&] { return filters({Filter::facets({FacetKind::link})}, SetForm::correlated); },
         "EXISTS (SELECT f.clip_id FROM facet AS f WHERE f.kind IN (?) AND f.clip_id = c.id)",
         {text("link")},
         true,
         {"report"}},
        {"source domain typed as a URL",
         [&] { return filters({Filter::sourceDomain("  https://www.Example.com/path?q=1 ")}); },
         "coalesce(tavlo_host(c.source_url) = ? OR substr(tavlo_host(c.source_url), -?) = ?, 0)",
         {text("example.com"), std::int64_t(12), text(".example.com")},
         false,
         {"docs", "home"}},
        {"source domain of blanks", [&] { return filters({Filter::sourceDomain("   ")}); }, "0", {}, false, {}},
        {"recognized text and edited",
         [&] {
             // The image has recognized text and the memo has a kept original, but no clip has
             // both, so the result is empty. The lookup of the original is what makes the bounded
             // scan necessary.
             return filters({Filter(Filter::Case::hasRecognizedText), Filter(Filter::Case::editedOnly)});
         },
         "((c.ocr_text IS NOT NULL AND c.ocr_text <> '')) AND (EXISTS (SELECT 1 FROM clip_original o WHERE o.clip_id = c.id))",
         {},
         true,
         {}},
        {"pinned inline",
         [&] { return filters({Filter(Filter::Case::pinnedOnly)}); },
         "c.id IN (" + pinnedMembers + ")",
         {},
         false,
         {"report"}},
        {"pinned without probing",
         [&] { return filters({Filter(Filter::Case::pinnedOnly)}, SetForm::correlated); },
         "c.is_pinned = 1",
         {},
         false,
         {"report"}},
        {"the pinned scope, whatever its size",
         [&] { return SearchPredicate::pinnedList(); },
         "c.id IN (" + pinnedMembers + ")",
         {},
         false,
         {"report"}},
        {"all of nothing", [&] { return rule(SmartRule::all({})); }, "1", {}, false, everyLiveClip},
        {"any of nothing", [&] { return rule(SmartRule::any({})); }, "0", {}, false, {}},
        {"not all of nothing", [&] { return rule(SmartRule::not_(SmartRule::all({}))); }, "NOT (1)", {}, false, {}},
        {"an empty text drops out of all",
         [&] {
             // The empty text adds no condition, and the one that is left stands without
             // parentheses, as it would on its own.
             return rule(SmartRule::all({SmartRule::text(""), SmartRule::kind(ContentKind::image)}));
         },
         "c.kind IN (?)",
         {text("image")},
         false,
         {"image"}},
        {"any of kind and locked",
         [&] {
             // With more than one member, each is wrapped in parentheses before being joined. The
             // clips come back by age, docs before image, whatever the order of the members.
             return rule(SmartRule::any({SmartRule::kind(ContentKind::image), SmartRule::locked()}));
         },
         "(c.kind IN (?)) OR (c.is_locked = 1)",
         {text("image")},
         false,
         {"docs", "image"}},
        {"text",
         [&] { return rule(SmartRule::text("Quarterly")); },
         "EXISTS (SELECT 1 FROM clip_search WHERE clip_search MATCH ? AND clip_search.rowid = c.recency_seq)",
         {text("\"quarterly\"*")},
         true,
         {"report"}},
        {"negated text",
         [&] { return rule(SmartRule::text("-invoice")); },
         "NOT (EXISTS (SELECT 1 FROM clip_search WHERE clip_search MATCH ? AND clip_search.rowid = c.recency_seq))",
         {text("\"invoice\"*")},
         true,
         {"report", "docs", "home", "lookalike", "secret", "image"}},
        {"text read once",
         [&] { return rule(SmartRule::text("Quarterly"), SetForm::readOnce); },
         "c.recency_seq IN (SELECT rowid FROM clip_search WHERE clip_search MATCH ?)",
         {text("\"quarterly\"*")},
         false,
         {"report"}},
        {"negated text read once",
         [&] { return rule(SmartRule::text("-invoice"), SetForm::readOnce); },
         "NOT (c.recency_seq IN (SELECT rowid FROM clip_search WHERE clip_search MATCH ?))",
         {text("\"invoice\"*")},
         false,
         {"report", "docs", "home", "lookalike", "secret", "image"}},
        {"text of punctuation", [&] { return rule(SmartRule::text("...")); }, "1", {}, false, everyLiveClip},
        {"title with wildcards",
         [&] { return rule(SmartRule::title("100%_")); },
         "coalesce(c.title" + likeEscape,
         {text("100\\%\\_")},
         false,
         {"secret"}},
        {"wildcards are literal",
         [&] { return rule(SmartRule::title("1%d")); },
         "coalesce(c.title" + likeEscape,
         {text("1\\%d")},
         false,
         {}},
        {"note with a backslash",
         [&] { return rule(SmartRule::note("\\")); },
         "coalesce(c.note" + likeEscape,
         {text("\\\\")},
         false,
         {"memo"}},
        {"source URL",
         [&] { return rule(SmartRule::sourceURL("DOCS.")); },
         "coalesce(c.source_url" + likeEscape,
         {text("DOCS.")},
         false,
         {"docs"}},
        {"newer than a week",
         [&] { return rule(SmartRule::newerThan(Duration::days(7))); },
         "c.created_at >= ?",
         {weekAgo},
         false,
         {"docs", "home", "lookalike", "secret", "image", "memo"}},
        {"older than a week and a fraction of a millisecond",
         [&] { return rule(SmartRule::olderThan(Duration::days(7) + Duration::microseconds(1900))); },
         "c.created_at < ?",
         {weekAgo - 1},
         false,
         {}},
        {"an age past any date",
         [&] { return rule(SmartRule::newerThan(Duration::seconds(std::numeric_limits<std::int64_t>::max()))); },
         "c.created_at >= ?",
         {std::numeric_limits<std::int64_t>::min()},
         false,
         everyLiveClip},
        {"created after and before",
         [&] {
             // The start is included and the end is not: docs lies on the first bound and is kept,
             // home lies on the second and is dropped. The filter on a created range, given the
             // same two instants, keeps both.
             return rule(SmartRule::all({SmartRule::createdAfter(Timestamp(weekAgo)), SmartRule::createdBefore(Timestamp(weekAgo + 10))}));
         },
         "(c.created_at >= ?) AND (c.created_at < ?)",
         {weekAgo, weekAgo + 10},
         false,
         {"docs"}},
        {"sizes at least and at most",
         [&] {
             // Despite their names both rules include the bound: docs has exactly 200 bytes and
             // image exactly 5000. Report, with 100, falls below.
             return rule(SmartRule::all({SmartRule::largerThan(200), SmartRule::smallerThan(5000)}));
         },
         "(c.byte_size >= ?) AND (c.byte_size <= ?)",
         {std::int64_t(200), std::int64_t(5000)},
         false,
         {"docs", "image"}},
        {"regular expression on clips that are not sensitive",
         [&] { return rule(SmartRule::matchesRegex("^QUARTERLY")); },
         "(c.sensitivity = 0 AND (tavlo_regexp(?, c.title) OR tavlo_regexp(?, c.note) OR tavlo_regexp(?, c.preview_text)))",
         {text("^QUARTERLY"), text("^QUARTERLY"), text("^QUARTERLY")},
         false,
         {"report"}},
        {"application",
         [&] { return rule(SmartRule::app(browser.bundleID)); },
         "EXISTS (SELECT 1 FROM app AS fa WHERE fa.id = c.source_app_id AND fa.bundle_id IN (?))",
         {text("org.example.Browser")},
         false,
         {"docs"}},
        {"facet rule correlated",
         [&] { return rule(SmartRule::facet(FacetKind::email), SetForm::correlated); },
         "EXISTS (SELECT f.clip_id FROM facet AS f WHERE f.kind IN (?) AND f.clip_id = c.id)",
         {text("email")},
         true,
         {"memo"}},
        {"facet rule read once",
         [&] { return rule(SmartRule::facet(FacetKind::email), SetForm::readOnce); },
         "c.id IN (SELECT f.clip_id FROM facet AS f WHERE f.kind IN (?))",
         {text("email")},
         false,
         {"memo"}},
        {"pinned rule read once", [&] { return rule(SmartRule::pinned(), SetForm::readOnce); }, "c.is_pinned = 1", {}, false, {"report"}},
        {"pinned and edited rules",
         [&] {
             // The pinned part needs no bounded scan by itself; one member that does is enough to
             // set the flag for the whole rule.
             return rule(SmartRule::any({SmartRule::pinned(), SmartRule::edited()}));
         },
         "(c.id IN (" + pinnedMembers + ")) OR (EXISTS (SELECT 1 FROM clip_original o WHERE o.clip_id = c.id))",
         {},
         true,
         {"report", "memo"}},
    };
    // The comparisons do not stop at the first failure, so a broken case reports its text,
    // arguments, flag and clips together.
    for (const GoldenCase& golden : cases) {
        SCOPED_TRACE(golden.name);
        const SearchPredicate predicate = golden.build();
        EXPECT_EQ(predicate.sql, golden.sql);
        EXPECT_EQ(predicate.arguments, golden.arguments);
        EXPECT_EQ(predicate.needsBoundedScan, golden.needsBoundedScan);
        // Running the statement shows what its text cannot. The clip secret contains "quarterly",
        // yet the text rule is expected to find report alone: the preview text of that sensitive
        // clip is not reachable through full-text search.
        EXPECT_EQ(selected(predicate), golden.selects);
    }
}

TEST_F(SearchPredicateTest, PinboardFiltersAnyOfThemAndTagFiltersAnyOfThemHoldWithEverythingElse)
{
    const PinboardID first = library.pinboard();
    const PinboardID second = library.pinboard();
    library.addToPinboard(first, {clips.at("report"), clips.at("secret")});
    library.addToPinboard(second, {clips.at("memo")});
    const TagID tag = library.tag({clips.at("secret"), clips.at("memo"), clips.at("docs")});
    const TagID otherTag = library.tag({clips.at("report")});

    // Pinboard and tag filters are mixed on purpose. Those of one sort are gathered into a single
    // OR group, and the groups are then joined with AND.
    const SearchPredicate predicate = filters({SearchFilter::pinboard(first), SearchFilter(SearchFilter::Case::excludeSensitive),
                                               SearchFilter::tag(tag), SearchFilter::pinboard(second), SearchFilter::tag(otherTag)});
    const std::string members = "c.id IN (SELECT pc.clip_id FROM pinboard_clip AS pc WHERE pc.pinboard_id = ?)";
    // For a tag, deleted_at is tested inside the statement. A pinboard's fragment has no such
    // test, because the pinboard is resolved to a row id while the predicate is being built.
    const std::string tagged = "c.id IN (SELECT ct.clip_id FROM clip_tag AS ct JOIN tag AS t ON t.id = ct.tag_id WHERE t.uuid = ? AND "
                               "t.deleted_at IS NULL)";
    EXPECT_EQ(predicate.sql, "(c.sensitivity = 0) AND ((" + members + ") OR (" + members + ")) AND ((" + tagged + ") OR (" + tagged + "))");
    // Copies the identifier into a byte vector, the form in which the expected blob argument is
    // compared.
    const auto bytes = [](const UUID& uuid) { return std::vector<std::uint8_t>(uuid.bytes().begin(), uuid.bytes().end()); };
    // Arguments follow the question marks of the finished SQL, not the list of filters. The
    // sensitivity condition has none, so the first pinboard leads.
    EXPECT_EQ(predicate.arguments, (StatementArguments{rowIDOf(first), rowIDOf(second), bytes(tag.uuid()), bytes(otherTag.uuid())}));
    // The pinboards together give report, secret and memo; all three carry one of the tags, and
    // excluding sensitive clips removes secret.
    EXPECT_EQ(selected(predicate), (std::vector<std::string>{"report", "memo"}));

    library.deletePinboard(second);
    // The filters are built anew after the deletion. The predicate from before still carries the
    // row id of the second pinboard and would go on finding its member.
    EXPECT_EQ(selected(filters({SearchFilter::pinboard(second)})), std::vector<std::string>{}) << "a deleted pinboard holds nothing";
}

TEST_F(SearchPredicateTest, SetsOfUpToTwoThousandMembersAreTestedInline)
{
    // All 2001 are pinned as well, which the last check of this test needs; with report the pinned
    // list has 2002 members.
    const std::vector<PlantedClip> many = library.plantMany(2001, [](std::int64_t) { return ClipFields{.pinned = true}; });
    const PinboardID board = library.pinboard();
    // Leaves the last clip out, so the pinboard holds exactly 2000, the largest set still tested
    // inline.
    library.addToPinboard(board, std::vector<PlantedClip>(many.begin(), many.end() - 1));

    const SearchPredicate twoThousand = filters({SearchFilter::pinboard(board)});
    EXPECT_EQ(twoThousand.sql, "c.id IN (SELECT pc.clip_id FROM pinboard_clip AS pc WHERE pc.pinboard_id = ?)");
    EXPECT_FALSE(twoThousand.needsBoundedScan);

    // One more member tips the set into the correlated form: the same subquery with a link to the
    // current clip, looked up per clip and therefore needing a bounded scan.
    library.addToPinboard(board, {many.back()});
    const SearchPredicate twoThousandOne = filters({SearchFilter::pinboard(board)});
    EXPECT_EQ(twoThousandOne.sql, "EXISTS (SELECT pc.clip_id FROM pinboard_clip AS pc WHERE pc.pinboard_id = ? AND pc.clip_id = c.id)");
    EXPECT_TRUE(twoThousandOne.needsBoundedScan);
    // Both forms must find the same clips; the change concerns how the set is read, not what it
    // contains.
    EXPECT_EQ(library.matching(twoThousandOne).size(), 2001u);
    const SearchPredicate readOnce = filters({SearchFilter::pinboard(board)}, SetForm::readOnce);
    EXPECT_EQ(readOnce.sql, twoThousand.sql) << "a count reads a set once whatever its size";
    EXPECT_EQ(library.matching(readOnce).size(), 2001u);

    EXPECT_EQ(filters({SearchFilter(SearchFilter::Case::pinnedOnly)}).sql, "c.is_pinned = 1")
        << "a large pinned list falls back to the column, never to the correlated form";
}

TEST_F(SearchPredicateTest, SmartPinboardsThatReferToThemselvesMatchNothingThere)
{
    const PinboardID manual = library.pinboard();
    library.addToPinboard(manual, {clips.at("home"), clips.at("docs")});
    // A temporary rule: second has to refer to first, so first must exist before its real rule,
    // which names second, can be set.
    const PinboardID first = library.pinboard(SmartRule::all({}));
    const PinboardID second = library.pinboard(SmartRule::pinboard(first));
    library.setRule(first, SmartRule::any({SmartRule::pinboard(second), SmartRule::pinboard(manual)}));

    // Second's rule expands first, whose reference back to second ends there.
    const SearchPredicate cycle = rule(SmartRule::pinboard(second));
    const std::string members = "c.id IN (SELECT pc.clip_id FROM pinboard_clip AS pc WHERE pc.pinboard_id = ?)";
    // Second leads to first, whose rule has two members: the way back to second becomes 0, and the
    // manual pinboard stays as the other alternative. The cycle therefore costs only its own
    // branch.
    EXPECT_EQ(cycle.sql, "(0) OR (" + members + ")");
    // Home was added to the pinboard before docs, but the result is ordered by the clips' age.
    EXPECT_EQ(selected(cycle), (std::vector<std::string>{"docs", "home"}));

    const PinboardID itself = library.pinboard(SmartRule::kind(ContentKind::link));
    // Three live clips are links, yet the second condition refers to the pinboard being expanded
    // and becomes 0, so the whole conjunction is false and the count is 0.
    library.setRule(itself, SmartRule::all({SmartRule::kind(ContentKind::link), SmartRule::pinboard(itself)}));
    EXPECT_EQ(syncWait(library.repository.countMatching(itself)), 0);
    // Starting from the other end of the cycle gives the same two clips: first reaches second,
    // which leads back to first and ends there.
    EXPECT_EQ(syncWait(library.repository.countMatching(first)), 2);
}

TEST_F(SearchPredicateTest, AnUndecodableRuleIsLoggedAndMatchesNothing)
{
    // Has to exist before the predicate is built, because the message is logged during building.
    testing::CapturedLog log;
    // Stores an unfinished piece of JSON directly, as no rule object would be encoded to this.
    const PinboardID broken = library.pinboard(std::nullopt, std::nullopt, "{");
    const SearchPredicate predicate = filters({SearchFilter::pinboard(broken)});
    EXPECT_EQ(predicate.sql, "0");
    // Compares the whole list, so a second message would fail too. It stands before the count
    // below, which reads the same rule again and might log once more.
    EXPECT_EQ(log.messages("storage"), std::vector<std::string>{"Undecodable smart pinboard rule; the pinboard shows nothing"});
    EXPECT_EQ(syncWait(library.repository.countMatching(broken)), 0);
}

} // namespace
} // namespace tavlo
