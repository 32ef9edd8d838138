// Date formats of placeholders: keywords, text forms, and the skeletons each preset asks of the
// locale's data through the text layer.
#include "TavloSnippets/TemplateDateFormat.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/DateFormatting.h"
#include "Platform/Text/ISO8601Writer.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace tavlo {

namespace {

// Both tables are indexed by the enumerators' values and searched to get an enumerator back from
// its position, so their order must be that of the enums. A new enumerator needs its word in the
// same place.
constexpr std::array<std::string_view, 3> kindKeywords{"date", "time", "datetime"};
constexpr std::array<std::string_view, 5> styleKeywords{"short", "medium", "long", "full", "iso"};

std::string_view keywordOf(TemplateDateKind kind)
{
    return kindKeywords[static_cast<std::size_t>(kind)];
}

std::string_view keywordOf(TemplateDateStyle style)
{
    return styleKeywords[static_cast<std::size_t>(style)];
}

// Matches the exact lower-case word; "Date" names no kind.
std::optional<TemplateDateKind> kindNamed(std::string_view name)
{
    const auto* found = std::find(kindKeywords.begin(), kindKeywords.end(), name);
    if (found == kindKeywords.end())
        return std::nullopt;
    return static_cast<TemplateDateKind>(found - kindKeywords.begin());
}

// The skeletons of the locale's date and time patterns for a preset that is not ISO: the date
// numeric, abbreviated, long or complete; the time shortened, standard (with seconds) or complete
// (with the zone). A time placeholder shows seconds from medium on and the zone from long on; a
// date-time shows seconds only from long on and the zone only when full.
std::string skeletonOf(TemplateDateFormat::Preset preset)
{
    constexpr std::string_view numeric = "yMd";
    constexpr std::string_view abbreviated = "yMMMd";
    constexpr std::string_view longDate = "yMMMMd";
    constexpr std::string_view completeDate = "yMMMMEEEEd";
    constexpr std::string_view shortened = "jmm";
    constexpr std::string_view standard = "jmmss";
    constexpr std::string_view completeTime = "jmmssz";

    // The three tables are indexed by style, short to full. A long date-time takes "yMMMMd" and
    // "jmmss", joined to "yMMMMdjmmss"; the j leaves the hour cycle to the locale.
    constexpr std::string_view dates[] = {numeric, abbreviated, longDate, completeDate};
    constexpr std::string_view times[] = {shortened, standard, completeTime, completeTime};
    constexpr std::string_view dateTimeTimes[] = {shortened, shortened, standard, completeTime};
    const auto style = static_cast<std::size_t>(preset.style);
    // ISO has no entry in the four-element tables, so its index would run past their end.
    // formattedPreset writes that style itself and never gets here with it.
    assert(preset.style != TemplateDateStyle::iso && "ISO forms are written without the locale's patterns");
    switch (preset.kind) {
    case TemplateDateKind::date:
        return std::string(dates[style]);
    case TemplateDateKind::time:
        return std::string(times[style]);
    case TemplateDateKind::dateTime:
        return std::string(dates[style]) + std::string(dateTimeTimes[style]);
    }
    // Reached only by a value outside the enumerators.
    return std::string(numeric);
}

ISO8601Writer::Fields isoFieldsOf(TemplateDateKind kind)
{
    switch (kind) {
    case TemplateDateKind::date:
        return ISO8601Writer::Fields::date;
    case TemplateDateKind::time:
        return ISO8601Writer::Fields::time;
    case TemplateDateKind::dateTime:
        return ISO8601Writer::Fields::dateTime;
    }
    return ISO8601Writer::Fields::dateTime;
}

// Integer division cuts toward zero, so times before 1970 need a correction: -1500 ms divides to
// -1 with the remainder -500, which takes off one more and gives -2, while -2000 has no remainder
// and stays at -2.
std::string formattedPreset(Timestamp date, TemplateDateFormat::Preset preset, const DateFormatPlace& place)
{
    if (preset.style != TemplateDateStyle::iso)
        return formattedDateFromSkeleton(date.milliseconds, skeletonOf(preset), place);
    // Whole seconds, rounded down; the writer gives no text only far beyond any calendar date.
    const std::int64_t seconds = date.milliseconds / 1000 - (date.milliseconds % 1000 < 0 ? 1 : 0);
    return ISO8601Writer(place.timeZoneIdentifier).text(seconds, isoFieldsOf(preset.kind)).value_or("");
}

} // namespace

// Compares case as it stands. forPlaceholder lowers its argument first, but decoded does not, so
// "@date.ISO" falls back to the medium date.
std::optional<TemplateDateStyle> templateDateStyleNamed(std::string_view name)
{
    const auto* found = std::find(styleKeywords.begin(), styleKeywords.end(), name);
    if (found == styleKeywords.end())
        return std::nullopt;
    return static_cast<TemplateDateStyle>(found - styleKeywords.begin());
}

TemplateDateFormat TemplateDateFormat::forPlaceholder(TemplateDateKind kind, std::string_view argument)
{
    // Without an argument a date is left open until it is formatted, when the preferred pattern is
    // known, while a time or a date-time gets a fixed style at once.
    if (argument.empty()) {
        switch (kind) {
        case TemplateDateKind::date:
            return {Preferred{}};
        case TemplateDateKind::time:
            return {Preset{kind, TemplateDateStyle::short_}};
        case TemplateDateKind::dateTime:
            return {Preset{kind, TemplateDateStyle::medium}};
        }
    }
    // Lowered only for the style lookup, so "ISO" and "Long" are found. A pattern keeps the case
    // it was typed in, because case carries meaning there: MM is the month and mm the minute.
    std::string lower(argument);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLowercase);
    if (const std::optional<TemplateDateStyle> style = templateDateStyleNamed(lower))
        return {Preset{kind, *style}};
    return {Pattern{std::string(argument)}};
}

// Never fails: text without a leading "@" is taken whole as a pattern, even when empty, and an "@"
// form that cannot be read becomes the medium date.
TemplateDateFormat TemplateDateFormat::decoded(std::string_view encoded)
{
    if (!encoded.starts_with('@'))
        return {Pattern{std::string(encoded)}};
    // Tested before the split, since it has no dot and would otherwise end in the fallback.
    if (encoded == "@date")
        return {Preferred{}};
    // "@kind.style", where leading and doubled dots make no part and everything after the first
    // part's dot is the second.
    constexpr Preset fallback{TemplateDateKind::date, TemplateDateStyle::medium};
    const std::string_view rest = encoded.substr(1);
    // For "@.time.iso" the rest is ".time.iso": the start is 1 and the next dot is at 5, which
    // gives "time" and "iso". In "@time.short.x" the second part is "short.x", which names no
    // style, so the fallback applies.
    const std::size_t start = rest.find_first_not_of('.');
    if (start == std::string_view::npos)
        return {fallback};
    const std::size_t dot = rest.find('.', start);
    if (dot == std::string_view::npos)
        return {fallback};
    const std::optional<TemplateDateKind> kind = kindNamed(rest.substr(start, dot - start));
    const std::optional<TemplateDateStyle> style = templateDateStyleNamed(rest.substr(dot + 1));
    if (!kind || !style)
        return {fallback};
    return {Preset{*kind, *style}};
}

std::string TemplateDateFormat::encoded() const
{
    if (const auto* preset = std::get_if<Preset>(&value))
        return "@" + std::string(keywordOf(preset->kind)) + "." + std::string(keywordOf(preset->style));
    // A leading "@" would be read back as a preset, so it is put in quotes, which mark literal
    // text in a date pattern: "@ yyyy" is stored as "'@' yyyy".
    if (const auto* pattern = std::get_if<Pattern>(&value))
        return pattern->text.starts_with('@') ? "'@'" + pattern->text.substr(1) : pattern->text;
    // What remains is the preferred format. A preset has a dot and a style after its kind, so
    // "@date" stands for nothing else.
    return "@date";
}

std::string formatTemplateDate(Timestamp date, const TemplateDateFormat& format, std::string_view locale, std::string_view timeZone,
                               const std::optional<std::string>& preferredPattern)
{
    const DateFormatPlace place{locale, timeZone};
    if (const auto* pattern = std::get_if<TemplateDateFormat::Pattern>(&format.value))
        return formattedDate(date.milliseconds, pattern->text, place);
    if (const auto* preset = std::get_if<TemplateDateFormat::Preset>(&format.value))
        return formattedPreset(date, *preset, place);
    // An empty preference counts as none; without this test it would be used as a pattern with no
    // fields. Both cases go on to the medium date of the locale.
    if (preferredPattern && !preferredPattern->empty())
        return formattedDate(date.milliseconds, *preferredPattern, place);
    return formattedPreset(date, {TemplateDateKind::date, TemplateDateStyle::medium}, place);
}

} // namespace tavlo
