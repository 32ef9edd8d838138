// Parsing query texts, in English and Turkish, into queries and tokens.
#include "TavloSearch/QueryParser.h"

#include "SearchTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::hourMilliseconds;
using testing::utc;
using testing::wednesday;

// Checks how a typed search text becomes a query made of free text, filters and a sort, plus a
// list of tokens with their places in the text. The fixture gives one parser counting listers for
// applications, pinboards and tags, and a counting clock, so a test can check both the result and
// how often a source was read. One large table covers the syntax; smaller tests cover lookups,
// token ranges and filter merging. Expected day filters come from a helper that turns Istanbul
// calendar days into UTC milliseconds.
SearchFilter istanbulDays(int firstYear, unsigned firstMonth, unsigned firstDay, int lastYear, unsigned lastMonth, unsigned lastDay)
{
    // Istanbul is three hours ahead of UTC, so a local day starts at 21:00 UTC on the day before
    // and ends one millisecond before 21:00 UTC. For 3 January 2024 this gives 2 January
    // 21:00:00.000 to 3 January 20:59:59.999. Both ends belong to the range, hence the minus one.
    return SearchFilter::created(Timestamp(utc(firstYear, firstMonth, firstDay) - 3 * hourMilliseconds),
                                 Timestamp(utc(lastYear, lastMonth, lastDay) + 21 * hourMilliseconds - 1));
}

// The number serves as both the identifier and the sort order, so it must differ for each
// pinboard.
Pinboard pinboard(std::uint32_t number, std::string name)
{
    return Pinboard{
        .id = PinboardID(testing::numberedUUID(number)),
        .name = std::move(name),
        .colorToken = std::nullopt,
        .symbolName = std::nullopt,
        .sortOrder = static_cast<double>(number),
        .rule = std::nullopt,
        .sort = PinboardSort::manual,
    };
}

// The names are picked for the lookup rules. "Work" is also the start of "Workouts", so
// "board:work" shows that a full name beats a prefix, while "board:worko" fits one name only. The
// two "Travel" names make "board:travel" ambiguous, which has to give an invalid token.
const Pinboard work = pinboard(1, "Work");
const Pinboard workouts = pinboard(2, "Workouts");
const Pinboard travelA = pinboard(3, "Travel A");
const Pinboard travelB = pinboard(4, "Travel B");
// Shares its name with a pinboard but has another identifier, so a lookup in the wrong list would
// show up as a wrong filter.
const Tag workTag{TagID(testing::numberedUUID(11)), "Work", std::nullopt};
// The dotted capital İ and the ş check that tag names are compared after normalization: "#iş" must
// find this tag.
const Tag turkishTag{TagID(testing::numberedUUID(12)), "İş", std::nullopt};

// The counters are shared pointers copied into the listers, so the parser and the tests see the
// same numbers. They and the clock must stay declared above the parser, whose initializer reads
// them.
class QueryParserTest : public ::testing::Test {
protected:
    // The scope is fixed to history because these tests look only at what the text itself
    // contributes.
    ParsedQuery parse(std::string_view text) const { return parser.parse(text, SearchScope(SearchScope::Case::history)); }

    // The clock stands on Wednesday, 3 January 2024, which the expected dates in the table below
    // are worked out from.
    std::shared_ptr<testing::CountingTimeSource> time = std::make_shared<testing::CountingTimeSource>(wednesday);
    std::shared_ptr<int> appListings = std::make_shared<int>(0);
    std::shared_ptr<int> pinboardListings = std::make_shared<int>(0);
    std::shared_ptr<int> tagListings = std::make_shared<int>(0);
    // The arguments are the lists of applications, pinboards and tags, then the clock and the
    // calendar. Several application names begin alike on purpose: "app:safari" must give Safari
    // without its Technology Preview, while "app:goo" is only a prefix and gives both Chrome
    // entries.
    QueryParser parser{
        [listings = appListings] {
            ++*listings;
            return std::vector<AppIdentity>{
                {"com.apple.Safari", "Safari"},
                {"com.apple.SafariTechnologyPreview", "Safari Technology Preview"},
                {"com.google.Chrome", "Google Chrome"},
                {"com.google.Chrome.canary", "Google Chrome Canary"},
                {"com.apple.mail", "Mail"},
                {"com.microsoft.VSCode", "Visual Studio Code"},
            };
        },
        [listings = pinboardListings] {
            ++*listings;
            return std::vector<Pinboard>{work, workouts, travelA, travelB};
        },
        [listings = tagListings] {
            ++*listings;
            return std::vector<Tag>{workTag, turkishTag};
        },
        time,
        Calendar("Europe/Istanbul", "tr-TR"),
    };
};

// One letter per token: Text, Filter, Sort, Invalid.
std::string tokenCases(const std::vector<QueryToken>& tokens)
{
    std::string cases;
    // The enum value is used as an index into "TFSI", so the letters must stand in the order in
    // which the token cases are declared. Reordering or adding a case means changing this string
    // too.
    for (const QueryToken& token : tokens)
        cases.push_back("TFSI"[static_cast<int>(token.tokenCase())]);
    return cases;
}

// Each row is a full parse. An invalid token adds neither text nor a filter, so "type:blah" leaves
// an empty query with one "I". A colon after an unknown word, as in "foo:bar" or "12:30", makes
// plain text instead.
TEST_F(QueryParserTest, ClassifiesTokensAndBuildsTheQuery)
{
    const SearchFilter pinned(SearchFilter::Case::pinnedOnly);
    // "Today" covers the whole local day. The rows for "hafta" and "ay" end on the same day and
    // count it in: 28 December to 3 January is 7 days, 5 December to 3 January is 30.
    const SearchFilter today = istanbulDays(2024, 1, 3, 2024, 1, 3);
    const SearchFilter image = SearchFilter::kinds({ContentKind::image});
    // The number of filters can be smaller than the number of "F" letters, because the query holds
    // merged filters and the tokens do not. "is:pinned in:pinned" gives "FF" but one filter. The
    // two created filters of "after:" and "before:" stay apart, each with one open end: the
    // largest 64-bit value or zero.
    const struct {
        const char* text;
        const char* freeText;
        std::vector<SearchFilter> filters;
        const char* tokens;
        // Recency is the sort a text gets when it names none, so only rows that expect relevance,
        // or want to stress the sort, spell it out. "sort:oldest" is invalid and leaves it
        // unchanged.
        SearchSort sort = SearchSort::recency;
    } cases[] = {
        {"", "", {}, ""},
        {" \t\n\u00A0 ", "", {}, ""},
        {"a\r\nb\u2003c", "a b c", {}, "TTT"},
        {"report -old \"exact phrase\"", "report -old \"exact phrase\"", {}, "TTT"},
        {"type:image kittens app:safari -dogs", "kittens -dogs", {image, SearchFilter::apps({"com.apple.Safari"})}, "FTFT"},

        // Bare date words; quoted or negated they are free text.
        {"today", "", {today}, "F"},
        {"BUGÜN", "", {today}, "F"},
        {"hafta", "", {istanbulDays(2023, 12, 28, 2024, 1, 3)}, "F"},
        {"ay", "", {istanbulDays(2023, 12, 5, 2024, 1, 3)}, "F"},
        {"\"today\"", "\"today\"", {}, "T"},
        {"-today", "-today", {}, "T"},
        {"wed", "wed", {}, "T"},

        // Types.
        {"type:image", "", {image}, "F"},
        {"tür:görsel,link", "", {SearchFilter::kinds({ContentKind::image, ContentKind::link})}, "F"},
        {"type:uuid,md", "", {SearchFilter::facets({FacetKind::uuid, FacetKind::markdown})}, "F"},
        {"kind:date", "", {SearchFilter::kinds({ContentKind::date})}, "F"},
        {"type:image,uuid", "", {}, "I"},
        {"type:blah", "", {}, "I"},
        {"type:", "", {}, "I"},
        {"type:,", "", {}, "I"},
        {"type:\"\"", "", {}, "I"},
        {"-type:image", "", {}, "I"},
        {"-word", "-word", {}, "T"},

        // Colons that make no filter.
        {"foo:bar", "foo:bar", {}, "T"},
        {"12:30", "12:30", {}, "T"},
        {":x", ":x", {}, "T"},
        {"\"type:image\"", "\"type:image\"", {}, "T"},

        // Applications.
        {"app:safari", "", {SearchFilter::apps({"com.apple.Safari"})}, "F"},
        {"uygulama:SAFARİ", "", {SearchFilter::apps({"com.apple.Safari"})}, "F"},
        {"app:chrome", "", {SearchFilter::apps({"com.google.Chrome"})}, "F"},
        {"app:goo", "", {SearchFilter::apps({"com.google.Chrome", "com.google.Chrome.canary"})}, "F"},
        {"app:\"Visual Studio Code\" notes", "notes", {SearchFilter::apps({"com.microsoft.VSCode"})}, "FT"},
        {"app:visualstudiocode", "", {SearchFilter::apps({"com.microsoft.VSCode"})}, "F"},
        {"app:com.example.Tool", "", {SearchFilter::apps({"com.example.Tool"})}, "F"},
        {"app:safari,mail", "", {SearchFilter::apps({"com.apple.Safari", "com.apple.mail"})}, "F"},
        {"app:nosuchapp", "", {}, "I"},
        {"app:\"com.example tool\"", "", {}, "I"},
        {"app:\" \"", "", {}, "I"},

        // Pinboards and states.
        {"board:work", "", {SearchFilter::pinboard(work.id)}, "F"},
        {"board:worko", "", {SearchFilter::pinboard(workouts.id)}, "F"},
        {"koleksiyon:WORKOUTS", "", {SearchFilter::pinboard(workouts.id)}, "F"},
        {"board:travel", "", {}, "I"},
        {"board:\"Travel B\"", "", {SearchFilter::pinboard(travelB.id)}, "F"},
        {"in:pinned", "", {pinned}, "F"},
        {"pano:sabit", "", {pinned}, "F"},
        {"is:locked", "", {SearchFilter(SearchFilter::Case::lockedOnly)}, "F"},
        {"durum:düzenlendi", "", {SearchFilter(SearchFilter::Case::editedOnly)}, "F"},
        {"is:archived", "", {}, "I"},
        {"is:pinned in:pinned", "", {pinned}, "FF"},

        // Tags.
        {"#work", "", {SearchFilter::tag(workTag.id)}, "F"},
        {"#iş", "", {SearchFilter::tag(turkishTag.id)}, "F"},
        {"etiket:WORK", "", {SearchFilter::tag(workTag.id)}, "F"},
        {"#nosuchtag", "#nosuchtag", {}, "T"},
        {"-#work", "-#work", {}, "T"},
        {"#type:image", "#type:image", {}, "T"},
        {"#", "#", {}, "T"},
        {"tag:", "", {}, "I"},

        // Sorting: the last sort token wins.
        {"sort:best sort:new", "", {}, "SS", SearchSort::recency},
        {"sort:new sort:best", "", {}, "SS", SearchSort::relevance},
        {"sırala:eşleşme", "", {}, "S", SearchSort::relevance},
        {"sort:oldest", "", {}, "I", SearchSort::recency},

        // Merging.
        {"type:image type:link", "", {SearchFilter::kinds({ContentKind::image, ContentKind::link})}, "FF"},
        {"after:2024-01-01 before:2024-02-01",
         "",
         {SearchFilter::created(Timestamp(utc(2024, 1, 1) - 3 * hourMilliseconds), Timestamp(std::numeric_limits<std::int64_t>::max())),
          SearchFilter::created(Timestamp(0), Timestamp(utc(2024, 2, 1) - 3 * hourMilliseconds - 1))},
         "FF"},

        // Dates, sources and "has".
        {"önce:dün", "", {SearchFilter::created(Timestamp(0), Timestamp(utc(2024, 1, 2) - 3 * hourMilliseconds - 1))}, "F"},
        {"on:someday", "", {}, "I"},
        {"from:https://WWW.Example.COM/path?q=1", "", {SearchFilter::sourceDomain("example.com")}, "F"},
        {"kaynak:docs.github.com", "", {SearchFilter::sourceDomain("docs.github.com")}, "F"},
        {"from:localhost", "", {}, "I"},
        {"has:OCR", "", {SearchFilter(SearchFilter::Case::hasRecognizedText)}, "F"},
        {"var:yazı", "", {SearchFilter(SearchFilter::Case::hasRecognizedText)}, "F"},
        {"has:image", "", {}, "I"},

        // Quotes.
        {"say \"hello world", "say \"hello world\"", {}, "TT"},
        {"\u201Ctwo words\u201D", "\"two words\"", {}, "T"},
        {"\u201Eiki kelime\u201C", "\"iki kelime\"", {}, "T"},
        {"-\"unclosed", "-\"unclosed\"", {}, "T"},
        {"\"\"", "", {}, "T"},
        {"-\u201C\u201D", "", {}, "T"},
        {"ab\"c d\"e", "ab\"c d\"e", {}, "T"},
    };
    // Quotes are normalized in the free text: curly ones become straight and a missing closing
    // quote is added, so an unclosed "hello world" comes out closed. An empty phrase still counts
    // as a text token but adds no text.
    for (const auto& testCase : cases) {
        // Names the row's text in a failure message, since all rows run through the same lines.
        SCOPED_TRACE(testCase.text);
        const ParsedQuery parsed = parse(testCase.text);
        EXPECT_EQ(parsed.query.text, testCase.freeText);
        EXPECT_EQ(parsed.query.filters, testCase.filters);
        EXPECT_EQ(tokenCases(parsed.tokens), testCase.tokens);
        EXPECT_EQ(parsed.query.sort, testCase.sort);
        // The last three checks hold for every row: no text may change the page size, the cursor
        // or the scope's own sort.
        EXPECT_EQ(parsed.query.limit, 60);
        EXPECT_EQ(parsed.query.cursor, std::nullopt);
        EXPECT_EQ(parsed.query.scopeSort, std::nullopt);
    }
}

// An identifier written out in full is taken as it is, even if no list knows it, so the listers
// need not run.
TEST_F(QueryParserTest, AWrittenIdentifierNamesAPinboardOrTagWithoutTheLists)
{
    // Belongs to none of the fixture's pinboards or tags, so a lookup by list could not produce
    // these filters.
    const std::string unknown = "0190A3F2-0000-7000-8000-000000000042";
    const PinboardID pinboardID(*UUID::parse(unknown));
    EXPECT_EQ(parse("board:" + unknown).query.filters, std::vector{SearchFilter::pinboard(pinboardID)});
    EXPECT_EQ(parse("#" + unknown).query.filters, std::vector{SearchFilter::tag(TagID(*UUID::parse(unknown)))});
    EXPECT_EQ(*pinboardListings, 0);
    EXPECT_EQ(*tagListings, 0);
}

// The counters are never reset, so each block below compares running totals.
TEST_F(QueryParserTest, ListsAndTheClockAreReadOnlyWhenNeededAndOncePerParse)
{
    // Plain words, kinds, states, sorts and domains are decided by the text alone, so no list and
    // no clock reading is needed. Pinned is a state here and does not need the pinboard list.
    parse("report -old type:image is:pinned sort:best from:example.com");
    EXPECT_EQ(*appListings + *pinboardListings + *tagListings, 0);
    EXPECT_EQ(time->readings(), 0);

    // Each list is wanted by two tokens, and both "today" and "before:3d" depend on the current
    // time. One reading per parse also means that all dates in a text are counted from the same
    // moment.
    parse("app:safari app:mail board:work in:workouts #work tag:work today after:2024 before:3d");
    EXPECT_EQ(*appListings, 1);
    EXPECT_EQ(*pinboardListings, 1);
    EXPECT_EQ(*tagListings, 1);
    EXPECT_EQ(time->readings(), 1);

    // A new parse sees the lists and the time anew.
    parse("app:safari today");
    // Up by one since the last block: a parser that kept its lists from an earlier parse would
    // still show 1.
    EXPECT_EQ(*appListings, 2);
    EXPECT_EQ(time->readings(), 2);
}

TEST_F(QueryParserTest, TokensKeepTheirTextRangeAndUnmergedFilter)
{
    // The escapes matter for the offsets, which count UTF-8 bytes: each curly quote takes three
    // bytes and the ö takes two.
    const std::string text = "type:image  type:blah \u201Cg\u00F6rsel\u201D type:link";
    const ParsedQuery parsed = parse(text);
    // Stops here on a wrong count, because the lines below index the tokens.
    ASSERT_EQ(parsed.tokens.size(), 4u);
    EXPECT_EQ(parsed.tokens[0], QueryToken::filter(SearchFilter::kinds({ContentKind::image}), {0, 10}));
    EXPECT_EQ(parsed.tokens[1], QueryToken::invalid("type:blah", {12, 21}));
    // The range is 3 + 7 + 3 = 13 bytes long, from 22 to 35. The token keeps the curly quotes as
    // typed, while the query text has straight ones.
    EXPECT_EQ(parsed.tokens[2], QueryToken::text("\u201Cg\u00F6rsel\u201D", {22, 22 + 13}));
    // Holds the link kind alone, although the query unites it with the image kind of the first
    // token.
    EXPECT_EQ(parsed.tokens[3], QueryToken::filter(SearchFilter::kinds({ContentKind::link}), {36, 45}));
    EXPECT_EQ(parsed.query.text, "\"g\u00F6rsel\"");
}

// Ranges must leave out the whitespace around a token. If they took it along, cutting "-draft"
// would join its neighbours into one word.
TEST_F(QueryParserTest, CuttingATokensRangeRemovesExactlyThatToken)
{
    const std::string text = "report  \"annual plan\"  -draft\ttype:image";
    const auto ranges = QueryParser::tokenRanges(text);
    const std::vector<std::string> tokens{"report", "\"annual plan\"", "-draft", "type:image"};
    ASSERT_EQ(ranges.size(), tokens.size());
    for (std::size_t index = 0; index < ranges.size(); ++index) {
        SCOPED_TRACE(tokens[index]);
        const QueryTokenRange range = ranges[index];
        EXPECT_EQ(text.substr(range.lowerBound, range.upperBound - range.lowerBound), tokens[index]);

        // Starts from the full text in each round, because the ranges are offsets into that text
        // and would be wrong after an earlier cut.
        std::string cut = text;
        cut.erase(range.lowerBound, range.upperBound - range.lowerBound);
        std::vector<std::string> remaining;
        for (QueryTokenRange left : QueryParser::tokenRanges(cut))
            remaining.push_back(cut.substr(left.lowerBound, left.upperBound - left.lowerBound));
        // The other tokens must come out unchanged and in order when the shortened text is split
        // again, despite the doubled gap left by the cut.
        std::vector<std::string> expected = tokens;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(index));
        EXPECT_EQ(remaining, expected);
    }
}

// Kinds and applications are united at the place of their first occurrence, equal filters are
// dropped, and different date ranges stay separate. Ten filters become six here.
TEST(QueryParserMerge, UnitesSetsInPlaceAndDropsRepeats)
{
    const SearchFilter january = SearchFilter::created(Timestamp(1), Timestamp(2));
    const SearchFilter february = SearchFilter::created(Timestamp(3), Timestamp(4));
    const SearchFilter pinned(SearchFilter::Case::pinnedOnly);
    const std::vector<SearchFilter> filters{
        january,
        SearchFilter::kinds({ContentKind::image}),
        pinned,
        SearchFilter::apps({"a"}),
        SearchFilter::kinds({ContentKind::link}),
        pinned,
        february,
        SearchFilter::apps({"b"}),
        SearchFilter::facets({FacetKind::uuid}),
        january,
    };
    // The link kind moves up to the image kind in second place and application "b" joins "a" in
    // fourth. January's repeat at the end vanishes, and facets do not mix with kinds.
    const std::vector<SearchFilter> expected{
        january,  SearchFilter::kinds({ContentKind::image, ContentKind::link}),
        pinned,   SearchFilter::apps({"a", "b"}),
        february, SearchFilter::facets({FacetKind::uuid}),
    };
    EXPECT_EQ(QueryParser::mergeFilters(filters), expected);
}

} // namespace
} // namespace tavlo
