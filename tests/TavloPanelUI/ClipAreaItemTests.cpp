// The clip area's item list: best match first, snippets, the hoisted best clip, then clips under
// day dividers that a pinned section interrupts, with stable ids and day titles by distance, and a
// list extended by more results as one build of them all.
#include "TavloPanelUI/Clips/ClipAreaItem.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/Locale.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::clip;
using testing::numberedUUID;

// Fixed to UTC so that the day boundaries, and with them the dividers, do not shift with the time
// zone of the machine. It has to stay above the definition of now, whose initialiser calls at()
// and so uses this calendar; globals of one source file are initialised in the order they are
// written.
const Calendar utc("UTC", "en_US");
const Locale english("en_US");

std::int64_t at(int day, int hour, int minute = 0)
{
    return utc.instant({{2026, 3, day}, hour, minute}).value();
}

// Tuesday, 17 March 2026, noon.
const std::int64_t now = at(17, 12);

// The time of last use is the one field set here, and it is what places a clip under a day divider
// in these tests.
ClipSummary usedAt(std::uint32_t number, std::int64_t instant)
{
    ClipSummary summary = testing::summary(number);
    summary.lastUsedAt = Timestamp(instant);
    return summary;
}

Snippet snippet(std::uint32_t number)
{
    return Snippet{.id = SnippetID(numberedUUID(number)), .title = "Sign-off", .body = "Thanks", .useCount = 0, .modifiedAt = Timestamp(0)};
}

std::vector<std::string> idsOf(const std::vector<ClipAreaItem>& items)
{
    std::vector<std::string> ids;
    for (const ClipAreaItem& item : items)
        ids.push_back(item.id());
    return ids;
}

// A clip's item id is the bare UUID, while snippets and dividers carry the prefixes "snippet-" and
// "day-".
std::string clipID(std::uint32_t number)
{
    return clip(number).uuid().uuidString();
}
std::string dayID(int day, int index)
{
    // The id joins the day's midnight, divided by 1000, with the index of the first result under
    // the divider. That index counts results and not list items: in the interrupted list below,
    // the second divider for the 17th is item 5 but has index 3. Without it, two dividers for the
    // same day would share one id.
    return "day-" + std::to_string(at(day, 0) / 1000) + "-" + std::to_string(index);
}

TEST(ClipAreaItemTest, OrderOfLabelSnippetsHoistedClipAndDividers)
{
    const std::vector<ClipSummary> sameDay{usedAt(1, at(17, 9)), usedAt(2, at(17, 8))};
    const std::vector<Snippet> snippets{snippet(7)};
    const std::string snippetID = "snippet-" + numberedUUID(7).uuidString();
    struct Case {
        const char* name;
        std::vector<ClipSummary> results;
        std::vector<Snippet> snippets;
        std::optional<BestMatch> bestMatch;
        bool showsDays;
        std::optional<ClipAreaItem::IndexRange> pinned;
        std::vector<std::string> ids;
    };
    // The fourth result returns to the day of the first two. The range {1, 3} excludes its end and
    // covers results 1 and 2, that is clips 2 and 3, which lie on different days but stand under
    // the one pinned divider.
    const std::vector<ClipSummary> interrupted{usedAt(1, at(17, 9)), usedAt(2, at(17, 8)), usedAt(3, at(16, 8)), usedAt(4, at(17, 7))};
    // The "best" label appears for any best match, but a clip is moved in front of the dividers
    // just when it is the first result. For clip 2 the label stands alone at the top and the clip
    // keeps its place under its day.
    const std::vector<Case> cases{
        {"nothing at all", {}, {}, std::nullopt, true, std::nullopt, {}},
        {"a snippet best match hoists no clip",
         sameDay,
         snippets,
         BestMatch{SnippetID(numberedUUID(7))},
         false,
         std::nullopt,
         {"best", snippetID, clipID(1), clipID(2)}},
        {"the first result as best match comes first without divider",
         sameDay,
         snippets,
         BestMatch{clip(1)},
         true,
         std::nullopt,
         {"best", snippetID, clipID(1), dayID(17, 1), clipID(2)}},
        {"a best match further down stays in place",
         sameDay,
         {},
         BestMatch{clip(2)},
         true,
         std::nullopt,
         {"best", dayID(17, 0), clipID(1), clipID(2)}},
        {"no day dividers, but the pinned section keeps its divider",
         interrupted,
         {},
         std::nullopt,
         false,
         ClipAreaItem::IndexRange{1, 3},
         {clipID(1), "day-pinned-section", clipID(2), clipID(3), clipID(4)}},
        {"a pinned section interrupts the days and the next clip opens a divider again",
         interrupted,
         {},
         std::nullopt,
         true,
         ClipAreaItem::IndexRange{1, 3},
         {dayID(17, 0), clipID(1), "day-pinned-section", clipID(2), clipID(3), dayID(17, 3), clipID(4)}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto items = ClipAreaItem::build(testCase.results, testCase.snippets, testCase.bestMatch, testCase.showsDays, now, utc,
                                               english, testCase.pinned);
        EXPECT_EQ(idsOf(items), testCase.ids);
    }
    // The ids say nothing about a divider's title or a clip's index, so two items are compared in
    // full. Clip 3 is item 3 of the list but carries 2, its index among the results.
    const auto pinnedItems = ClipAreaItem::build(interrupted, {}, std::nullopt, false, now, utc, english, ClipAreaItem::IndexRange{1, 3});
    EXPECT_EQ(pinnedItems[1], (ClipAreaItem{ClipAreaItem::Day{"Pinned", "pinned-section"}}));
    EXPECT_EQ(pinnedItems[3], (ClipAreaItem{ClipAreaItem::Clip{interrupted[2], 2}}));
}

TEST(ClipAreaItemTest, ResultsThatGrewExtendTheListAsOneBuildOfThemAllWouldList)
{
    // The days run 17, 17, 16, 16, 17, 15, 15. Cutting this list at each length from 1 to 6 makes
    // the extension start both in the middle of a day and exactly where the day changes, and once
    // where an earlier day's title comes back.
    const std::vector<ClipSummary> results{usedAt(1, at(17, 9)), usedAt(2, at(17, 8)), usedAt(3, at(16, 8)), usedAt(4, at(16, 7)),
                                           usedAt(5, at(17, 7)), usedAt(6, at(15, 9)), usedAt(7, at(15, 8))};
    struct Case {
        const char* name;
        std::optional<BestMatch> bestMatch;
        bool showsDays;
        std::optional<ClipAreaItem::IndexRange> pinned;
    };
    const std::vector<Case> cases{
        {"days", std::nullopt, true, std::nullopt},
        {"no days", std::nullopt, false, std::nullopt},
        {"the first result hoisted as the best match", BestMatch{clip(1)}, true, std::nullopt},
        {"a pinned section between days", std::nullopt, true, ClipAreaItem::IndexRange{2, 4}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto whole = ClipAreaItem::build(results, {}, testCase.bestMatch, testCase.showsDays, now, utc, english, testCase.pinned);
        // Starts at one result, not at none: extend takes no best match, so a hoisted first clip
        // must already have been placed by build.
        for (std::size_t first = 1; first < results.size(); ++first) {
            SCOPED_TRACE(first);
            ClipAreaItem::Progress progress;
            // The pinned range is that of the full list even when fewer results are given. With
            // first = 1 the range {2, 4} lies wholly beyond them, and with first = 3 the cut falls
            // inside the pinned section.
            auto items = ClipAreaItem::build(std::span(results).first(first), {}, testCase.bestMatch, testCase.showsDays, now, utc, english,
                                             testCase.pinned, &progress);
            EXPECT_EQ(progress.listed, first);
            // Takes all results, not just the new ones, and continues after progress.listed, which
            // build has set to first. Items and progress belong together and are both updated, as
            // the checks below confirm.
            ClipAreaItem::extend(items, progress, results, testCase.showsDays, now, utc, english, testCase.pinned);
            EXPECT_EQ(items, whole);
            EXPECT_EQ(progress.listed, results.size());
        }
    }
}

TEST(ClipAreaItemTest, DayTitlesByDistanceFromToday)
{
    struct Case {
        std::int64_t usedAt;
        const char* title;
    };
    // Distance counts calendar days, not spans of 24 hours. The 16th at 23:59 is about twelve
    // hours before now and already "Yesterday". The 11th is six days back and still gets its
    // weekday; the 10th is seven and gets month and year, although 23:59 is less than seven full
    // days ago. A later day, the 19th, counts as "Today".
    const std::vector<Case> cases{
        {at(17, 23, 30), "Today"},
        {at(19, 10), "Today"},
        {at(16, 23, 59), "Yesterday"},
        {at(15, 0), "Sunday"},
        {at(11, 10), "Wednesday"},
        {at(10, 23, 59), "March 2026"},
        {utc.instant({{2025, 12, 31}, 12, 0}).value(), "December 2025"},
    };
    for (const Case& testCase : cases) {
        const auto items =
            ClipAreaItem::build(std::vector{usedAt(1, testCase.usedAt)}, {}, std::nullopt, true, now, utc, english, std::nullopt);
        // One clip gives a divider and the clip itself. The count is asserted first because the
        // next line reads the divider at index 0.
        ASSERT_EQ(items.size(), 2U);
        EXPECT_EQ(std::get<ClipAreaItem::Day>(items[0].item).title, testCase.title);
    }
}

} // namespace
} // namespace tavlo
