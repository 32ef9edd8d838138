// The three finders of the Linux data detector.
//
// Dates: the recogniser reads whole texts, so each word start is tried with its spans from the
// longest down. To keep that cheap, a start is tried only where a date can begin (a digit or a
// word of the recogniser's tables), and its spans end before the first character no date holds
// (anything but blanks, ASCII digits, the recogniser's words and . , / - ( ) ' ’ :).
#include "TavloDetection/LinuxDataDetector.h"

#include "Platform/Log/Logger.h"
#include "Platform/Process/OwnModule.h"
#include "Platform/Text/ASCIIBytes.h"
#include "Platform/Text/LocaleRegion.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDetection/AddressHeuristics.h"
#include "TavloDetection/CharacterWalk.h"
#include "TavloDetection/DateRecognizer.h"
#include "TavloDetection/LineBreaks.h"
#include "TavloDetection/PhoneHeuristics.h"
#include "TavloDetection/PhoneNumberMatching.h"
#include "TavloDetection/WordFolding.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace tavlo {

namespace {

constexpr std::size_t longestDate = 80; // bytes, the recogniser's own limit
constexpr std::size_t shortestDate = 5; // bytes, likewise
constexpr std::size_t mostAddressLines = 6;
constexpr int noon = 12;

using Result = DataDetector::Result;

// Loaded the first time a text may hold a number, once for every detector of the process; without
// the module no phone numbers are found, and the log says why.
const PhoneNumberMatching* loadedPhoneNumberMatching()
{
    static const std::unique_ptr<PhoneNumberMatching> matching = [] {
        const OwnModule::Entry entry = OwnModule::load(phoneNumberModule, phoneNumberEntryPoint);
        if (entry.function == nullptr) {
            Logger("com.pemtar.Tavlo", "detection").error("Phone numbers are not found: {}", publicValue(entry.failure));
            return std::unique_ptr<PhoneNumberMatching>();
        }
        return std::unique_ptr<PhoneNumberMatching>(reinterpret_cast<MakePhoneNumberMatching>(entry.function)());
    }();
    return matching.get();
}

Result resultOf(Result::Type type, const UTF16Index& index, std::size_t start, std::size_t end)
{
    const std::size_t location = index.unitOffset(start);
    return Result{type, location, index.unitOffset(end) - location, std::nullopt, std::nullopt};
}

bool isLetterOrDigitCharacter(std::string_view character)
{
    const char32_t first = firstCodePoint(character);
    return isAlphabetic(first) || hasNumericType(first);
}

// The byte offsets at which a word starts: a letter or number that follows none.
std::vector<std::size_t> wordStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    bool inWord = false;
    CharacterWalk walk(text);
    while (std::optional<std::string_view> character = walk.next()) {
        const bool wordCharacter = isLetterOrDigitCharacter(*character);
        if (wordCharacter && !inWord)
            starts.push_back(static_cast<std::size_t>(character->data() - text.data()));
        inWord = wordCharacter;
    }
    return starts;
}

bool isDatePunctuation(std::string_view character)
{
    return character.size() == 1 ? std::string_view(".,/-()':").find(character.front()) != std::string_view::npos : character == "\u2019";
}

// The ends (byte offsets into `window`) of the spans from its start that the recogniser may read,
// in increasing order: after each letter, digit or ")" before the first character no date holds.
std::vector<std::size_t> dateSpanEnds(std::string_view window)
{
    std::vector<std::size_t> ends;
    std::string letters;
    auto lettersBelong = [&letters] { return letters.empty() || DateRecognizer::isDateWord(foldedWord(letters)); };
    std::size_t lettersEnd = 0;
    CharacterWalk walk(window);
    while (std::optional<std::string_view> character = walk.next()) {
        const auto end = static_cast<std::size_t>(character->data() - window.data()) + character->size();
        if (isAlphabetic(firstCodePoint(*character))) {
            letters += *character;
            lettersEnd = end;
            continue;
        }
        if (!lettersBelong())
            return ends;
        if (!letters.empty())
            ends.push_back(lettersEnd);
        letters.clear();
        const bool digit = character->size() == 1 && ASCIIBytes::isDigit(character->front());
        if (digit || *character == ")")
            ends.push_back(end);
        else if (*character == "\n" || (!isDatePunctuation(*character) && !isWhiteSpace(firstCodePoint(*character))))
            return ends;
    }
    if (lettersBelong() && !letters.empty())
        ends.push_back(lettersEnd);
    return ends;
}

// The end of the ISO 8601 date or date and time that starts `window`, if one does: the
// recogniser reads those by their bytes, with "T", "+" and "Z" that no other date holds.
std::optional<std::size_t> isoSpanEnd(std::string_view window)
{
    const bool datePart = window.size() >= 10 && window[4] == '-' && window[7] == '-'
        && std::ranges::all_of(window.substr(0, 10), [](char byte) { return ASCIIBytes::isDigit(byte) || byte == '-'; });
    if (!datePart)
        return std::nullopt;
    const bool timePart = window.size() >= 16 && (window[10] == 'T' || window[10] == ' ') && window[13] == ':';
    if (!timePart)
        return 10;
    return std::min(window.find_first_not_of("0123456789:.+-Z", 16), window.size());
}

// Whether a date may begin with the word at the start of `window`: a digit or a table word.
bool mayBeginDate(std::string_view window)
{
    if (ASCIIBytes::isDigit(window.front()))
        return true;
    std::string letters;
    CharacterWalk walk(window);
    while (std::optional<std::string_view> character = walk.next()) {
        if (!isAlphabetic(firstCodePoint(*character)))
            break;
        letters += *character;
    }
    return !letters.empty() && DateRecognizer::isDateWord(foldedWord(letters));
}

// Whether a span that ends at `end` of `text` ends a word: a date never stops inside one, so
// "november14p" (a name, or a password) holds no 14 November.
bool endsWord(std::string_view text, std::size_t end)
{
    return end >= text.size() || !isLetterOrDigitCharacter(text.substr(end));
}

int twoDigitValue(std::string_view text, std::size_t at)
{
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The offset from UTC, in minutes, of an ISO 8601 zone ("Z", "+03:00", "-0500", "+03"); none for
// anything else.
std::optional<int> zoneOffsetMinutes(std::string_view zone)
{
    if (zone == "Z")
        return 0;
    if (zone.size() < 3 || (zone[0] != '+' && zone[0] != '-') || !ASCIIBytes::isDigit(zone[1]) || !ASCIIBytes::isDigit(zone[2]))
        return std::nullopt;
    std::string_view minutes = zone.substr(3);
    if (minutes.starts_with(':'))
        minutes.remove_prefix(1);
    if (!minutes.empty() && (minutes.size() != 2 || !ASCIIBytes::isDigit(minutes[0]) || !ASCIIBytes::isDigit(minutes[1])))
        return std::nullopt;
    const int offset = twoDigitValue(zone, 1) * 60 + (minutes.empty() ? 0 : twoDigitValue(minutes, 0));
    return zone[0] == '-' ? -offset : offset;
}

// The instant a date the recogniser read names: its wall time in the calendar's zone, or in the
// zone an ISO 8601 text gives; noon for a date without a time.
std::optional<std::int64_t> instantOf(std::string_view value, const Calendar& calendar)
{
    using namespace std::chrono;
    const Calendar::Day day{std::stoi(std::string(value.substr(0, 4))), twoDigitValue(value, 5), twoDigitValue(value, 8)};
    const year_month_day civil{year(day.year), month(static_cast<unsigned>(day.month)), std::chrono::day(static_cast<unsigned>(day.day))};
    if (!civil.ok())
        return std::nullopt; // an ISO text is read by its bytes alone: "2024-02-30" names no day
    if (value.size() < 16)
        return calendar.instant(Calendar::WallTime{day, noon, 0});
    const int hour = twoDigitValue(value, 11);
    const int minute = twoDigitValue(value, 14);
    std::string_view rest = value.substr(16);
    while (!rest.empty() && (ASCIIBytes::isDigit(rest.front()) || rest.front() == ':' || rest.front() == '.'))
        rest.remove_prefix(1); // seconds and their fraction
    const std::optional<int> offset = zoneOffsetMinutes(rest);
    if (!offset)
        return calendar.instant(Calendar::WallTime{day, hour, minute});
    return duration_cast<milliseconds>(sys_days(civil).time_since_epoch() + hours(hour) + minutes(minute - *offset)).count();
}

// Whether only one line break lies between two lines.
bool isSingleBreak(std::string_view gap)
{
    if (gap == "\r\n")
        return true;
    std::size_t offset = 0;
    const std::optional<char32_t> codePoint = gap.empty() ? std::nullopt : decodeCodePoint(gap, offset);
    return codePoint && offset == gap.size() && isNewline(*codePoint);
}

} // namespace

LinuxDataDetector::LinuxDataDetector(std::string_view timeZoneIdentifier, std::string_view localeIdentifier)
    : phoneRegion_(regionOfLocale(localeIdentifier)), calendar_(timeZoneIdentifier, localeIdentifier), monthFirst_(phoneRegion_ == "US"),
      formats_(timeZoneIdentifier, localeIdentifier)
{
    if (phoneRegion_.empty())
        phoneRegion_ = "ZZ"; // the unknown region: only numbers written with their country code
}

std::vector<DataDetector::Result> LinuxDataDetector::matches(std::string_view text, Timestamp referenceDate) const
{
    const UTF16Index index(text);
    std::vector<Result> results;
    addPhoneNumbers(text, index, results);
    addDates(text, index, referenceDate, results);
    addAddresses(text, index, results);
    std::ranges::stable_sort(results, [](const Result& left, const Result& right) { return left.location < right.location; });
    return results;
}

void LinuxDataDetector::addPhoneNumbers(std::string_view text, const UTF16Index& index, std::vector<Result>& results) const
{
    if (static_cast<std::size_t>(std::ranges::count_if(text, ASCIIBytes::isDigit)) < PhoneHeuristics::fewestDigits)
        return;
    const PhoneNumberMatching* matching = loadedPhoneNumberMatching();
    if (matching == nullptr)
        return;
    for (const PhoneNumberMatch& match : matching->matches(text, phoneRegion_)) {
        const std::size_t end = match.start + match.length;
        if (end > text.size())
            continue;
        Result result = resultOf(Result::Type::phoneNumber, index, match.start, end);
        result.phoneNumber = match.raw;
        results.push_back(std::move(result));
    }
}

void LinuxDataDetector::addDates(std::string_view text, const UTF16Index& index, Timestamp referenceDate,
                                 std::vector<Result>& results) const
{
    const DateRecognizer recognizer{referenceDate, calendar_, monthFirst_};
    std::size_t searchFrom = 0;
    for (std::size_t start : wordStarts(text)) {
        if (start < searchFrom)
            continue;
        const std::string_view window = text.substr(start, longestDate);
        std::optional<std::size_t> bestEnd;
        std::optional<std::int64_t> bestInstant;
        if (mayBeginDate(window)) {
            std::vector<std::size_t> ends = dateSpanEnds(window);
            if (std::optional<std::size_t> isoEnd = isoSpanEnd(window)) {
                ends.push_back(*isoEnd);
                std::ranges::sort(ends);
            }
            for (auto end = ends.rbegin(); end != ends.rend() && *end >= shortestDate; ++end) {
                if (!endsWord(text, start + *end))
                    continue;
                if (std::optional<std::string> value = recognizer.recognize(window.substr(0, *end))) {
                    bestEnd = start + *end;
                    bestInstant = instantOf(*value, calendar_);
                    break;
                }
            }
        }
        if (auto reading = formats_.longestAt(index.units(), index.unitOffset(start))) {
            const std::optional<std::size_t> end = index.byteOffset(reading->end);
            if (end && *end - start <= longestDate && endsWord(text, *end) && (!bestEnd || *end > *bestEnd)) {
                std::optional<std::int64_t> instant = reading->instant;
                if (!reading->hasTime) {
                    const std::optional<Calendar::WallTime> midnight = calendar_.wallTime(reading->instant);
                    instant = midnight ? calendar_.instant(Calendar::WallTime{midnight->day, noon, 0}) : std::nullopt;
                }
                bestEnd = end;
                bestInstant = instant;
            }
        }
        if (!bestEnd || !bestInstant)
            continue;
        Result result = resultOf(Result::Type::date, index, start, *bestEnd);
        result.date = bestInstant;
        results.push_back(std::move(result));
        searchFrom = *bestEnd;
    }
}

void LinuxDataDetector::addAddresses(std::string_view text, const UTF16Index& index, std::vector<Result>& results) const
{
    std::vector<std::vector<std::string_view>> runs(1);
    for (std::string_view line : nonEmptyLines(text)) {
        std::vector<std::string_view>& run = runs.back();
        if (trimmedWhiteSpace(line).empty()) {
            runs.emplace_back();
            continue;
        }
        if (!run.empty()) {
            const char* previousEnd = run.back().data() + run.back().size();
            if (!isSingleBreak(std::string_view(previousEnd, static_cast<std::size_t>(line.data() - previousEnd))))
                runs.emplace_back();
        }
        runs.back().push_back(line);
    }
    for (const std::vector<std::string_view>& run : runs) {
        for (std::size_t first = 0; first < run.size();) {
            std::size_t taken = 0;
            for (std::size_t count = std::min(mostAddressLines, run.size() - first); count >= 1 && taken == 0; --count) {
                const auto start = static_cast<std::size_t>(run[first].data() - text.data());
                const std::string_view last = run[first + count - 1];
                const auto end = static_cast<std::size_t>(last.data() - text.data()) + last.size();
                if (AddressHeuristics::address(text.substr(start, end - start))) {
                    results.push_back(resultOf(Result::Type::address, index, start, end));
                    taken = count;
                }
            }
            first += std::max<std::size_t>(taken, 1);
        }
    }
}

} // namespace tavlo
