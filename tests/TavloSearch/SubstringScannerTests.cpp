// Building the substring scanner, needles of query texts, scanning, and the in-memory test of a
// query's scope and filters.
#include "TavloSearch/SearchSession.h"
#include "TavloSearch/SubstringScanner.h"

#include "SearchTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::clip;
using testing::idsOf;
using testing::sharedSummaries;
using testing::summary;
using Needles = SubstringScanner::Needles;

// The tests build scanners from in-memory summaries made by the numbered fakes, so clip(n) names
// the summary made with number n and results can be checked as lists of ids. Text given to a
// scanner is split into needles and compared with the normalised text its entries hold, in the
// order of the summaries. Later tests add what narrows a scan: a limit, clips already seen and a
// callback. The last test calls the callback's counterpart in SearchSession, a predicate built
// from a query's scope and filters, directly on summaries.
TEST(SubstringScanner, HoldsTheFirstFiveThousandNonSensitiveSummariesInOrder)
{
    std::vector<ClipSummary> summaries;
    // Half of the 12,000 summaries are non-sensitive. That leaves 6,000 candidates, more than the
    // scanner holds, so the cap is reached as well as the filter.
    for (std::uint32_t number = 0; number < 12'000; ++number) {
        summaries.push_back(summary(number, "text " + std::to_string(number)));
        // Even numbers keep their default sensitivity. Number 1 becomes sensitive and 3 a one-time
        // code, so both kinds have to be left out.
        if (number % 2 == 1)
            summaries.back().sensitivity = number % 4 == 1 ? Sensitivity::sensitive : Sensitivity::oneTimeCode;
    }
    const SubstringScanner scanner(sharedSummaries(summaries));
    // An assertion that stops the test, because front() and back() below need a non-empty list.
    ASSERT_EQ(scanner.entries().size(), SubstringScanner::maximumEntries);
    EXPECT_EQ(scanner.entries().front().summary->id, clip(0));
    EXPECT_EQ(scanner.entries()[1].summary->id, clip(2));
    // The 5,000th even number counted from 0 is 2 × 4,999 = 9,998; 10,000 and later no longer fit.
    EXPECT_EQ(scanner.entries().back().summary->id, clip(9'998));
    EXPECT_EQ(*scanner.entries().back().normalized, "text 9998");
}

TEST(SubstringScanner, RebuildingReusesTheNormalisedTextOfUnchangedPreviews)
{
    // The accented texts have a normalised form that differs from the preview. The first build
    // gets an empty scanner as its predecessor, so nothing can be reused yet.
    const std::vector<ClipSummary> first{summary(1, "Crème brûlée"), summary(2, "Ünlü"), summary(3, "same")};
    const SubstringScanner scanner = SubstringScanner::build(sharedSummaries(first), {});

    std::vector<ClipSummary> second = first;
    // One clip changes its preview and another its title alone, which separates the two cases: the
    // normalised text depends on the preview, not on the title.
    second[1].previewText = "Değişti";
    second[2].title = "A new title";
    const SubstringScanner rebuilt = SubstringScanner::build(sharedSummaries(second), scanner);

    ASSERT_EQ(rebuilt.entries().size(), 3u);
    // Without the asterisk the handles are compared, not the characters. Equal text that had been
    // normalised again would fail here.
    EXPECT_EQ(rebuilt.entries()[0].normalized, scanner.entries()[0].normalized); // the very same bytes
    EXPECT_NE(rebuilt.entries()[1].normalized, scanner.entries()[1].normalized);
    EXPECT_EQ(*rebuilt.entries()[1].normalized, "degisti");
    EXPECT_EQ(rebuilt.entries()[2].normalized, scanner.entries()[2].normalized);
    // Reusing the text must not bring back the old summary: the entry carries the new title.
    EXPECT_EQ(rebuilt.entries()[2].summary->title, "A new title");

    // Clips that were not taken in are not carried over; those that were keep their bytes.
    const SubstringScanner smaller = SubstringScanner::build(sharedSummaries({second[0]}), rebuilt);
    ASSERT_EQ(smaller.entries().size(), 1u);
    EXPECT_EQ(smaller.entries()[0].summary->id, clip(1));
    EXPECT_EQ(smaller.entries()[0].normalized, scanner.entries()[0].normalized);
}

TEST(SubstringScanner, SplitsTextIntoIncludedAndExcludedNeedles)
{
    // Expected needles are listed as included, then excluded. The first minus before a word
    // excludes and a second one belongs to the needle, so --x excludes "-x"; inside a word or
    // inside quotes a minus is plain text. A quote also ends the word before it, so ab"cd"ef gives
    // three needles. Spaces inside quotes are kept, an unclosed quote runs to the end, and empty
    // needles are dropped.
    const struct {
        const char* text;
        Needles expected;
    } cases[] = {
        {"a -b \"c d\" -\"e f\"", {{"a", "c d"}, {"b", "e f"}}},
        {"--x", {{}, {"-x"}}},
        {"-x", {{}, {"x"}}},
        {"x-ray", {{"x-ray"}, {}}},
        {"\"-quoted\"", {{"-quoted"}, {}}},
        {"Crème \"ÇAY  saati\"", {{"creme", "cay  saati"}, {}}},
        {"ab\"cd\"ef", {{"ab", "cd", "ef"}, {}}},
        {"\"unclosed phrase", {{"unclosed phrase"}, {}}},
        {"  \"\" -  - ", {{}, {}}},
        {"", {{}, {}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(SubstringScanner::needles(testCase.text), testCase.expected);
    }
}

TEST(SubstringScanner, FindsEveryIncludedNeedleAnywhereAndNoExcludedOne)
{
    // The order of this list is the order in which matches are expected back.
    const SubstringScanner scanner(sharedSummaries({
        summary(1, "abcd"),
        summary(2, "Café au lait"),
        summary(3, "x alone"),
        summary(4, "x and y"),
        summary(5, "CAFE society"),
        summary(6, ""),
    }));
    // Unquoted "afe soc" is two needles, both found in "CAFE society"; quoted with two spaces it
    // is one needle that the single space there cannot match. "x -y" keeps clip 3 and drops clip
    // 4, which has a y. Exclusions alone find nothing, although several clips lack an x, and a
    // limit of zero or below gives an empty result.
    const struct {
        const char* text;
        std::int64_t limit;
        std::vector<ClipID> expected;
    } cases[] = {
        {"bc", 10, {clip(1)}},
        {"CAFÉ", 10, {clip(2), clip(5)}},
        {"afe soc", 10, {clip(5)}},
        {"\"afe  soc\"", 10, {}},
        {"x -y", 10, {clip(3)}},
        {"-x", 10, {}},
        {"x", 1, {clip(3)}},
        {"x", 0, {}},
        {"x", -1, {}},
        {"a very long needle beyond every preview", 10, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(idsOf(scanner.matches(testCase.text, testCase.limit)), testCase.expected);
    }

    // Ten equally good matches show that the limit keeps the first ones in entry order.
    std::vector<ClipSummary> many;
    for (std::uint32_t number = 0; number < 10; ++number)
        many.push_back(summary(number, "match"));
    EXPECT_EQ(idsOf(SubstringScanner(sharedSummaries(many)).matches("match", 3)), (std::vector{clip(0), clip(1), clip(2)}));
}

TEST(SubstringScanner, TheFilteredScanSkipsSeenClipsAndAsksTheTestOnlyForNeedleMatches)
{
    const SubstringScanner scanner(sharedSummaries({summary(1, "tea"), summary(2, "coffee"), summary(3, "green tea"), summary(4, "tea")}));
    std::vector<ClipID> tested;
    // Of the four clips, 1 contains "tea" but counts as seen, and 2 lacks the needle. Clips 3 and
    // 4 reach the callback, which refuses 4, so 3 alone is found.
    const auto found = scanner.scan(SubstringScanner::needles("tea"), 10, {clip(1)}, [&](const ClipSummary& item) {
        tested.push_back(item.id);
        return item.id != clip(4);
    });
    EXPECT_EQ(idsOf(found), std::vector{clip(3)});
    // The recorded calls prove the order of the checks: seen clips and needles are dealt with
    // before the callback runs.
    EXPECT_EQ(tested, (std::vector{clip(3), clip(4)}));
}

TEST(SearchSessionMemoryPredicate, TestsScopeAndFiltersOnASummary)
{
    // The three summaries differ in flags, kind, app and creation time, so that a filter selects a
    // recognisable subset. The third argument is the creation time that the bounds case relies on.
    ClipSummary pinnedLocked = summary(1, "", 1'000);
    pinnedLocked.isPinned = true;
    pinnedLocked.isLocked = true;
    pinnedLocked.kind = ContentKind::link;
    pinnedLocked.sourceApp = AppIdentity{"com.apple.Safari", "Safari"};
    ClipSummary pinnedOnly = summary(2, "", 2'000);
    pinnedOnly.isPinned = true;
    ClipSummary plain = summary(3, "", 3'000);
    plain.isEdited = true;
    plain.hasRecognizedText = true;
    plain.sensitivity = Sensitivity::sensitive;
    const std::vector<ClipSummary> summaries{pinnedLocked, pinnedOnly, plain};

    const SearchScope history(SearchScope::Case::history);
    const SearchScope pinned(SearchScope::Case::pinned);
    // Empty kinds or facets restrict nothing. One condition that a summary cannot answer, such as
    // a facet, a pinboard or a tag, makes the whole query go without a predicate, even when it
    // stands beside lockedOnly, which could be tested alone.
    const struct {
        const char* name;
        SearchScope scope;
        std::vector<SearchFilter> filters;
        std::optional<std::vector<ClipID>> accepted; // none: no in-memory test
    } cases[] = {
        {"everything", history, {}, std::vector{clip(1), clip(2), clip(3)}},
        {"pinned and locked", pinned, {SearchFilter(SearchFilter::Case::lockedOnly)}, std::vector{clip(1)}},
        {"kinds", history, {SearchFilter::kinds({ContentKind::link})}, std::vector{clip(1)}},
        {"empty kinds", history, {SearchFilter::kinds({})}, std::vector{clip(1), clip(2), clip(3)}},
        {"apps", history, {SearchFilter::apps({"com.apple.Safari"})}, std::vector{clip(1)}},
        {"created bounds are included",
         history,
         {SearchFilter::created(Timestamp(2'000), Timestamp(3'000))},
         std::vector{clip(2), clip(3)}},
        {"edited", history, {SearchFilter(SearchFilter::Case::editedOnly)}, std::vector{clip(3)}},
        {"recognised text", history, {SearchFilter(SearchFilter::Case::hasRecognizedText)}, std::vector{clip(3)}},
        {"not sensitive", history, {SearchFilter(SearchFilter::Case::excludeSensitive)}, std::vector{clip(1), clip(2)}},
        {"empty facets", history, {SearchFilter::facets({})}, std::vector{clip(1), clip(2), clip(3)}},
        {"facets", pinned, {SearchFilter(SearchFilter::Case::lockedOnly), SearchFilter::facets({FacetKind::uuid})}, std::nullopt},
        {"pinboard scope", SearchScope::pinboard(PinboardID(testing::numberedUUID(9))), {}, std::nullopt},
        {"pinboard", history, {SearchFilter::pinboard(PinboardID(testing::numberedUUID(9)))}, std::nullopt},
        {"tag", history, {SearchFilter::tag(TagID(testing::numberedUUID(9)))}, std::nullopt},
        {"source domain", history, {SearchFilter::sourceDomain("example.com")}, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The query text stays empty, so that scope and filters are the whole of what is tested.
        SearchQuery query{"", testCase.filters, testCase.scope, 60, std::nullopt, SearchSort::recency, std::nullopt};
        const auto predicate = SearchSession::memoryPredicate(query);
        // Stopping on a mismatch keeps the dereference of the expected list below valid: past this
        // line both are present or both absent.
        ASSERT_EQ(predicate.has_value(), testCase.accepted.has_value());
        if (!predicate)
            continue;
        std::vector<ClipID> accepted;
        for (const ClipSummary& item : summaries) {
            if ((*predicate)(item))
                accepted.push_back(item.id);
        }
        EXPECT_EQ(accepted, *testCase.accepted);
    }
}

} // namespace
} // namespace tavlo
