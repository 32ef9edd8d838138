/*
 * Turns instants, phone numbers and characters into short localised texts. The relative texts
 * share one path: a calendar difference is measured from now to the date, so the past is negative,
 * and is then worded by presentation and width. Where no difference can be had, they fall back to
 * zero rather than fail. The calendar and the last difference are kept per thread, so they need no
 * lock, and both are checked against the current time zone and locale at each call.
 */
#include "TavloPreviews/PresentationTexts.h"

#include "Platform/Text/Calendar.h"
#include "Platform/Text/CalendarDifference.h"
#include "Platform/Text/CharacterNames.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/LocaleCaseMapper.h"
#include "Platform/Text/LocalizedDecimal.h"
#include "Platform/Text/RelativeDateText.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

namespace tavlo {
namespace {

const std::unordered_map<std::string_view, std::string_view>& callingCodeRegions()
{
    // Each code names a single region, so every "+1" number gives "US". No listed code is the
    // beginning of another. Keys and values are views of string literals, which live as long as
    // the program.
    static const std::unordered_map<std::string_view, std::string_view> regions{
        {"1", "US"},   {"7", "RU"},   {"20", "EG"},  {"27", "ZA"},  {"30", "GR"},  {"31", "NL"},  {"32", "BE"},  {"33", "FR"},
        {"34", "ES"},  {"36", "HU"},  {"39", "IT"},  {"40", "RO"},  {"41", "CH"},  {"43", "AT"},  {"44", "GB"},  {"45", "DK"},
        {"46", "SE"},  {"47", "NO"},  {"48", "PL"},  {"49", "DE"},  {"51", "PE"},  {"52", "MX"},  {"54", "AR"},  {"55", "BR"},
        {"56", "CL"},  {"57", "CO"},  {"60", "MY"},  {"61", "AU"},  {"62", "ID"},  {"63", "PH"},  {"64", "NZ"},  {"65", "SG"},
        {"66", "TH"},  {"81", "JP"},  {"82", "KR"},  {"84", "VN"},  {"86", "CN"},  {"90", "TR"},  {"91", "IN"},  {"92", "PK"},
        {"98", "IR"},  {"351", "PT"}, {"353", "IE"}, {"358", "FI"}, {"380", "UA"}, {"420", "CZ"}, {"852", "HK"}, {"886", "TW"},
        {"966", "SA"}, {"971", "AE"}, {"972", "IL"},
    };
    return regions;
}

// The calendar's distance in seconds and up from `now` to `date`. A clip's row asks it twice for
// the same instants (its line and its spoken label), and each answer walks an ICU calendar through
// every unit, so the last answer is kept.
std::optional<CalendarDifference> differenceInSeconds(Timestamp date, Timestamp now, const Locale& locale)
{
    struct Asked {
        std::string zone;
        std::string locale;
        std::int64_t now = 0;
        std::int64_t date = 0;
        std::optional<CalendarDifference> difference;
    };
    // An empty difference is remembered like any other answer. The zone is part of the comparison,
    // so changing the computer's time zone makes the next call measure again.
    thread_local std::optional<Asked> last;
    std::string zone = currentTimeZoneIdentifier();
    if (!last || last->now != now.milliseconds || last->date != date.milliseconds || last->zone != zone
        || last->locale != locale.identifier())
        last = Asked{zone, locale.identifier(), now.milliseconds, date.milliseconds,
                     largestCalendarDifference(zone, locale.identifier(), now.milliseconds, date.milliseconds, Calendar::Unit::second)};
    return last->difference;
}

std::string relativeText(Timestamp date, Timestamp now, const Locale& locale, RelativeDatePresentation presentation,
                         RelativeDateWidth width)
{
    const auto difference = differenceInSeconds(date, now, locale);
    // Only instants beyond any stored time leave the calendar's span; they read as now.
    const CalendarDifference shown = difference.value_or(CalendarDifference{Calendar::Unit::second, 0});
    return relativeAmountText(shown.amount, shown.unit, presentation, width, locale);
}

bool isUnspokenName(std::string_view name)
{
    // Matched anywhere in the name, so "VARIATION SELECTOR-16" is caught whatever its number. The
    // comparison is case-sensitive and has to come before the name is lowercased.
    constexpr std::array<std::string_view, 4> unspoken{"VARIATION SELECTOR", "ZERO WIDTH", "EMOJI MODIFIER", "TAG "};
    for (const std::string_view part : unspoken)
        if (name.find(part) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

const Calendar& userCalendar(const Locale& locale)
{
    thread_local std::string madeFor;
    thread_local std::optional<Calendar> calendar;
    const std::string zone = currentTimeZoneIdentifier();
    const std::string key = zone + "|" + locale.identifier();
    if (!calendar || madeFor != key) {
        // This destroys the previous calendar, which ends the references handed out earlier on
        // this thread. The key is stored afterwards, so it changes only once the new calendar
        // exists.
        calendar.emplace(zone, locale.identifier());
        madeFor = key;
    }
    return *calendar;
}

std::optional<std::string> phoneRegionCode(std::string_view number)
{
    const std::string_view trimmedNumber = trimmed(number, isSpaceOrTab);
    const bool plus = trimmedNumber.starts_with('+');
    // A number without "+" or "00" carries no calling code that could be told from an area code.
    if (!plus && !trimmedNumber.starts_with("00"))
        return std::nullopt;
    std::string digits;
    for (const char byte : trimmedNumber)
        if (byte >= '0' && byte <= '9')
            digits += byte;
    // Only the "00" form loses two digits: "0090 212" becomes "90212", as "+90 212" does. The
    // check above guarantees that both digits are there.
    if (!plus)
        digits.erase(0, 2);
    // Longest first, so a listed three-digit code would win over a shorter one it begins with. For
    // "90212", "902" is not listed and "90" gives "TR".
    for (const std::size_t length : {std::size_t{3}, std::size_t{2}, std::size_t{1}}) {
        // At least one digit must follow the code, so "+90" alone has no region.
        if (digits.size() <= length)
            continue;
        const auto found = callingCodeRegions().find(std::string_view(digits).substr(0, length));
        if (found != callingCodeRegions().end())
            return std::string(found->second);
    }
    return std::nullopt;
}

std::string relativeNamedDateText(Timestamp date, Timestamp now, const Locale& locale)
{
    return relativeText(date, now, locale, RelativeDatePresentation::named, RelativeDateWidth::abbreviated);
}

std::string relativeNumericDateText(Timestamp date, Timestamp now, const Locale& locale)
{
    return relativeText(date, now, locale, RelativeDatePresentation::numeric, RelativeDateWidth::wide);
}

std::string relativeAgeText(Timestamp created, Timestamp now, const Locale& locale)
{
    // Clamping to now turns a time still ahead into a difference of zero.
    const auto difference = differenceInSeconds(std::min(created, now), now, locale);
    const CalendarDifference shown = difference.value_or(CalendarDifference{Calendar::Unit::second, 0});
    // ICU reads a zero as ahead; its negative is the same amount in the past.
    const double amount = shown.amount == 0 ? -0.0 : shown.amount;
    return relativeAmountText(amount, shown.unit, RelativeDatePresentation::numeric, RelativeDateWidth::wide, locale);
}

std::string relativeShortNumericDateText(Timestamp date, Timestamp now, const Locale& locale)
{
    return relativeText(date, now, locale, RelativeDatePresentation::numeric, RelativeDateWidth::abbreviated);
}

std::string relativeDateText(Timestamp date, Timestamp now, const Locale& locale)
{
    const std::string zone = currentTimeZoneIdentifier();
    const Calendar& calendar = userCalendar(locale);
    const auto dateDay = calendar.startOfDay(date.milliseconds);
    const auto nowDay = calendar.startOfDay(now.milliseconds);
    // Measuring between the two starts of day counts dates, not hours: 23:50 and 00:10 are twenty
    // minutes apart, yet the earlier one reads "yesterday". If either start is missing, the
    // difference stays empty and reads as zero days.
    std::optional<CalendarDifference> difference;
    if (dateDay && nowDay)
        difference = largestCalendarDifference(zone, locale.identifier(), *nowDay, *dateDay, Calendar::Unit::day);
    const CalendarDifference shown = difference.value_or(CalendarDifference{Calendar::Unit::day, 0});
    // Today, yesterday and tomorrow have their words; a month or more is never within a day.
    const bool withinADay = shown.unit == Calendar::Unit::day && shown.amount >= -1 && shown.amount <= 1;
    return relativeAmountText(shown.amount, shown.unit, withinADay ? RelativeDatePresentation::named : RelativeDatePresentation::numeric,
                              RelativeDateWidth::wide, locale);
}

std::string formattedRatio(double value, const Locale& locale)
{
    return localizedDecimal(value, 1, locale);
}

std::string unicodeNames(std::string_view text)
{
    const std::optional<std::string> written = characterNamesWritten(text);
    if (!written)
        return std::string(text);
    // The pieces are views into the written names, which must outlive them.
    const std::vector<std::string_view> pieces = piecesBetween(*written, "\\N{");
    std::string joined;
    // A fixed locale keeps the English names right for every user; Turkish rules would lowercase
    // the "I" of "GRINNING" to a dotless letter.
    const LocaleCaseMapper posix("en_US_POSIX");
    // Piece 0 is what stands before the first "\N{", so names start at 1. "GRINNING FACE}" is then
    // cut at the brace to "GRINNING FACE".
    for (std::size_t index = 1; index < pieces.size(); ++index) {
        const std::vector<std::string_view> parts = nonEmptyPieces(pieces[index], "}");
        if (parts.empty() || isUnspokenName(parts.front()))
            continue;
        if (!joined.empty())
            joined += ", ";
        joined += posix.lowercased(parts.front());
    }
    if (joined.empty())
        return std::string(text);
    const std::string_view initial = characterPrefix(joined, 1);
    // The rest is cut at the byte length of the original initial, since uppercasing may change how
    // many bytes it takes.
    return posix.uppercased(initial) + joined.substr(initial.size());
}

} // namespace tavlo
