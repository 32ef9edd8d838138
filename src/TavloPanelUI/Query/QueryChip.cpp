/*
 * Turns parsed query tokens into labelled chips and the text left beside them. One test,
 * `isChipToken`, picks the tokens for both `chips` and `typedText`, and `textOutside` cuts their
 * words from the query, so both calls give the same typed text for the same input. `filterParts`
 * and `sortChip` produce the wording, and `chips` then adds the source text and token index. The
 * token ranges must have been made from the very query text passed with them, because they are
 * used as offsets into it.
 */
#include "TavloPanelUI/Query/QueryChip.h"

#include "Platform/Text/Calendar.h"
#include "Platform/Text/DateFormatting.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/ListText.h"
#include "TavloDomain/FacetKind.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloSupport/CollapsedSpaces.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tavlo {
namespace {

constexpr std::int64_t dayMilliseconds = 86'400'000;
constexpr std::int64_t secondMilliseconds = 1'000;
// A range whose end lies this close before now still runs up to now.
constexpr std::int64_t upToNowSlack = 60'000;
constexpr std::string_view enDashBetween = " \u2013 ";

// The part of a chip that depends on its filter alone; `chips` moves these fields into the chip
// and fills in the rest.
struct FilterParts {
    std::optional<std::string> keyPart;
    std::string label;
    std::optional<ContentKind> kind;
};

// Calling an empty std::function throws, so a lookup that was never set is treated like one that
// finds no name.
template <typename ID> std::optional<std::string> lookedUp(const std::function<std::optional<std::string>(const ID&)>& lookup, const ID& id)
{
    return lookup ? lookup(id) : std::nullopt;
}

std::string orList(const std::vector<std::string>& names, const Locale& locale)
{
    return listText(names, ListKind::disjunction, ListWidth::standard, locale);
}

// Both the day arithmetic and the printed dates take their zone from here, so a label never names
// a day of one zone that was counted in another.
std::string zoneOf(const QueryChip::Context& context)
{
    return context.timeZone.empty() ? currentTimeZoneIdentifier() : context.timeZone;
}

// The skeleton only names the fields, day and short month; the locale decides their order and
// punctuation. No year is shown.
std::string dayAndMonth(Timestamp instant, const QueryChip::Context& context)
{
    const std::string zone = zoneOf(context);
    return formattedDateFromSkeleton(instant.milliseconds, "dMMM", {context.locale.identifier(), zone});
}

// Each case picks a key part, a label and, for a single content kind, a badge kind. Lookups that
// find nothing fall back to a text that can still be shown, so a deleted pinboard or an unknown
// application does not fail.
FilterParts filterParts(const SearchFilter& filter, const QueryChip::Context& context)
{
    const Locale& locale = context.locale;
    const std::string is = PanelUIStrings::chipIs(locale);
    switch (filter.filterCase()) {
    case SearchFilter::Case::kinds: {
        // Sorted by raw name, so the label reads the same whatever order the user typed.
        std::vector<ContentKind> kinds(filter.contentKinds().begin(), filter.contentKinds().end());
        std::ranges::sort(kinds, {}, [](ContentKind kind) { return rawValue(kind); });
        std::vector<std::string> names;
        for (ContentKind kind : kinds)
            names.push_back(kindName(kind, locale));
        // Only a set of exactly one kind passes its kind on; with two or more, a single badge
        // would stand for just part of the filter.
        return {PanelUIStrings::chipType(locale), orList(names, locale), kinds.size() == 1 ? std::optional(kinds.front()) : std::nullopt};
    }
    case SearchFilter::Case::facets: {
        std::vector<std::string> names;
        for (FacetKind facet : filter.facetKinds())
            names.emplace_back(rawValue(facet));
        // Sorted for a stable label, as the kinds are. These raw names are joined with plain
        // commas rather than by `orList`, so this label is the same in every locale.
        std::ranges::sort(names);
        std::string joined;
        for (const std::string& name : names)
            joined += (joined.empty() ? "" : ", ") + name;
        return {PanelUIStrings::chipType(locale), joined, std::nullopt};
    }
    case SearchFilter::Case::apps: {
        // A std::set is already in ascending order of the identifiers.
        std::vector<std::string> names;
        // Without a lookup, or when it gives no name, the bundle identifier itself is shown. The
        // order stays that of the identifiers, even where the displayed names would sort
        // differently.
        for (const std::string& bundleID : filter.bundleIDs())
            names.push_back(context.appName ? context.appName(bundleID).value_or(bundleID) : bundleID);
        return {PanelUIStrings::chipApp(locale), orList(names, locale), std::nullopt};
    }
    case SearchFilter::Case::created: {
        const SearchFilter::CreatedRange& range = filter.createdRange();
        return {std::nullopt, QueryChip::dateRangeLabel(range.lowerBound, range.upperBound, context), std::nullopt};
    }
    case SearchFilter::Case::pinboard:
        return {PanelUIStrings::chipIn(locale),
                lookedUp(context.pinboardName, filter.pinboardID()).value_or(PanelUIStrings::boardsDefaultName(locale)), std::nullopt};
    case SearchFilter::Case::tag:
        return {std::nullopt, "#" + lookedUp(context.tagName, filter.tagID()).value_or(""), std::nullopt};
    case SearchFilter::Case::sourceDomain:
        return {PanelUIStrings::chipFrom(locale), filter.domain(), std::nullopt};
    case SearchFilter::Case::pinnedOnly:
        return {is, PanelUIStrings::chipPinned(locale), std::nullopt};
    case SearchFilter::Case::lockedOnly:
        return {is, PanelUIStrings::chipLocked(locale), std::nullopt};
    case SearchFilter::Case::editedOnly:
        return {is, PanelUIStrings::chipEdited(locale), std::nullopt};
    case SearchFilter::Case::excludeSensitive:
        return {is, PanelUIStrings::chipNotSensitive(locale), std::nullopt};
    case SearchFilter::Case::hasRecognizedText:
        return {PanelUIStrings::chipHas(locale), PanelUIStrings::trayTextInImage(locale), std::nullopt};
    }
    // Reached only by a case value outside the switch, and gives an empty label.
    return {std::nullopt, {}, std::nullopt};
}

// The source is left empty and the token index at 0, since `chips` sets both afterwards. Any sort
// other than relevance is labelled as recency.
QueryChip sortChip(SearchSort sort, const QueryChip::Context& context)
{
    const Locale& locale = context.locale;
    return {.source = {},
            .keyPart = PanelUIStrings::chipSort(locale),
            .label = sort == SearchSort::relevance ? PanelUIStrings::chipRelevance(locale) : PanelUIStrings::chipRecency(locale)};
}

// Whether the token is shown as a chip in a query of this text.
bool isChipToken(const QueryToken& token, const std::string& queryText)
{
    // The upper bound is exclusive and must lie strictly inside the text: "type:image" has 10
    // characters and a range of 0 to 10, so it stays text, while in "type:image " the same range
    // ends before the 11th character and becomes a chip. The second comparison keeps the lengths
    // computed from the range from going below zero.
    const QueryTokenRange range = token.range();
    const bool isChipCase = token.tokenCase() == QueryToken::Case::filter || token.tokenCase() == QueryToken::Case::sort;
    return isChipCase && range.upperBound < queryText.size() && range.lowerBound <= range.upperBound;
}

// The query text without the chips' words, its spaces collapsed, ending in a space as the text
// does once anything is left.
std::string textOutside(const std::string& queryText, std::vector<QueryTokenRange> ranges)
{
    if (ranges.empty())
        return queryText;
    // The last range first, so the earlier ones still point at their words.
    std::ranges::sort(ranges, std::greater<>(), &QueryTokenRange::lowerBound);
    // Erasing 0 to 10 from "type:image cat " leaves " cat ", and the gap is then tidied by the
    // collapse. The ranges must not overlap, or an erase would remove characters that no longer
    // belong to its word.
    std::string remaining = queryText;
    for (const QueryTokenRange& range : ranges)
        remaining.erase(range.lowerBound, range.upperBound - range.lowerBound);
    std::string typed = collapsedSpaces(remaining);
    if (!typed.empty() && remaining.ends_with(' '))
        typed += ' ';
    return typed;
}

} // namespace

// Makes the same selection as `chips` without building labels; a change to which tokens count as
// chips belongs in `isChipToken`, so that both follow it.
std::string QueryChip::typedText(const std::string& queryText, const std::vector<QueryToken>& tokens)
{
    std::vector<QueryTokenRange> ranges;
    for (const QueryToken& token : tokens)
        if (isChipToken(token, queryText))
            ranges.push_back(token.range());
    return textOutside(queryText, std::move(ranges));
}

QueryChip::Chips QueryChip::chips(const std::string& queryText, const std::vector<QueryToken>& tokens, const Context& context)
{
    Chips made;
    std::vector<QueryTokenRange> ranges;
    // The index counts all tokens, skipped ones included: if tokens[0] is free text and tokens[1]
    // a filter, the first chip has token index 1. Callers use that index to name the token to
    // remove.
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const QueryToken& token = tokens[index];
        if (!isChipToken(token, queryText))
            continue;
        const QueryTokenRange range = token.range();
        QueryChip chip;
        if (token.tokenCase() == QueryToken::Case::sort) {
            chip = sortChip(token.sort(), context);
        } else {
            FilterParts parts = filterParts(token.filter(), context);
            chip = {.keyPart = std::move(parts.keyPart), .label = std::move(parts.label), .kind = parts.kind};
        }
        // Set only now, because both branches above assign a whole new chip and would overwrite
        // these fields.
        chip.source = queryText.substr(range.lowerBound, range.upperBound - range.lowerBound);
        chip.tokenIndex = static_cast<std::int64_t>(index);
        made.chips.push_back(std::move(chip));
        ranges.push_back(range);
    }
    made.typedText = textOutside(queryText, std::move(ranges));
    return made;
}

std::string QueryChip::joinedQuery(const std::vector<std::string>& sources, const std::string& typedText)
{
    if (sources.empty())
        return typedText;
    // The space after each source is what keeps it a chip on the next parse: "type:image" with an
    // empty typed text gives "type:image ", so the word does not reach the end of the text.
    std::string joined;
    for (const std::string& source : sources)
        joined += source + ' ';
    return joined + typedText;
}

std::string QueryChip::displayText() const
{
    return keyPart ? *keyPart + " " + label : label;
}

// Tells ranges that run up to now from closed ones, and tries the shorter wordings first in each
// group. With now at 15:00 on 14 March, a range from midnight on 12 March to now gives 2 days and
// goes to `chipLastDays`; the same range starting at 09:00 on 12 March becomes a "since" label.
std::string QueryChip::dateRangeLabel(Timestamp lowerBound, Timestamp upperBound, const Context& context)
{
    const Locale& locale = context.locale;
    const Calendar calendar(zoneOf(context), locale.identifier());
    const std::int64_t now = context.now.milliseconds;
    const std::optional<std::int64_t> today = calendar.startOfDay(now);
    const std::optional<std::int64_t> lowerDay = calendar.startOfDay(lowerBound.milliseconds);
    if (upperBound.milliseconds >= now - upToNowSlack) {
        // Whole days, rounded so that a 23- or 25-hour day still counts as one.
        std::optional<std::int64_t> days;
        // The division is done in floating point because integer division would cut a 23-hour day,
        // about 0.96 of a day, down to 0.
        if (today && lowerDay)
            days = std::llround(static_cast<double>(*today - *lowerDay) / dayMilliseconds);
        // A calendar that cannot give a day start also ends up here, so the steps below may use
        // `today` and `days` without checking them.
        if (!days || *days == 0)
            return PanelUIStrings::chipToday(locale);
        // A start within one second of midnight on either side counts as the day's start. A range
        // that began yesterday gives 1 day and so takes the "since" label, whatever its time of
        // day.
        const bool startsADay = std::llabs(lowerBound.milliseconds - (*today - *days * dayMilliseconds)) <= secondMilliseconds;
        if (*days >= 2 && startsADay)
            return PanelUIStrings::chipLastDays(*days, locale);
        return PanelUIStrings::chipSince(dayAndMonth(lowerBound, context), locale);
    }
    if (today) {
        const std::optional<Calendar::Day> yesterday = calendar.day(*today - dayMilliseconds);
        // The range must begin on yesterday's calendar day and end no later than one second after
        // today's midnight, which leaves room for an end placed exactly on midnight.
        if (yesterday && calendar.day(lowerBound.milliseconds) == yesterday && upperBound.milliseconds <= *today + secondMilliseconds)
            return PanelUIStrings::chipYesterday(locale);
    }
    return dayAndMonth(lowerBound, context) + std::string(enDashBetween) + dayAndMonth(upperBound, context);
}

} // namespace tavlo
