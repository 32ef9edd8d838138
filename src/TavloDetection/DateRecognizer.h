// Whether a short, single-line copied text is a calendar date, optionally with a time of day, in
// one normal form: "2024-03-15" or "2024-03-15T14:30" (an ISO 8601 text comes back as written).
//
// It reads ISO 8601 dates, numeric dates with dots, dashes or slashes (day and month in either
// order, or the year first), dates with a month name in English, Turkish or German, and words
// relative to today (today, tomorrow, yesterday, weekday names) in the same languages, each with
// an optional time of day in 24-hour or morning/afternoon form. Relative words and a missing year
// are read against `now`; dates are built and checked in `calendar`.
#pragma once

#include "Platform/Text/Calendar.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace tavlo {

struct DateRecognizer {
    Timestamp now;
    Calendar calendar;
    bool monthFirst; // "04/03/2024" is the 3rd of April (the reading of the United States)

    struct Number {
        std::int64_t value; // 0 when the digits do not fit
        int digits;
        bool operator==(const Number&) const = default;
    };
    struct Word {
        std::string text; // folded
        bool operator==(const Word&) const = default;
    };
    struct Time {
        int hour; // morning or afternoon already applied
        int minute;
        bool operator==(const Time&) const = default;
    };
    struct Separator {
        char character; // one of . , / -
        bool operator==(const Separator&) const = default;
    };
    using Token = std::variant<Number, Word, Time, Separator>;

    // The date a text of 5 to 80 bytes without a line feed is.
    std::optional<std::string> recognize(std::string_view text) const;

    // The steps of `recognize`, in calling order.

    // An ISO 8601 date or date and time, checked by its bytes alone.
    static std::optional<std::string> isoDate(std::string_view text);
    // The tokens of a folded text; empty when a character belongs in no date.
    static std::vector<Token> tokens(std::string_view folded);
    std::optional<std::string> numericDate(const std::vector<Token>& tokens) const;
    std::optional<std::string> namedMonthDate(const std::vector<Token>& tokens) const;
    std::optional<std::string> relativeDate(const std::vector<Token>& tokens) const;
    // "yyyy-MM-dd", then "THH:mm" unless `time` is none; none for a day the calendar does not have.
    std::optional<std::string> render(std::int64_t year, std::int64_t month, std::int64_t day, std::optional<Time> time) const;

    // The normal form of a day and a time ("2024-03-15T14:30"), which the data detection's dates
    // share.
    static std::string formatted(Calendar::Day day, std::optional<Time> time);

    // The word tables, folded.
    static const std::unordered_set<std::string_view>& fillerWords();
    static const std::unordered_set<std::string_view>& nextWords();
    static const std::unordered_map<std::string_view, int>& relativeDays();
    static const std::unordered_map<std::string_view, int>& monthNumbers();
    static const std::unordered_map<std::string_view, int>& weekdayNumbers(); // 1 is Sunday

    // Whether a folded run of letters can stand in a text that `recognize` reads: a word of the
    // tables, a morning or afternoon marker or a piece of one ("p" of "p.m."), or an ordinal ending.
    static bool isDateWord(std::string_view folded);
};

} // namespace tavlo
