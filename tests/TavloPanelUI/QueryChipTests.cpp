// Chip labels in a fixed zone and clock: kinds in an "or" list with the badge kind only for one,
// facets, unnamed applications, pinboards and tags, and every form of the date label.
#include "TavloPanelUI/Query/QueryChip.h"

#include "DomainFakes/SampleSummaries.h"
#include "TavloDomain/FacetKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::numberedUUID;

// 2026-03-14 15:30 UTC, a Saturday.
constexpr std::int64_t chipNow = 1'773'502'200'000;
// Midnight at the start of the same day: 55'800'000 ms, or 15 hours 30 minutes, before chipNow.
constexpr std::int64_t chipToday = 1'773'446'400'000;
// Whole days can be subtracted from midnight and land on midnight, because the context's zone is
// UTC, which has no clock changes.
constexpr std::int64_t dayLength = 86'400'000;

// Sets none of the name lookups, so chips made with it fall back to their labels for unnamed
// things. Tests that need names add the lookups to their own copy.
QueryChip::Context fixedContext()
{
    return {.locale = Locale("en_US"), .now = Timestamp(chipNow), .timeZone = "UTC"};
}

// One filter word at the start of the query, followed by a space.
QueryChip chipOf(const SearchFilter& filter, const QueryChip::Context& context = fixedContext())
{
    // The range {0, 4} covers "word" and leaves out the space, which must not turn up as typed
    // text either.
    const std::string query = "word ";
    const QueryChip::Chips made = QueryChip::chips(query, {QueryToken::filter(filter, {0, 4})}, context);
    EXPECT_EQ(made.chips.size(), 1U);
    EXPECT_EQ(made.typedText, "");
    // EXPECT does not stop the test, so an empty list has to be caught here before front() is
    // called on it.
    return made.chips.empty() ? QueryChip{} : made.chips.front();
}

TEST(QueryChipTest, FilterChipsTakeTheirKeyPartsLabelsAndKinds)
{
    QueryChip::Context named = fixedContext();
    // Knows one identifier and answers nullopt for any other, so a single app filter can show a
    // name and a bare identifier side by side.
    named.appName = [](const std::string& id) -> std::optional<std::string> {
        return id == "org.gnome.Nautilus" ? std::optional<std::string>("Files") : std::nullopt;
    };
    struct Case {
        const char* name;
        SearchFilter filter;
        std::string display;
        std::optional<ContentKind> kind;
    };
    // Kinds are listed by raw name whatever order they are given in: link, image, code reads
    // "Code, Image, or Link". Facets are joined with a comma and no "or". The badge kind is set
    // for exactly one kind; two kinds or a facet leave it empty.
    const Case cases[] = {
        {"three kinds, an or-list sorted by raw name", SearchFilter::kinds({ContentKind::link, ContentKind::image, ContentKind::code}),
         "Type: Code, Image, or Link", std::nullopt},
        {"two kinds", SearchFilter::kinds({ContentKind::link, ContentKind::image}), "Type: Image or Link", std::nullopt},
        {"one kind gives its badge", SearchFilter::kinds({ContentKind::text}), "Type: Text", ContentKind::text},
        {"facets by raw name", SearchFilter::facets({FacetKind::ipAddress, FacetKind::codeLanguage}), "Type: codeLanguage, ipAddress",
         std::nullopt},
        {"an unnamed app keeps its identifier", SearchFilter::apps({"org.gnome.Nautilus", "com.example.Gone"}),
         "App: com.example.Gone or Files", std::nullopt},
        {"an unnamed pinboard", SearchFilter::pinboard(PinboardID(numberedUUID(3))), "In: New Pinboard", std::nullopt},
        {"an unnamed tag", SearchFilter::tag(TagID(numberedUUID(4))), "#", std::nullopt},
        {"a domain", SearchFilter::sourceDomain("example.org"), "From: example.org", std::nullopt},
        {"pinned", SearchFilter(SearchFilter::Case::pinnedOnly), "Is: Pinned", std::nullopt},
        {"text in images", SearchFilter(SearchFilter::Case::hasRecognizedText), "Has: Text in Image", std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QueryChip chip = chipOf(testCase.filter, named);
        EXPECT_EQ(chip.displayText(), testCase.display);
        EXPECT_EQ(chip.kind, testCase.kind);
        // The source is the word as it stands in the query, not text made from the filter, so it
        // is "word" for all the cases.
        EXPECT_EQ(chip.source, "word");
    }
}

TEST(QueryChipTest, NamedPinboardsAndTagsReadTheirLookups)
{
    QueryChip::Context named = fixedContext();
    // Both lookups answer for any id, since these checks are about the label and not about which
    // id is asked for.
    named.pinboardName = [](const PinboardID&) { return std::optional<std::string>("Work"); };
    named.tagName = [](const TagID&) { return std::optional<std::string>("urgent"); };
    EXPECT_EQ(chipOf(SearchFilter::pinboard(PinboardID(numberedUUID(3))), named).displayText(), "In: Work");
    const QueryChip tag = chipOf(SearchFilter::tag(TagID(numberedUUID(4))), named);
    EXPECT_EQ(tag.displayText(), "#urgent");
    // A tag's "#" belongs to its label, so there is no separate key part as there is with "In:".
    EXPECT_EQ(tag.keyPart, std::nullopt);
}

TEST(QueryChipTest, DateRangesReadAsTodayYesterdayLastDaysSinceOrTwoDates)
{
    struct Case {
        const char* name;
        std::int64_t lower;
        std::int64_t upper;
        std::string label;
    };
    // An end less than a minute before now counts as now, as the 59-second case shows. With such
    // an end, a start at midnight gives "Today" or "Last 2 Days", and 900 ms past midnight still
    // passes, while 9 hours past gives "Since Mar 12". Yesterday's midnight up to now is "Since
    // Mar 13"; "Yesterday" needs the range to end at today's midnight. Otherwise both dates are
    // shown: 13 and 9 days before March 14 are March 1 and March 5.
    const Case cases[] = {
        {"from the start of today", chipToday, chipNow, "Today"},
        {"up to a minute before now still runs to now", chipToday, chipNow - 59'000, "Today"},
        {"from the start of two days ago", chipToday - 2 * dayLength, chipNow, "Last 2 Days"},
        {"within a second of that start", chipToday - 2 * dayLength + 900, chipNow, "Last 2 Days"},
        {"from the middle of that dayLength", chipToday - 2 * dayLength + 9 * 3'600'000, chipNow, "Since Mar 12"},
        {"from the start of yesterday is since", chipToday - dayLength, chipNow, "Since Mar 13"},
        {"the whole of yesterday", chipToday - dayLength, chipToday, "Yesterday"},
        {"a past range", chipToday - 13 * dayLength, chipToday - 9 * dayLength, "Mar 1 \u2013 Mar 5"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(QueryChip::dateRangeLabel(Timestamp(testCase.lower), Timestamp(testCase.upper), fixedContext()), testCase.label);
        // The same ranges go through a whole chip as well: a date label stands alone, without a
        // key part.
        EXPECT_EQ(chipOf(SearchFilter::created(Timestamp(testCase.lower), Timestamp(testCase.upper))).keyPart, std::nullopt);
    }
}

TEST(QueryChipTest, IdenticalWordsGiveChipsOfTheirOwnTokenIndex)
{
    // "is:pinned" has 9 characters, so the words lie at {0, 9} and {10, 19}, with the end not
    // included and the space at 9 between them.
    const std::string query = "is:pinned is:pinned ";
    const SearchFilter pinned(SearchFilter::Case::pinnedOnly);
    const QueryChip::Chips made =
        QueryChip::chips(query, {QueryToken::filter(pinned, {0, 9}), QueryToken::filter(pinned, {10, 19})}, fixedContext());
    ASSERT_EQ(made.chips.size(), 2U);
    EXPECT_EQ(made.chips[0].tokenIndex, 0);
    EXPECT_EQ(made.chips[1].tokenIndex, 1);
    // The two chips have the same filter and the same word, yet must not compare equal, or a
    // change to one could be taken for the other.
    EXPECT_NE(made.chips[0], made.chips[1]);
}

} // namespace
} // namespace tavlo
