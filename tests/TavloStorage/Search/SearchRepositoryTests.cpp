// Pages of search results on a real library: keyset pages by recency, bounded scans over recent
// candidates (and their budget), offset pages in a scope's own order and by relevance.
#include "SearchLibrary.h"

#include "TavloStorage/ClipRows.h"
#include "TavloStorage/FullTextQuery.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_map>

namespace tavlo {
namespace {

using testing::ClipFields;
using testing::idsOf;
using testing::PlantedClip;
using testing::query;

const SearchScope history(SearchScope::Case::history);
const SearchScope pinned(SearchScope::Case::pinned);

// The live clips among `clips`, newest first.
template <typename Keep> std::vector<ClipID> newestFirst(const std::vector<PlantedClip>& clips, Keep keep)
{
    // Walks the planted clips from last to first. For each clip, `keep` receives its distance from
    // the newest clip and its index in planting order: for 5 clips, the first call is keep(0, 4)
    // and the last is keep(4, 0).
    std::vector<ClipID> ids;
    for (auto clip = clips.rbegin(); clip != clips.rend(); ++clip) {
        if (keep(static_cast<std::int64_t>(clip - clips.rbegin()), static_cast<std::int64_t>(clips.rend() - clip - 1)))
            ids.push_back(clip->id);
    }
    return ids;
}

// Googletest builds a fresh fixture for each test, so clips planted in one test do not appear in
// another. The helpers reduce pages to plain id lists, so a test can compare a whole walk with one
// expected order.
class SearchRepositoryTest : public ::testing::Test {
protected:
    // Every page of the query from the first on, each asked with the cursor of the one before.
    std::vector<SearchPage> walk(SearchQuery asked)
    {
        std::vector<SearchPage> pages;
        // The cap turns a cursor that stops advancing into a test failure instead of an endless
        // loop.
        for (int page = 0; page < 1000; ++page) {
            pages.push_back(library.search(asked));
            if (!pages.back().next)
                return pages;
            // `asked` is the helper's own copy, so the caller's query keeps its original cursor
            // and can be searched again from the top.
            asked.cursor = pages.back().next;
        }
        // Records the failure without leaving the helper; the pages gathered so far are still
        // returned to the caller.
        ADD_FAILURE() << "the pages never end";
        return pages;
    }

    static std::vector<ClipID> itemsOf(const std::vector<SearchPage>& pages)
    {
        // Keeps the ids in page order and does not remove duplicates, so a row repeated or lost at
        // a page boundary makes the comparison with the expected list fail.
        std::vector<ClipID> ids;
        for (const SearchPage& page : pages) {
            std::vector<ClipID> pageIDs = idsOf(page.items);
            ids.insert(ids.end(), pageIDs.begin(), pageIDs.end());
        }
        return ids;
    }

    std::vector<ClipID> firstPage(SearchQuery asked) { return idsOf(library.search(std::move(asked)).items); }

    // A bounded scan that spends its budget without a match: the first page comes back empty and
    // incomplete, its cursor at the smallest recency examined, and the page after it holds `rest`.
    void expectBudgetSpentThenRest(SearchQuery asked, std::int64_t smallestExamined, const std::vector<ClipID>& rest)
    {
        const SearchPage spent = library.search(asked);
        EXPECT_TRUE(spent.items.empty());
        EXPECT_FALSE(spent.isComplete);
        // Must stop here if there is no cursor, because the next line dereferences it. The ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_TRUE(spent.next);
        EXPECT_EQ(spent.next->beforeRecencySeq, smallestExamined);

        asked.cursor = spent.next;
        const SearchPage next = library.search(asked);
        EXPECT_EQ(idsOf(next.items), rest);
        // The second page runs out of candidates before it runs out of budget, so it has no cursor
        // and is complete.
        EXPECT_EQ(next.next, std::nullopt);
        EXPECT_TRUE(next.isComplete);
    }

    testing::SearchLibrary library;
};

TEST_F(SearchRepositoryTest, RecencyPagesContinueWithoutGapsOrRepeats)
{
    // Every tenth clip is deleted and every third one is a link.
    const std::vector<PlantedClip> clips = library.plantMany(130, [](std::int64_t index) {
        // 13 of the 130 clips (5, 15, ..., 125) are deleted, leaving 117 live. There are 44 links,
        // of which 15, 45, 75 and 105 are deleted, leaving 40.
        return ClipFields{.text = "clip " + std::to_string(index), .kind = index % 3 == 0 ? "link" : "text", .deleted = index % 10 == 5};
    });
    const auto live = [](std::int64_t index) { return index % 10 != 5; };
    std::unordered_map<ClipID, std::int64_t> recencySeqs;
    for (const PlantedClip& clip : clips)
        recencySeqs.emplace(clip.id, clip.recencySeq);

    // The page counts follow from the live rows. 117 rows in pages of 60 give 60 + 57, and 40
    // links in pages of 7 give five full pages and one of 5. With limit 116 one row is left for a
    // second page; with limit 117 the only page is full and must still have no cursor.
    const struct {
        const char* name;
        SearchQuery asked;
        std::function<bool(std::int64_t)> keep;
        std::size_t pageCount;
    } cases[] = {
        {"whole history", query("", {}, history, 60), live, 2},
        {"links", query("", {SearchFilter::kinds({ContentKind::link})}, history, 7), [&](std::int64_t i) { return live(i) && i % 3 == 0; },
         6},
        {"one more row than the page", query("", {}, history, 116), live, 2},
        {"exactly one page", query("", {}, history, 117), live, 1},
    };
    for (const auto& walkCase : cases) {
        SCOPED_TRACE(walkCase.name);
        const std::vector<SearchPage> pages = walk(walkCase.asked);
        // The expected list is built from the planting indices alone. Both sides are ordered
        // newest first, so one comparison catches gaps, repeats, wrong order and deleted clips
        // that show up.
        EXPECT_EQ(itemsOf(pages), newestFirst(clips, [&](std::int64_t, std::int64_t index) { return walkCase.keep(index); }));
        EXPECT_EQ(pages.size(), walkCase.pageCount);
        for (const SearchPage& page : pages) {
            EXPECT_TRUE(page.isComplete);
            if (page.next) {
                // The next page takes rows below this recency. A cursor higher than the last row's
                // would repeat rows, and a lower one would skip them.
                EXPECT_EQ(page.next->beforeRecencySeq, recencySeqs.at(page.items.back().id)) << "a keyset cursor is its last row";
            }
        }
    }
}

TEST_F(SearchRepositoryTest, TextSearchesWalkRecentCandidatesNewestFirst)
{
    const std::vector<PlantedClip> clips = library.plantMany(300, [](std::int64_t index) {
        // The deleted clips 14, 63, 112, 161, 210 and 259 are all multiples of 7, so each deletion
        // removes a clip that would otherwise match "needle". A search that ignored deletion would
        // return extra ids.
        return ClipFields{
            .text = index % 7 == 0 ? "a needle " + std::to_string(index) : "hay", .locked = index % 2 == 0, .deleted = index % 49 == 14};
    });
    const auto live = [](std::int64_t index) { return index % 49 != 14; };
    const auto needle = [](std::int64_t index) { return index % 7 == 0; };

    // The first case asks for "Needle" while the texts hold "needle", so it also checks that
    // letter case does not matter. "-14" excludes every word starting with 14: of the live needles
    // it drops 140 and 147, while 14 itself is deleted anyway.
    const struct {
        const char* name;
        SearchQuery asked;
        std::function<bool(std::int64_t)> keep;
    } cases[] = {
        {"a word", query("Needle", {}, history, 5), [&](std::int64_t i) { return live(i) && needle(i); }},
        {"a word and a filter", query("needle", {SearchFilter(SearchFilter::Case::lockedOnly)}, history, 4),
         [&](std::int64_t i) { return live(i) && needle(i) && i % 2 == 0; }},
        {"a negated word alone", query("-needle", {}, history, 50), [&](std::int64_t i) { return live(i) && !needle(i); }},
        {"a negated word and a filter", query("-needle", {SearchFilter(SearchFilter::Case::lockedOnly)}, history, 20),
         [&](std::int64_t i) { return live(i) && !needle(i) && i % 2 == 0; }},
        {"a word and a negated prefix", query("needle -14", {}, history, 9),
         [&](std::int64_t i) { return live(i) && needle(i) && !std::to_string(i).starts_with("14"); }},
    };
    for (const auto& walkCase : cases) {
        SCOPED_TRACE(walkCase.name);
        const std::vector<SearchPage> pages = walk(walkCase.asked);
        EXPECT_EQ(itemsOf(pages), newestFirst(clips, [&](std::int64_t, std::int64_t index) { return walkCase.keep(index); }));
        // With just 300 candidates, the scan stays far below the budget of 5,000, so even pages
        // that filter out most clips must report themselves complete.
        for (const SearchPage& page : pages)
            EXPECT_TRUE(page.isComplete);
    }
}

TEST_F(SearchRepositoryTest, ABoundedScanStopsAtItsBudgetAndGoesOnBelowTheLastClipExamined)
{
    // Only the two oldest of 5,100 clips are locked and edited: the newest 5,000 candidates hold
    // no match, with a full-text match and without one.
    const std::vector<PlantedClip> clips = library.plantMany(5100, [](std::int64_t index) {
        return ClipFields{.text = "common " + std::to_string(index), .locked = index < 2, .edited = index < 2};
    });
    // The 5,000 newest of 5,100 clips are those at indices 100 to 5099, so clip 100 is the last
    // one examined. The second page then has only clips 0 to 99 left to scan.
    const std::int64_t smallestExamined = clips[100].recencySeq;
    // Each text contains "common", so in the first query the word narrows nothing and the filter
    // alone rejects the candidates. The second query has no text, so its candidates come without a
    // full-text match.
    const SearchQuery budgeted[] = {
        query("common", {SearchFilter(SearchFilter::Case::lockedOnly)}),
        query("", {SearchFilter(SearchFilter::Case::editedOnly)}),
    };
    for (const SearchQuery& asked : budgeted) {
        SCOPED_TRACE(asked.text);
        expectBudgetSpentThenRest(asked, smallestExamined, {clips[1].id, clips[0].id});
    }
}

TEST_F(SearchRepositoryTest, ANegatedWordAloneSpendsTheSameBudget)
{
    // Only the two oldest of 5,100 clips lack the negated word.
    const std::vector<PlantedClip> clips = library.plantMany(
        5100, [](std::int64_t index) { return ClipFields{.text = (index < 2 ? "rare " : "common ") + std::to_string(index)}; });
    // With only a negated word there is no positive term to look up, so clips are examined by
    // recency. Indices 5099 down to 100 all hold "common", which uses up the budget before the two
    // "rare" clips are reached.
    expectBudgetSpentThenRest(query("-common"), clips[100].recencySeq, {clips[1].id, clips[0].id});
}

TEST_F(SearchRepositoryTest, OrderedScopesPageByOffsetInTheirOwnOrder)
{
    // Recency order c0 < c1 < c2 < c3 < c4; each field below orders them differently.
    const std::vector<PlantedClip> c = library.plantMany(5, [](std::int64_t index) {
        // A 0 here means no pin order at all: it is turned into nullopt below, leaving clips 2 and
        // 4 unplaced.
        const std::int64_t pinOrders[] = {3, 1, 0, 2, 0};
        const std::int64_t lastUsed[] = {50, 10, 40, 20, 30};
        const std::int64_t pastes[] = {1, 5, 0, 2, 3};
        return ClipFields{.text = "member " + std::to_string(index),
                          .lastUsedAt = lastUsed[index],
                          .pinned = true,
                          .pinOrder = pinOrders[index] == 0 ? std::nullopt : std::optional<double>(pinOrders[index]),
                          .pinnedAt = index == 1 ? std::nullopt : std::optional<std::int64_t>(100 + (index * 3) % 5),
                          .pasteCount = pastes[index]};
    });
    library.write([&](Connection& connection) {
        // Clip 3 has its latest kind 1 event at 700 and clip 1 at 600, which puts clip 3 first
        // when sorting by last pasted. The kind 0 events at 999 must be ignored; if they counted,
        // both clips would tie at 999.
        for (auto [clip, at] : {std::pair{1, 500}, {3, 700}, {1, 600}}) {
            connection.execute("INSERT INTO clip_event (clip_id, kind, at) VALUES (?, 1, ?)", c[clip].rowID, at);
            connection.execute("INSERT INTO clip_event (clip_id, kind, at) VALUES (?, 0, 999)", c[clip].rowID);
        }
    });
    const auto board = [&](std::optional<std::string> sortMode) {
        const PinboardID made = library.pinboard(std::nullopt, std::move(sortMode));
        // The order of adding matches neither the planting order nor its reverse, so a board that
        // fell back to recency would show a different list.
        library.addToPinboard(made, {c[2], c[0], c[4], c[1], c[3]});
        return made;
    };
    const PinboardID unsorted = board(std::nullopt);

    // The stored sort is matched by exact letter case: "dateAdded" shows the latest addition
    // first, while "DateAdded" is treated like no stored sort and gives the board's own order. In
    // the last pasted case, clips 4, 2 and 0 have no paste event and follow the others newest
    // first.
    const struct {
        const char* name;
        SearchScope scope;
        std::optional<PinboardSort> scopeSort;
        std::vector<ClipID> order;
    } cases[] = {
        {"pinboard without a stored sort", SearchScope::pinboard(unsorted), std::nullopt, {c[2].id, c[0].id, c[4].id, c[1].id, c[3].id}},
        {"pinboard sorted by date added",
         SearchScope::pinboard(board("dateAdded")),
         std::nullopt,
         {c[3].id, c[1].id, c[4].id, c[0].id, c[2].id}},
        {"a stored sort in other letter case",
         SearchScope::pinboard(board("DateAdded")),
         std::nullopt,
         {c[2].id, c[0].id, c[4].id, c[1].id, c[3].id}},
        {"the query's sort wins",
         SearchScope::pinboard(board("dateAdded")),
         PinboardSort::lastCopied,
         {c[0].id, c[2].id, c[4].id, c[3].id, c[1].id}},
        {"last pasted, never pasted last",
         SearchScope::pinboard(unsorted),
         PinboardSort::lastPasted,
         {c[3].id, c[1].id, c[4].id, c[2].id, c[0].id}},
        {"most pasted", SearchScope::pinboard(unsorted), PinboardSort::mostPasted, {c[1].id, c[4].id, c[3].id, c[0].id, c[2].id}},
        {"pinned list by pin order, unplaced last", pinned, std::nullopt, {c[1].id, c[3].id, c[0].id, c[4].id, c[2].id}},
        {"pinned list by date pinned", pinned, PinboardSort::dateAdded, {c[3].id, c[4].id, c[2].id, c[0].id, c[1].id}},
    };
    for (const auto& orderCase : cases) {
        SCOPED_TRACE(orderCase.name);
        SearchQuery asked = query("", {}, orderCase.scope, 2);
        // When empty, the scope's stored sort or default order applies; when set, it overrides the
        // stored sort.
        asked.scopeSort = orderCase.scopeSort;
        const std::vector<SearchPage> pages = walk(asked);
        EXPECT_EQ(itemsOf(pages), orderCase.order);
        // Five rows in pages of 2 make pages of 2, 2 and 1. This has to be an ASSERT, since the
        // checks below index into `pages`.
        ASSERT_EQ(pages.size(), 3u);
        // In ordered scopes the cursor is the count of rows already passed, not a recency: 2 after
        // the first page and 4 after the second.
        EXPECT_EQ(pages[0].next, SearchCursor{2});
        EXPECT_EQ(pages[1].next, SearchCursor{4});
    }

    SearchQuery whole = query("", {}, SearchScope::pinboard(unsorted), 5);
    EXPECT_EQ(library.search(whole).next, std::nullopt) << "exactly a page of rows has no next page";
    // A cursor of zero or below is read as offset 0, so the first row is still the board's first
    // clip.
    for (std::int64_t start : {0, -3}) {
        whole.cursor = SearchCursor{start};
        EXPECT_EQ(idsOf(library.search(whole).items).front(), c[2].id) << "cursor " << start << " starts at the top";
    }
    // "-2" drops only "member 2", which is the board's first clip, and the other four keep their
    // manual order.
    EXPECT_EQ(firstPage(query("member -2", {}, SearchScope::pinboard(unsorted))), (std::vector<ClipID>{c[0].id, c[4].id, c[1].id, c[3].id}))
        << "text narrows an ordered scope without changing its order";
}

TEST_F(SearchRepositoryTest, RelevancePagesRankTheBestMatchFirst)
{
    const PlantedClip inBody = library.plant({.text = "kiwi smoothie", .pinned = true});
    // Planted after the body match, so recency would put this clip first. Only ranking by
    // relevance can bring the older clip to the top.
    const PlantedClip inExtra = library.plant({.text = "fruit bowl", .windowTitle = "kiwi shop"});
    const PlantedClip other = library.plant({.text = "banana", .pinned = true});

    SearchQuery relevance = query("kiwi", {}, history, 1);
    relevance.sort = SearchSort::relevance;
    const std::vector<SearchPage> pages = walk(relevance);
    EXPECT_EQ(itemsOf(pages), (std::vector<ClipID>{inBody.id, inExtra.id})) << "the text outweighs the window title";
    // Relevance pages count rows, like ordered scopes: one row has been passed, so the cursor is
    // 1.
    EXPECT_EQ(pages.front().next, SearchCursor{1});
    EXPECT_EQ(firstPage(query("kiwi")), (std::vector<ClipID>{inExtra.id, inBody.id})) << "recency order for comparison";

    // walk() paged through a copy, so this query still has no cursor and the changed scope is
    // searched from its first row.
    relevance.scope = pinned;
    EXPECT_EQ(firstPage(relevance), std::vector<ClipID>{inBody.id});
    // "banana" is the one clip without the word in its text or its window title.
    relevance.text = "-kiwi";
    relevance.scope = history;
    EXPECT_EQ(firstPage(relevance), std::vector<ClipID>{other.id}) << "without a positive term relevance pages by recency";
}

TEST_F(SearchRepositoryTest, RelevancePagesFollowOneRankingOfEveryMatch)
{
    // Many ties and many distinct scores: the word's count, the text's length and the window
    // title vary independently; some clips are deleted, locked or pinned.
    const std::vector<PlantedClip> clips = library.plantMany(240, [](std::int64_t index) {
        // The moduli 11, 4, 5, 3, 6, 2 and 17 run out of step with each other, mixing the
        // properties across the clips. When index % 4 is 0 the text has no "kiwi", and such a clip
        // can match only through its window title.
        std::string text = "word" + std::to_string(index % 11);
        for (std::int64_t count = 0; count < index % 4; ++count)
            text += " kiwi";
        for (std::int64_t count = 0; count < index % 5; ++count)
            text += " filler";
        return ClipFields{.text = text,
                          .windowTitle = index % 3 == 0 ? std::optional<std::string>("kiwi shop") : std::nullopt,
                          .pinned = index % 6 == 1,
                          .locked = index % 2 == 0,
                          .deleted = index % 17 == 3};
    });
    // Clips deleted behind the repository's back keep their full-text rows.
    library.write([&](Connection& connection) {
        for (std::size_t index = 5; index < clips.size(); index += 17)
            connection.execute("UPDATE clip SET deleted_at = 1 WHERE id = ?", clips[index].rowID);
    });
    const PinboardID board = library.pinboard();
    // The board holds the clips at indices 40 to 139, 100 in all, including some that are deleted
    // or do not match.
    library.addToPinboard(board, std::vector<PlantedClip>(clips.begin() + 40, clips.begin() + 140));

    // The ranking in one statement over every match, summaries and all, as pages were once read.
    const auto ranking = [&](const std::string& join, const std::string& condition, const StatementArguments& joinArguments) {
        return library.read([&](Connection& connection) {
            // Arguments bind in the order of the question marks in the SQL. The join comes before
            // the WHERE clause, so its arguments must precede the match expression.
            StatementArguments arguments = joinArguments;
            arguments.emplace_back(*FullTextQuery("kiwi").match);
            // bm25 gives better matches smaller values, so ascending order puts the best first.
            // The weights 1.0 and 0.5 make the text count more than the window title, and
            // `recency_seq DESC` settles ties newest first, which gives one fixed order to compare
            // with.
            Statement rows = connection.query(
                "SELECT " + std::string(ClipRows::summaryColumns)
                    + " FROM clip_search JOIN clip AS c ON c.recency_seq = clip_search.rowid LEFT JOIN app AS a ON a.id = c.source_app_id "
                    + join + " WHERE c.deleted_at IS NULL AND clip_search MATCH ?" + condition
                    + " ORDER BY bm25(clip_search, 1.0, 0.5), c.recency_seq DESC",
                arguments);
            std::vector<ClipSummary> summaries;
            while (rows.step())
                summaries.push_back(ClipRows::decodeSummary(rows).summary);
            return summaries;
        });
    };
    // The join in `ranking` needs the board's integer row id, while the test holds only its uuid.
    const std::int64_t boardRowID = library.read([&](Connection& connection) {
        Statement row = connection.query("SELECT id FROM pinboard WHERE uuid = ?", board.uuid().bytes());
        return row.step() ? row.int64(0) : 0;
    });
    const struct {
        const char* name;
        SearchQuery asked;
        std::vector<ClipSummary> expected;
    } cases[] = {
        {"history", query("kiwi", {}, history, 13), ranking("", "", {})},
        {"a filter", query("kiwi", {SearchFilter(SearchFilter::Case::lockedOnly)}, history, 9), ranking("", " AND c.is_locked = 1", {})},
        {"pinned", query("kiwi", {}, pinned, 4), ranking("", " AND c.is_pinned = 1", {})},
        {"a manual pinboard", query("kiwi", {}, SearchScope::pinboard(board), 10),
         ranking("JOIN pinboard_clip AS scope ON scope.clip_id = c.id AND scope.pinboard_id = ?", "", {boardRowID})},
    };
    // Taken by value because the sort is set on each case's query, and `cases` is const.
    for (auto relevanceCase : cases) {
        SCOPED_TRACE(relevanceCase.name);
        // Guarantees at least four pages per case. For the history case with limit 13, there must
        // be more than 39 matches. Without this, a ranking that fit one page would pass without
        // testing the page boundaries.
        ASSERT_GT(relevanceCase.expected.size(), 3 * static_cast<std::size_t>(relevanceCase.asked.limit));
        relevanceCase.asked.sort = SearchSort::relevance;
        std::vector<ClipSummary> items;
        for (const SearchPage& page : walk(relevanceCase.asked))
            items.insert(items.end(), page.items.begin(), page.items.end());
        // Compares whole summaries, not just ids, so a page that ranks its rows correctly but
        // decodes wrong fields for them fails as well.
        EXPECT_EQ(items, relevanceCase.expected);
    }
}

TEST_F(SearchRepositoryTest, ScopesWithoutAnOrderOfTheirOwnOrNothingToShow)
{
    const PlantedClip image = library.plant({.kind = "image"});
    const PlantedClip text = library.plant({.text = "words"});
    const PlantedClip newerImage = library.plant({.kind = "image"});

    const PinboardID smart = library.pinboard(SmartRule::kind(ContentKind::image));
    SearchQuery smartQuery = query("", {}, SearchScope::pinboard(smart));
    // A smart pinboard's members come from its rule and have no stored order, so this sort must
    // have no effect on the result.
    smartQuery.scopeSort = PinboardSort::mostPasted;
    EXPECT_EQ(firstPage(smartQuery), (std::vector<ClipID>{newerImage.id, image.id})) << "a smart pinboard pages by recency";

    const PinboardID deleted = library.pinboard();
    // The clip itself stays live; only its board is deleted. The search must give an empty,
    // complete page without a cursor, so that a caller stops instead of asking again.
    library.addToPinboard(deleted, {text});
    library.deletePinboard(deleted);
    const SearchPage none = library.search(query("", {}, SearchScope::pinboard(deleted)));
    EXPECT_TRUE(none.items.empty());
    EXPECT_EQ(none.next, std::nullopt);
    EXPECT_TRUE(none.isComplete);

    // A limit below 1 is raised to 1. With three live clips, the page holds the newest one and
    // still has a cursor for the rest.
    for (std::int64_t limit : {0, -4}) {
        const SearchPage one = library.search(query("", {}, history, limit));
        EXPECT_EQ(idsOf(one.items), std::vector<ClipID>{newerImage.id}) << "limit " << limit << " counts as 1";
        EXPECT_TRUE(one.next);
    }
}

TEST_F(SearchRepositoryTest, ARegexPinboardTestsEachClipsPresentTextAgainAfterAnEdit)
{
    // Works on the same database as the library, so edits made through it are what the next search
    // reads.
    ClipRepository clips(library.database, library.blobs, library.time, library.sealer);
    // Each clip tests another place for the pattern: the note, the title and the text. The fourth
    // has matching text but is sensitive, which keeps it off the board until the last step. The
    // lower-case pattern "inv-\d" must also match "INV-7".
    const PlantedClip noted = library.plant({.text = "lunch", .note = "invoice INV-7"});
    const PlantedClip titled = library.plant({.text = "draft", .title = "letter"});
    const PlantedClip written = library.plant({.text = "INV-9 paid"});
    const PlantedClip sensitive = library.plant({.text = "INV-4", .sensitivity = 1});
    const SearchQuery board = query("", {}, SearchScope::pinboard(library.pinboard(SmartRule::matchesRegex("inv-\\d"))));
    const auto edit = [&](const PlantedClip& clip, auto mutation) { syncWait(clips.apply(ClipMutation{std::move(mutation)}, clip.id)); };
    // Changes the text by plain SQL without going through the repository, so the search has to
    // notice the new text from the row itself.
    const auto setPreview = [&](const PlantedClip& clip, const std::string& text) {
        library.write(
            [&](Connection& connection) { connection.execute("UPDATE clip SET preview_text = ? WHERE id = ?", text, clip.rowID); });
    };

    struct Step {
        const char* edit;
        std::function<void()> apply;
        std::vector<ClipID> page;
    };
    // The steps share one library and build on each other, so their order matters. A result
    // remembered per clip rather than per text would go stale at the first edit. Edited clips keep
    // their recency: `noted` is the oldest and returns to the end of the page, not the top.
    const Step steps[] = {
        {"none: every text tested", [] {}, {written.id, noted.id}},
        {"none: answered from what was tested", [] {}, {written.id, noted.id}},
        {"a note no longer matches", [&] { edit(noted, ClipMutation::Annotate{"paid"}); }, {written.id}},
        {"a title now matches", [&] { edit(titled, ClipMutation::Rename{"INV-3 letter"}); }, {written.id, titled.id}},
        {"a preview no longer matches", [&] { setPreview(written, "settled"); }, {titled.id}},
        {"a note back to a text tested before", [&] { edit(noted, ClipMutation::Annotate{"invoice INV-7"}); }, {titled.id, noted.id}},
        {"a sensitive clip made ordinary",
         [&] { edit(sensitive, ClipMutation::SetSensitivity{Sensitivity::none}); },
         {sensitive.id, titled.id, noted.id}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.edit);
        step.apply();
        // The same query is asked after every step. firstPage() takes it by value, so each search
        // starts from the top.
        EXPECT_EQ(firstPage(board), step.page);
    }
}

} // namespace
} // namespace tavlo
