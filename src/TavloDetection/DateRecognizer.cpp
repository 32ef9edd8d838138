// Dates by an ISO test on bytes, then a tokenizer over the folded text's characters and three
// readers of the tokens (numbers, a month name, words relative to today), each ending in `render`.
#include "TavloDetection/DateRecognizer.h"

#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDetection/CharacterWalk.h"
#include "TavloDetection/WordFolding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace tavlo {

namespace {

// Reads a whole short text as one date or refuses it. `recognize` tries the ISO form on the raw
// bytes first, then folds the text, cuts it into tokens and offers the same tokens to the three
// readers in turn, taking the first answer. A reader must account for each token it meets: one it
// has no place for ends that reading, so a date inside a longer sentence is not picked out. The
// word tables serve the readers and `isDateWord` alike, and `now` and `calendar` supply whatever
// the text leaves open.
constexpr std::size_t shortestDateText = 5;
constexpr std::size_t longestDateText = 80;
// Counted in characters, not bytes, and applied by `relativeDate` alone; beside a full date the
// short weekday names still pass.
constexpr std::size_t shortestRelativeWeekday = 4;
constexpr std::string_view isoTimeTail = "0123456789:.+-Z";

struct Meridiem {
    std::string_view marker;
    bool afternoon;
};
// Tried in this order.
constexpr std::array<Meridiem, 4> meridiemMarkers{{{"p.m.", true}, {"a.m.", false}, {"pm", true}, {"am", false}}};
constexpr std::array<std::string_view, 4> ordinalEndings{"st", "nd", "rd", "th"};

using Characters = std::vector<std::string_view>;

bool isASCIIDigitCharacter(std::string_view character)
{
    return character.size() == 1 && ASCIIBytes::isDigit(character.front());
}

bool isWhitespaceCharacter(std::string_view character)
{
    return isWhiteSpace(firstCodePoint(character));
}

// Gives 0 for an empty run and for one too long for 64 bits. The readers go by the digit count as
// well as the value, so such a run is not taken for a day or a year.
std::int64_t decimalValue(std::string_view digits)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

// Whether the characters from `at` on spell `text` (one ASCII byte per character).
bool spells(const Characters& characters, std::size_t at, std::string_view text)
{
    // The subtraction is unsigned, so `at` must not lie past the end; `meridiem` stops its
    // position at the size at the latest.
    if (characters.size() - at < text.size())
        return false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (characters[at + index] != text.substr(index, 1))
            return false;
    }
    return true;
}

// A morning or afternoon marker after optional spaces: the hour it makes of `hour` and the
// position after it; without one, `hour` and `at` unchanged.
std::pair<int, std::size_t> meridiem(const Characters& characters, std::size_t at, int hour)
{
    std::size_t position = at;
    while (position < characters.size() && isWhitespaceCharacter(characters[position]))
        ++position;
    for (const Meridiem& candidate : meridiemMarkers) {
        const std::size_t after = position + candidate.marker.size();
        // A letter straight after the marker means it is only the start of a longer word, as in "3
        // amsterdam", and the hour stays as it was.
        if (spells(characters, position, candidate.marker) && (after == characters.size() || !isLetterCharacter(characters[after])))
            return {hour % 12 + (candidate.afternoon ? 12 : 0), after};
    }
    // The skipped spaces are given back too. A marker moves the position by at least two, so a
    // caller can tell that one was found by comparing positions.
    return {hour, at};
}

// The two digits at `at` as a number, or none.
std::optional<int> twoDigits(const Characters& characters, std::size_t at)
{
    // Both positions are read without a bounds check; callers first make sure that at least three
    // characters remain, the colon and these two.
    if (!isASCIIDigitCharacter(characters[at]) || !isASCIIDigitCharacter(characters[at + 1]))
        return std::nullopt;
    return (characters[at].front() - '0') * 10 + (characters[at + 1].front() - '0');
}

bool isFillerOrWeekday(std::string_view word)
{
    return DateRecognizer::fillerWords().contains(word) || DateRecognizer::weekdayNumbers().contains(word);
}

template <typename Alternative> const Alternative* as(const DateRecognizer::Token& token)
{
    return std::get_if<Alternative>(&token);
}

} // namespace

const std::unordered_set<std::string_view>& DateRecognizer::fillerWords()
{
    // These words carry no meaning for the readers and are passed over. The short endings let the
    // folded text "15 mart'ta" through: the tokenizer drops the apostrophe and leaves "ta" as a
    // word of its own.
    static const std::unordered_set<std::string_view> words{"at",  "on",  "the", "of", "saat", "um", "uhr", "am",
                                                            "den", "der", "de",  "da", "te",   "ta", "günü"};
    return words;
}

const std::unordered_set<std::string_view>& DateRecognizer::nextWords()
{
    // Allowed by `relativeDate` only, and without effect on the result: "next friday" and "friday"
    // give the same day.
    static const std::unordered_set<std::string_view> words{"next", "this",     "coming",  "gelecek",  "önümüzdeki",
                                                            "bu",   "nächsten", "nächste", "kommenden"};
    return words;
}

const std::unordered_map<std::string_view, int>& DateRecognizer::relativeDays()
{
    static const std::unordered_map<std::string_view, int> days{
        {"today", 0}, {"tomorrow", 1}, {"yesterday", -1}, {"bugün", 0},    {"yarin", 1},
        {"dün", -1},  {"heute", 0},    {"morgen", 1},     {"gestern", -1},
    };
    return days;
}

namespace {

// A map from every name of the lists to the list's number, counting from 1.
template <std::size_t Count>
std::unordered_map<std::string_view, int> numbered(const std::array<std::vector<std::string_view>, Count>& lists)
{
    // The keys are views, so the names must outlive the map, as string literals do. `emplace`
    // keeps the first entry, so a name put in two lists would keep the lower number.
    std::unordered_map<std::string_view, int> numbers;
    for (std::size_t index = 0; index < Count; ++index) {
        for (std::string_view name : lists[index])
            numbers.emplace(name, static_cast<int>(index) + 1);
    }
    return numbers;
}

} // namespace

const std::unordered_map<std::string_view, int>& DateRecognizer::monthNumbers()
{
    // Lookups are exact, so a new name must be entered in the form that `foldedWord` gives, as the
    // tokens are cut from folded text.
    static const std::unordered_map<std::string_view, int> months = numbered<12>({{
        {"january", "jan", "ocak", "januar", "oca"},
        {"february", "feb", "şubat", "februar", "şub"},
        {"march", "mar", "mart", "märz"},
        {"april", "apr", "nisan", "nis"},
        {"may", "mayis", "mai"},
        {"june", "jun", "haziran", "juni", "haz"},
        {"july", "jul", "temmuz", "juli", "tem"},
        {"august", "aug", "ağustos", "ağu"},
        {"september", "sep", "sept", "eylül", "eyl"},
        {"october", "oct", "ekim", "oktober", "eki", "okt"},
        {"november", "nov", "kasim", "kas"},
        {"december", "dec", "aralik", "dezember", "ara", "dez"},
    }});
    return months;
}

const std::unordered_map<std::string_view, int>& DateRecognizer::weekdayNumbers()
{
    // The order of the lists is part of the arithmetic: `relativeDate` subtracts the calendar's
    // weekday number from these, so both must start the week on the same day.
    static const std::unordered_map<std::string_view, int> weekdays = numbered<7>({{
        {"sunday", "sun", "pazar", "sonntag"},
        {"monday", "mon", "pazartesi", "montag", "pzt"},
        {"tuesday", "tue", "tues", "sali", "dienstag"},
        {"wednesday", "wed", "çarşamba", "mittwoch", "çar"},
        {"thursday", "thu", "thurs", "perşembe", "donnerstag", "per"},
        {"friday", "fri", "cuma", "freitag"},
        {"saturday", "sat", "cumartesi", "samstag", "cmt"},
    }});
    return weekdays;
}

bool DateRecognizer::isDateWord(std::string_view folded)
{
    static const std::unordered_set<std::string_view> markerPieces{"pm", "am", "p", "a", "m", "st", "nd", "rd", "th"};
    return fillerWords().contains(folded) || nextWords().contains(folded) || relativeDays().contains(folded)
        || monthNumbers().contains(folded) || weekdayNumbers().contains(folded) || markerPieces.contains(folded);
}

std::optional<std::string> DateRecognizer::recognize(std::string_view text) const
{
    // The limits are in bytes, so a letter such as "ü" counts as two.
    if (text.size() < shortestDateText || text.size() > longestDateText || text.find('\n') != std::string_view::npos)
        return std::nullopt;
    // This must come before folding, because the text is handed back as written and its "T" is
    // tested as a capital. A text that fails here may still be read below: "2024-03-15 3pm" is too
    // short for the ISO time but becomes "2024-03-15T15:00" through `numericDate`.
    if (std::optional<std::string> iso = isoDate(text))
        return iso;
    const std::vector<Token> read = tokens(foldedWord(text));
    if (read.empty())
        return std::nullopt;
    if (std::optional<std::string> date = numericDate(read))
        return date;
    if (std::optional<std::string> date = namedMonthDate(read))
        return date;
    return relativeDate(read);
}

std::optional<std::string> DateRecognizer::isoDate(std::string_view text)
{
    auto digitsAt = [&text](std::size_t start, std::size_t count) {
        for (std::size_t index = start; index < start + count; ++index) {
            if (!ASCIIBytes::isDigit(text[index]))
                return false;
        }
        return true;
    };
    // The size test stands first because the tests after it index bytes up to 9 directly.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !digitsAt(0, 4) || !digitsAt(5, 2) || !digitsAt(8, 2))
        return std::nullopt;
    const std::int64_t month = decimalValue(text.substr(5, 2));
    const std::int64_t day = decimalValue(text.substr(8, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    if (text.size() == 10)
        return std::string(text);
    // Sixteen bytes are the shortest form with hour and minute. From there on the bytes are only
    // checked against the permitted set, not parsed, so "2024-03-15T14:30:00+01:00" comes back
    // whole, with seconds and offset.
    if (text.size() < 16 || (text[10] != 'T' && text[10] != ' ') || !digitsAt(11, 2) || text[13] != ':' || !digitsAt(14, 2)
        || text.find_first_not_of(isoTimeTail, 16) != std::string_view::npos)
        return std::nullopt;
    return std::string(text);
}

// Splitting into characters first lets the rest look ahead by position. Times are recognised here,
// not in the readers, because a colon is no token: once a number before a colon fails as an hour,
// the colon itself empties the result.
std::vector<DateRecognizer::Token> DateRecognizer::tokens(std::string_view folded)
{
    Characters characters;
    CharacterWalk walk(folded);
    while (std::optional<std::string_view> character = walk.next())
        characters.push_back(*character);

    std::vector<Token> read;
    const std::size_t count = characters.size();
    std::size_t index = 0;
    while (index < count) {
        const std::string_view character = characters[index];
        if (isWhitespaceCharacter(character)) {
            ++index;
            continue;
        }
        if (isASCIIDigitCharacter(character)) {
            std::string digits;
            std::size_t end = index;
            while (end < count && isASCIIDigitCharacter(characters[end]))
                digits += characters[end++];
            const std::int64_t value = decimalValue(digits);

            // For "25:10" the hour is out of range, so 25 becomes a number, and the next round
            // meets the colon and refuses the whole text.
            if (count - end >= 3 && characters[end] == ":") {
                const std::optional<int> minute = twoDigits(characters, end + 1);
                if (minute && value <= 24 && *minute <= 59) {
                    std::size_t after = end + 3;
                    // Without two digits after it, the second colon stays unread and refuses the
                    // text in the next round.
                    if (count - after >= 3 && characters[after] == ":" && twoDigits(characters, after + 1))
                        after += 3; // seconds are read and dropped
                    const auto [hour, next] = meridiem(characters, after, static_cast<int>(value));
                    read.emplace_back(Time{hour, *minute});
                    index = next;
                    continue;
                }
            }
            // An hour without minutes counts only with a marker and only from 1 to 12. The value
            // is capped before the cast so that a long run of digits fits an int, while the range
            // test uses the uncapped value. "15 pm" thus gives the number 15 and the word "pm",
            // which no reader accepts.
            if (const auto [hour, next] = meridiem(characters, end, static_cast<int>(std::min<std::int64_t>(value, 24)));
                next != end && value >= 1 && value <= 12) {
                read.emplace_back(Time{hour, 0});
                index = next;
                continue;
            }
            // The digit count is kept because the value cannot show it: the readers tell a year
            // from a day by its four digits.
            read.emplace_back(Number{value, static_cast<int>(end - index)});
            index = end;
            if (count - end >= 2) {
                const std::string ending = std::string(characters[end]) + std::string(characters[end + 1]);
                if (std::ranges::find(ordinalEndings, ending) != ordinalEndings.end()) {
                    // Nothing is left after the ending, and returning here also keeps the next
                    // test from reading past the last character.
                    if (end + 2 == count)
                        return read;
                    // The ending is skipped only when it stands alone. In "15thx" the index stays
                    // put, so "thx" is read as a word and refused later.
                    if (!isLetterCharacter(characters[end + 2]))
                        index = end + 2;
                }
            }
            continue;
        }
        if (isLetterCharacter(character)) {
            std::string word;
            while (index < count && isLetterCharacter(characters[index]))
                word += characters[index++];
            read.emplace_back(Word{std::move(word)});
            continue;
        }
        if (character == "." || character == "," || character == "/" || character == "-") {
            read.emplace_back(Separator{character.front()});
            ++index;
            continue;
        }
        // These characters leave no token but still end a word or a number.
        if (character == "(" || character == ")" || character == "'" || character == "\u2019") {
            ++index;
            continue;
        }
        // One unknown character empties the list, which `recognize` takes as no date, so tokens
        // already read are not used.
        return {};
    }
    return read;
}

// Three numbers must come first; only then may a comma, filler words, a weekday and one time
// follow. "15.03.2024, friday 14:30" is read, while "friday 15.03.2024" is refused at its first
// word.
std::optional<std::string> DateRecognizer::numericDate(const std::vector<Token>& tokens) const
{
    std::vector<Number> numbers;
    std::optional<char> separator;
    std::optional<Time> time;
    for (const Token& token : tokens) {
        if (const Number* number = as<Number>(token)) {
            if (time)
                return std::nullopt;
            numbers.push_back(*number);
        } else if (const Time* clock = as<Time>(token)) {
            if (numbers.size() != 3 || time)
                return std::nullopt;
            time = *clock;
        } else if (const Separator* mark = as<Separator>(token)) {
            if (mark->character == ',') {
                if (numbers.size() != 3)
                    return std::nullopt;
            } else {
                // Dots, dashes and slashes belong between the numbers and must not be mixed:
                // "15/03-2024" is refused, and so is a dot after the third number.
                if (numbers.size() > 2 || (separator && *separator != mark->character))
                    return std::nullopt;
                separator = mark->character;
            }
        } else if (numbers.size() != 3 || !isFillerOrWeekday(std::get<Word>(token).text)) {
            return std::nullopt;
        }
    }
    // Three numbers parted by spaces alone are not a date here.
    if (numbers.size() != 3 || !separator)
        return std::nullopt;
    // With the year in front the order is always year, month, day, whatever `monthFirst` says.
    if (numbers[0].digits == 4)
        return render(numbers[0].value, numbers[1].value, numbers[2].value, time);
    if (numbers[2].digits != 4)
        return std::nullopt; // two-digit years are never read
    const std::int64_t first = numbers[0].value;
    const std::int64_t second = numbers[1].value;
    // A number above 12 settles the order: "03/15/2024" is March 15 and "15/03/2024" the same day
    // under either setting. When both could be months, only a slash lets `monthFirst` decide, so
    // "04.03.2024" is always the 4th of March.
    const bool monthComesFirst = first <= 12 && (second > 12 || (*separator == '/' && monthFirst));
    return monthComesFirst ? render(numbers[2].value, first, second, time) : render(numbers[2].value, second, first, time);
}

// The parts are told apart by kind and digit count, so day and month may come in either order and
// the time anywhere. A weekday name is passed over without being compared with the date, and dots,
// commas and dashes are ignored.
std::optional<std::string> DateRecognizer::namedMonthDate(const std::vector<Token>& tokens) const
{
    std::optional<std::int64_t> year;
    std::optional<std::int64_t> day;
    std::optional<int> month;
    std::optional<Time> time;
    for (const Token& token : tokens) {
        if (const Number* number = as<Number>(token)) {
            if (number->digits == 4) {
                // 2024 March 15 is refused; March 15 2024 and 15 March 2024 are read.
                if (year || (!month && !day))
                    return std::nullopt;
                year = number->value;
            } else if (number->digits <= 2) {
                if (day || number->value < 1 || number->value > 31)
                    return std::nullopt;
                day = number->value;
            } else {
                // Three digits, or five and more, are neither a day nor a year.
                return std::nullopt;
            }
        } else if (const Word* word = as<Word>(token)) {
            if (const auto found = monthNumbers().find(word->text); found != monthNumbers().end()) {
                if (month)
                    return std::nullopt;
                month = found->second;
            } else if (!isFillerOrWeekday(word->text)) {
                return std::nullopt;
            }
        } else if (const Separator* mark = as<Separator>(token)) {
            if (mark->character == '/')
                return std::nullopt;
        } else {
            if (time)
                return std::nullopt;
            time = std::get<Time>(token);
        }
    }
    // The year alone may be missing; "march 2024" has no day and is refused.
    if (!month || !day)
        return std::nullopt;
    if (!year) {
        const std::optional<Calendar::Day> today = calendar.day(now.milliseconds);
        if (!today)
            return std::nullopt;
        // The current year is taken even if the day has passed: on 2024-12-20, "3 january" gives
        // 2024-01-03.
        year = today->year;
    }
    return render(*year, *month, *day, time);
}

std::optional<std::string> DateRecognizer::relativeDate(const std::vector<Token>& tokens) const
{
    std::optional<int> offset;
    std::optional<int> weekday;
    std::optional<Time> time;
    for (const Token& token : tokens) {
        if (const Time* clock = as<Time>(token)) {
            if (time)
                return std::nullopt;
            time = *clock;
            continue;
        }
        const Word* word = as<Word>(token);
        if (word == nullptr)
            return std::nullopt; // a number or a separator
        if (const auto days = relativeDays().find(word->text); days != relativeDays().end()) {
            // Only one word may fix the day, so "tomorrow friday" is refused even if the two
            // agree.
            if (offset || weekday)
                return std::nullopt;
            offset = days->second;
        } else if (const auto named = weekdayNumbers().find(word->text);
                   named != weekdayNumbers().end() && characterLength(word->text) >= shortestRelativeWeekday) {
            if (offset || weekday)
                return std::nullopt;
            weekday = named->second;
        } else if (!fillerWords().contains(word->text) && !nextWords().contains(word->text)) {
            return std::nullopt;
        }
    }
    if (!offset && !weekday)
        return std::nullopt;
    const std::optional<std::int64_t> today = calendar.startOfDay(now.milliseconds);
    if (!today)
        return std::nullopt;
    int days = offset.value_or(0);
    if (weekday) {
        const std::optional<int> todayWeekday = calendar.weekday(*today);
        if (!todayWeekday)
            return std::nullopt;
        // Adding 7 keeps the remainder from going negative. On a Wednesday (4), Friday (6) is 2
        // days ahead and Monday (2) is (2 - 4 + 7) % 7 = 5.
        days = (*weekday - *todayWeekday + 7) % 7;
        if (days == 0)
            days = 7; // the same weekday means a week ahead
    }
    // The step is in calendar days from the start of today, not in milliseconds, so month ends and
    // clock changes are left to the calendar.
    const std::optional<std::int64_t> date = calendar.adding(Calendar::Unit::day, days, *today);
    const std::optional<Calendar::Day> components = date ? calendar.day(*date) : std::nullopt;
    if (!components)
        return std::nullopt;
    return render(components->year, components->month, components->day, time);
}

std::optional<std::string> DateRecognizer::render(std::int64_t year, std::int64_t month, std::int64_t day, std::optional<Time> time) const
{
    // This check comes before the narrowing casts below, which therefore cannot lose digits, and
    // it keeps the year at four digits.
    if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const Calendar::Day named{static_cast<std::int32_t>(year), static_cast<std::int32_t>(month), static_cast<std::int32_t>(day)};
    const std::optional<std::int64_t> start = calendar.startOfDay(named);
    const std::optional<Calendar::Day> built = start ? calendar.day(*start) : std::nullopt;
    // Comparing the day alone is enough: a day of at most 31 overshoots its month by three at
    // most, so a rollover lands on a low day number.
    if (!built || built->day != named.day)
        return std::nullopt; // the 30th of February rolls over into March
    // Hour 24 is let through and written as it stands: "24:00" gives T24:00 on the named day, not
    // the next one.
    if (time && (time->hour < 0 || time->hour > 24 || time->minute < 0 || time->minute > 59))
        return std::nullopt;
    return formatted(named, time);
}

// Nothing is checked here, so callers pass values that are already valid. Both buffers have room
// for the longest ints, so the output is not cut short.
std::string DateRecognizer::formatted(Calendar::Day day, std::optional<Time> time)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    if (!time)
        return text;
    char clock[32];
    std::snprintf(clock, sizeof clock, "T%02d:%02d", time->hour, time->minute);
    return std::string(text) + clock;
}

} // namespace tavlo
