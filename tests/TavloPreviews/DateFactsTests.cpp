// Date facts: the fixed layout of a date and time at the start of a text, read in a calendar.
#include "TavloPreviews/DateFacts.h"

#include "Platform/Text/Calendar.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Istanbul keeps UTC+3 all year, so local wall times are fixed offsets from UTC.
constexpr std::int64_t hour = 3'600'000;
constexpr std::int64_t may6UTC = 1'714'953'600'000; // 2024-05-06T00:00:00Z
constexpr std::int64_t may6Istanbul = may6UTC - 3 * hour;

TEST(DateFactsTests, ReadsTheFixedLayoutOfADate)
{
    const Calendar calendar("Europe/Istanbul", "en_US");
    struct Case {
        std::string text;
        std::optional<DateFacts> facts;
    };
    const std::int64_t at1430 = may6Istanbul + 14 * hour + 30 * 60'000;
    const std::vector<Case> cases{
        {"2024-05-06", DateFacts{Timestamp(may6Istanbul), false}},
        {"2024-05-06T14:30", DateFacts{Timestamp(at1430), true}},
        {"2024-05-06 14:30", DateFacts{Timestamp(at1430), true}},
        {"2024-05-06T14:30:45", DateFacts{Timestamp(at1430 + 45'000), true}},
        {"2024-05-06T14:30:45Z", DateFacts{Timestamp(may6UTC + 14 * hour + 30 * 60'000 + 45'000), true}},
        {"2024-05-06T14:30:45.123Z", DateFacts{Timestamp(may6UTC + 14 * hour + 30 * 60'000 + 45'000), true}},
        {"2024-05-06T14:30:45z", DateFacts{Timestamp(at1430 + 45'000), true}},
        {"2024-05-06T14:30:45+02:00", DateFacts{Timestamp(at1430 + 45'000), true}},
        {"2024-05-06T1x:30", DateFacts{Timestamp(may6Istanbul), false}},
        {"2024-05-06T14:30:4", DateFacts{Timestamp(at1430), true}},
        {"2024-05-06X14:30", DateFacts{Timestamp(may6Istanbul), false}},
        {" \t2024-05-06\u00A0 ", DateFacts{Timestamp(may6Istanbul), false}},
        {"2024-05-06 is the deadline", DateFacts{Timestamp(may6Istanbul), false}},
        {"2024-05-32", DateFacts{Timestamp(may6Istanbul + 26 * 24 * hour), false}}, // the calendar rolls over
        {"2024/05/06", std::nullopt},
        {"24-05-06", std::nullopt},
        {"2024-5-6", std::nullopt},
        {"\n2024-05-06", std::nullopt},
        {"2024-0a-06", std::nullopt},
        {"2024- 5-06", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(DateFacts::parse(test.text, calendar), test.facts);
    }
}

} // namespace
} // namespace tavlo
