// Search requests: filter equality and hashing, scopes and sorts.
#include "TavloDomain/SearchPage.h"
#include "TavloDomain/SearchQuery.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

// Treats search requests as values that can be compared and hashed. Filters, scopes and whole
// queries are built twice or altered in one place, then checked for equality; where two values are
// equal, their hashes must agree too, as hashed containers require. Differing values are not
// required to have differing hashes, since collisions are allowed.
TEST(SearchFilter, SetsCompareAndHashAsSets)
{
    auto first = SearchFilter::kinds({ContentKind::pdf, ContentKind::text, ContentKind::image});
    std::set<ContentKind> reversed;
    // Inserted in another order than above; `std::set` sorts its elements, so both filters hold
    // the same sequence.
    for (ContentKind kind : {ContentKind::image, ContentKind::text, ContentKind::pdf})
        reversed.insert(kind);
    auto second = SearchFilter::kinds(reversed);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::hash<SearchFilter>{}(first), std::hash<SearchFilter>{}(second));
    EXPECT_NE(first, SearchFilter::kinds({ContentKind::pdf, ContentKind::text}));
}

TEST(SearchFilter, CaseAndPayloadBothCount)
{
    // One UUID serves both identifiers, so the case is all that separates the two filters.
    const UUID uuid = UUID::random();
    EXPECT_NE(SearchFilter::pinboard(PinboardID(uuid)), SearchFilter::tag(TagID(uuid)));
    EXPECT_NE(SearchFilter::apps({"example.com"}), SearchFilter::sourceDomain("example.com"));
    EXPECT_NE(SearchFilter(SearchFilter::Case::pinnedOnly), SearchFilter(SearchFilter::Case::lockedOnly));
    // With two empty sets there is no element to compare, and the case alone must keep them apart.
    EXPECT_NE(SearchFilter::kinds({}), SearchFilter::facets({}));
    // A range whose ends coincide is a valid payload and compares like other ranges.
    EXPECT_EQ(SearchFilter::created(Timestamp(5), Timestamp(5)), SearchFilter::created(Timestamp(5), Timestamp(5)));
    EXPECT_NE(SearchFilter::created(Timestamp(5), Timestamp(5)), SearchFilter::created(Timestamp(5), Timestamp(6)));
}

TEST(SearchQuery, EqualQueriesHashAlikeAndAnyFieldMakesThemDiffer)
{
    SearchQuery query{"invoice",
                      {SearchFilter(SearchFilter::Case::excludeSensitive)},
                      SearchScope(SearchScope::Case::history),
                      SearchQuery::defaultLimit,
                      std::nullopt,
                      SearchSort::recency,
                      std::nullopt};
    EXPECT_EQ(SearchQuery::defaultLimit, 60);
    SearchQuery copy = query;
    EXPECT_EQ(copy, query);
    EXPECT_EQ(std::hash<SearchQuery>{}(copy), std::hash<SearchQuery>{}(query));

    // Changes the cursor alone, so moving to another page already makes a different query.
    copy.cursor = SearchCursor{42};
    EXPECT_NE(copy, query);
    // The copy is restored before each change; otherwise an earlier difference would hide a field
    // that equality ignores.
    copy = query;
    copy.scope = SearchScope::pinboard(PinboardID(UUID::random()));
    EXPECT_NE(copy, query);
    copy = query;
    copy.scopeSort = PinboardSort::manual;
    EXPECT_NE(copy, query);
}

TEST(SearchScope, PinboardScopesCompareByTheirPinboard)
{
    const PinboardID pinboard(UUID::random());
    EXPECT_EQ(SearchScope::pinboard(pinboard), SearchScope::pinboard(pinboard));
    // Both scopes have the same case, so the inequality must come from the random identifier.
    EXPECT_NE(SearchScope::pinboard(pinboard), SearchScope::pinboard(PinboardID(UUID::random())));
    EXPECT_NE(SearchScope(SearchScope::Case::history), SearchScope(SearchScope::Case::pinned));
}

TEST(SearchSort, ConvertsFromItsExactRawTextOnly)
{
    EXPECT_EQ(fromRawValue<SearchSort>("relevance"), SearchSort::relevance);
    EXPECT_EQ(fromRawValue<SearchSort>("Recency"), std::nullopt);
    constexpr auto sorts = allCases<SearchSort>();
    EXPECT_EQ(sorts.size(), 2u);
    // Position matters as well as number: `recency` must stay the first sort listed.
    EXPECT_EQ(sorts.front(), SearchSort::recency);
}

} // namespace
} // namespace tavlo
