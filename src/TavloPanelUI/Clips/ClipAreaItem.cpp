/*
 * Builds the flat list the clip area draws from the panel's results, snippets and best match.
 * `build` lays down the label, the snippets and a leading best clip, then hands the remaining
 * results to `extend`, which adds the clips and opens dividers between them. A later page goes
 * straight to `extend` with the Progress that `build` wrote out, so a list and its Progress belong
 * together. Passing a different pinned section or day setting for a later page would break the
 * match with a list built in one go.
 */
#include "TavloPanelUI/Clips/ClipAreaItem.h"

#include "Platform/Text/Calendar.h"
#include "Platform/Text/DateFormatting.h"
#include "Platform/Text/Locale.h"
#include "TavloPanelUI/Strings/PanelEmptyStateAndChipStrings.h"

#include <algorithm>
#include <cmath>

namespace tavlo {

namespace {

constexpr double millisecondsPerDay = 86'400'000.0;

// Whole calendar days from one day's start to another's. Days across a clock change last 23 or
// 25 hours, so the span in standard days rounds to the count.
std::int64_t daysBetween(std::int64_t fromDayStart, std::int64_t toDayStart)
{
    // Truncating would turn a 23-hour day (82,800,000 ms, or 0.958 of a standard day) into 0, and
    // yesterday would be titled as today.
    return std::llround(static_cast<double>(toDayStart - fromDayStart) / millisecondsPerDay);
}

} // namespace

std::string ClipAreaItem::id() const
{
    struct Identity {
        std::string operator()(const Day& day) const { return "day-" + day.id; }
        std::string operator()(const BestMatchLabel&) const { return "best"; }
        std::string operator()(const Clip& clip) const { return clip.summary.id.uuid().uuidString(); }
        std::string operator()(const SnippetMatch& match) const { return "snippet-" + match.snippet.id.uuid().uuidString(); }
    };
    return std::visit(Identity{}, item);
}

std::vector<ClipAreaItem> ClipAreaItem::build(std::span<const ClipSummary> results, std::span<const Snippet> snippets,
                                              const std::optional<BestMatch>& bestMatch, bool showsDays, std::int64_t now,
                                              const Calendar& calendar, const Locale& locale, std::optional<IndexRange> pinnedSection,
                                              Progress* progress)
{
    std::vector<ClipAreaItem> items;
    // The 8 leaves room for the label and some dividers; more of them only cost a reallocation.
    items.reserve(results.size() + snippets.size() + 8);
    if (bestMatch)
        items.push_back({BestMatchLabel{}});
    for (const Snippet& snippet : snippets)
        items.push_back({SnippetMatch{snippet}});

    Progress listed;
    const ClipID* bestClip = bestMatch ? bestMatch->clip() : nullptr;
    // The best clip moves up only when it is also the first result. Setting `listed` to 1 makes
    // `extend` begin at result 1, so the clip is not listed twice. No day is recorded for it, so
    // with days shown the next unpinned clip opens a divider even if both are from the same day.
    if (bestClip && !results.empty() && results.front().id == *bestClip) {
        items.push_back({Clip{results.front(), 0}});
        listed.listed = 1;
    }
    extend(items, listed, results, showsDays, now, calendar, locale, pinnedSection);
    if (progress != nullptr)
        *progress = listed;
    return items;
}

void ClipAreaItem::extend(std::vector<ClipAreaItem>& items, Progress& progress, std::span<const ClipSummary> results, bool showsDays,
                          std::int64_t now, const Calendar& calendar, const Locale& locale, std::optional<IndexRange> pinnedSection)
{
    // The `min` keeps the unsigned subtraction from wrapping when fewer results arrive than were
    // listed: 4 results with 10 listed add 0, not a huge number.
    items.reserve(items.size() + results.size() - std::min(results.size(), progress.listed) + 8);
    for (std::size_t position = progress.listed; position < results.size(); ++position) {
        const auto index = static_cast<std::int64_t>(position);
        const ClipSummary& summary = results[position];
        if (pinnedSection && index >= pinnedSection->lower && index < pinnedSection->upper) {
            // Only the section's first index opens its divider, so a page that starts inside the
            // section does not repeat it.
            if (index == pinnedSection->lower)
                items.push_back({Day{PanelUIStrings::scopePinned(locale), "pinned-section"}});
            items.push_back({Clip{summary, index}});
            // Forgetting the day makes the first clip after the section open its own divider,
            // whatever day came before.
            progress.day.reset();
            continue;
        }
        if (showsDays) {
            // An instant beyond what the calendar can place opens no divider of its own.
            const std::optional<std::int64_t> day = calendar.startOfDay(summary.lastUsedAt.milliseconds);
            if (day && day != progress.day) {
                progress.day = day;
                // The result index keeps dividers apart when the same day opens twice, as it can
                // after the pinned section. A day starting at 86,400,000 ms opened by result 3
                // gets "86400-3".
                const std::string dayID = std::to_string(*day / 1000) + "-" + std::to_string(index);
                items.push_back({Day{dayTitle(*day, now, calendar, locale), dayID}});
            }
        }
        items.push_back({Clip{summary, index}});
    }
    // A shorter result list never moves the progress back.
    progress.listed = std::max(progress.listed, results.size());
}

std::string ClipAreaItem::dayTitle(std::int64_t dayStart, std::int64_t now, const Calendar& calendar, const Locale& locale)
{
    const std::optional<std::int64_t> today = calendar.startOfDay(now);
    const std::optional<std::int64_t> day = calendar.startOfDay(dayStart);
    // Unset when either instant cannot be placed, which takes today's title just as a future day's
    // negative count does. Past that check `day` is known to hold a value.
    const std::optional<std::int64_t> count = today && day ? std::optional(daysBetween(*day, *today)) : std::nullopt;
    if (!count || *count < 1)
        return PanelUIStrings::areaToday(locale);
    if (*count == 1)
        return PanelUIStrings::areaYesterday(locale);
    const DateFormatPlace place{locale.identifier(), calendar.timeZoneIdentifier()};
    return formattedDateFromSkeleton(*day, *count <= 6 ? "EEEE" : "MMMMy", place);
}

} // namespace tavlo
