// Date values of queries as millisecond ranges.
#include "TavloSearch/QueryDateResolver.h"

#include "TavloSupport/SearchText.h"

#include <charconv>
#include <limits>
#include <string>
#include <vector>

namespace tavlo {

namespace {

constexpr std::int64_t largestTimestamp = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t millisecondsPerHour = 3'600'000;
constexpr std::int64_t largestRelativeCount = 100'000;

// A decimal integer of ASCII digits with an optional leading "+"; none for anything else,
// including a number beyond 64 bits.
std::optional<std::int64_t> decimalInteger(std::string_view text)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> hoursPerUnit(char unit)
{
    switch (unit) {
    case 'h':
        return 1;
    case 'd':
        return 24;
    case 'w':
        return 168;
    default:
        return std::nullopt;
    }
}

std::vector<std::string_view> datePieces(std::string_view value)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= value.size()) {
        const std::size_t end = std::min(value.find_first_of("-/.", start), value.size());
        if (end > start)
            pieces.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

Calendar::Unit unitOf(std::optional<std::int64_t> month, std::optional<std::int64_t> day)
{
    if (day)
        return Calendar::Unit::day;
    return month ? Calendar::Unit::month : Calendar::Unit::year;
}

} // namespace

std::optional<QueryDateResolver::Range> QueryDateResolver::range(std::string_view value) const
{
    const std::string normalized = SearchText::normalized(value);
    if (normalized.empty())
        return std::nullopt;
    if (auto word = QueryVocabulary::dateWord(normalized)) {
        switch (*word) {
        case QueryVocabulary::DateWord::today:
            return dayRange(now);
        case QueryVocabulary::DateWord::yesterday:
            return dayRangeOffset(-1);
        case QueryVocabulary::DateWord::week:
            return dayRangeOffset(-6);
        case QueryVocabulary::DateWord::month:
            return dayRangeOffset(-29);
        }
    }
    if (auto found = QueryVocabulary::weekdays().find(normalized); found != QueryVocabulary::weekdays().end()) {
        const auto today = calendar.weekday(now.milliseconds);
        if (!today)
            return std::nullopt;
        return dayRangeOffset(-((*today - found->second + 7) % 7));
    }
    if (auto instant = relativeInstant(normalized))
        return Range{*instant, *instant};
    return absoluteRange(normalized);
}

std::optional<SearchFilter> QueryDateResolver::keyFilter(QueryVocabulary::Key key, std::string_view value) const
{
    using Key = QueryVocabulary::Key;
    switch (key) {
    case Key::after: {
        const auto named = range(value);
        if (!named)
            return std::nullopt;
        return SearchFilter::created(named->lowerBound, Timestamp(largestTimestamp));
    }
    case Key::before: {
        // The named day itself is left out, so the range ends just before it.
        const auto named = range(value);
        if (!named || named->lowerBound.milliseconds < 1)
            return std::nullopt;
        return SearchFilter::created(Timestamp(0), Timestamp(named->lowerBound.milliseconds - 1));
    }
    case Key::on: {
        const std::size_t separator = value.find("..");
        if (separator == std::string_view::npos) {
            const auto named = range(value);
            if (!named)
                return std::nullopt;
            return SearchFilter::created(named->lowerBound, named->upperBound);
        }
        const std::string_view left = value.substr(0, separator);
        const std::string_view right = value.substr(separator + 2);
        if (left.empty() && right.empty())
            return std::nullopt;
        Timestamp lower(0);
        Timestamp upper(largestTimestamp);
        if (!left.empty()) {
            const auto named = range(left);
            if (!named)
                return std::nullopt;
            lower = named->lowerBound;
        }
        if (!right.empty()) {
            const auto named = range(right);
            if (!named)
                return std::nullopt;
            upper = named->upperBound;
        }
        if (upper < lower)
            return std::nullopt;
        return SearchFilter::created(lower, upper);
    }
    default:
        return std::nullopt;
    }
}

std::optional<SearchFilter> QueryDateResolver::wordFilter(QueryVocabulary::DateWord word) const
{
    std::optional<Range> first;
    std::optional<Range> last;
    switch (word) {
    case QueryVocabulary::DateWord::today:
        first = last = dayRange(now);
        break;
    case QueryVocabulary::DateWord::yesterday:
        first = last = dayRangeOffset(-1);
        break;
    case QueryVocabulary::DateWord::week:
        first = dayRangeOffset(-6);
        last = dayRange(now);
        break;
    case QueryVocabulary::DateWord::month:
        first = dayRangeOffset(-29);
        last = dayRange(now);
        break;
    }
    if (!first || !last)
        return std::nullopt;
    return SearchFilter::created(first->lowerBound, last->upperBound);
}

std::optional<QueryDateResolver::Range> QueryDateResolver::dayRange(Timestamp instant) const
{
    const auto start = calendar.startOfDay(instant.milliseconds);
    if (!start)
        return std::nullopt;
    // The next day starts at its own first instant, not a wall-clock day after this one's: where a
    // day began late because its midnight was skipped, the two differ.
    const auto sameTimeNextDay = calendar.adding(Calendar::Unit::day, 1, *start);
    const auto next = sameTimeNextDay ? calendar.startOfDay(*sameTimeNextDay) : std::nullopt;
    if (!next)
        return std::nullopt;
    return Range{Timestamp(*start), Timestamp(*next - 1)};
}

std::optional<QueryDateResolver::Range> QueryDateResolver::dayRangeOffset(std::int32_t days) const
{
    const auto base = calendar.startOfDay(now.milliseconds);
    const auto day = base ? calendar.adding(Calendar::Unit::day, days, *base) : std::nullopt;
    if (!day)
        return std::nullopt;
    return dayRange(Timestamp(*day));
}

std::optional<Timestamp> QueryDateResolver::relativeInstant(std::string_view normalizedValue) const
{
    if (normalizedValue.size() < 2)
        return std::nullopt;
    const auto hours = hoursPerUnit(normalizedValue.back());
    const auto count = decimalInteger(normalizedValue.substr(0, normalizedValue.size() - 1));
    if (!hours || !count || *count < 0 || *count > largestRelativeCount)
        return std::nullopt;
    return Timestamp(now.milliseconds - *count * *hours * millisecondsPerHour);
}

std::optional<QueryDateResolver::Range> QueryDateResolver::absoluteRange(std::string_view normalizedValue) const
{
    const auto pieces = datePieces(normalizedValue);
    if (pieces.empty() || pieces.size() > 3)
        return std::nullopt;
    std::vector<std::int64_t> numbers;
    for (std::string_view piece : pieces) {
        const auto number = decimalInteger(piece);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    const bool startsWithYear = pieces.front().size() == 4;
    if (pieces.size() == 1 && startsWithYear)
        return calendarRange(numbers[0], std::nullopt, std::nullopt);
    if (pieces.size() == 2 && startsWithYear)
        return calendarRange(numbers[0], numbers[1], std::nullopt);
    if (pieces.size() == 3 && startsWithYear)
        return calendarRange(numbers[0], numbers[1], numbers[2]);
    if (pieces.size() == 3 && pieces.back().size() == 4)
        return calendarRange(numbers[2], numbers[1], numbers[0]);
    return std::nullopt;
}

std::optional<QueryDateResolver::Range> QueryDateResolver::calendarRange(std::int64_t year, std::optional<std::int64_t> month,
                                                                         std::optional<std::int64_t> day) const
{
    if (year < 1970 || year > 9999 || (month && (*month < 1 || *month > 12)) || (day && (*day < 1 || *day > 31)))
        return std::nullopt;
    const Calendar::Day named{static_cast<std::int32_t>(year), static_cast<std::int32_t>(month.value_or(1)),
                              static_cast<std::int32_t>(day.value_or(1))};
    const auto start = calendar.startOfDay(named);
    // A day that does not exist rolls over into another one, which this comparison rejects.
    if (!start || calendar.day(*start) != named)
        return std::nullopt;
    const auto sameTimeNext = calendar.adding(unitOf(month, day), 1, *start);
    const auto next = sameTimeNext ? calendar.startOfDay(*sameTimeNext) : std::nullopt;
    if (!next)
        return std::nullopt;
    return Range{Timestamp(*start), Timestamp(*next - 1)};
}

} // namespace tavlo
