// ISO 8601 text in a time zone: offsets from the zone data, the proleptic Gregorian calendar at the
// edges of the year range, and the host's zone.
#include "Platform/Text/ISO8601Writer.h"

#include "Platform/Text/TextError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tavlo {
namespace {

using Fields = ISO8601Writer::Fields;

TEST(ISO8601Writer, WritesTheInstantWithTheZonesOffset)
{
    struct Case {
        // Seconds since 1970, negative before it, where Calendar counts milliseconds.
        std::int64_t seconds;
        std::string_view zone;
        Fields fields;
        std::string_view text;
    };
    // An offset of zero is written as Z. Year 0 exists and is a leap year: -62'198'755'200 lies
    // 731 days (366 + 365) before 0001-01-01 and so opens year -0001. One second before 15 October
    // 1582 is the 14th, where a calendar with the Julian switch would say the 4th. Past 9999 the
    // year simply takes a fifth digit, without a plus sign.
    const Case cases[] = {
        {0, "UTC", Fields::dateTime, "1970-01-01T00:00:00Z"},
        {1'300'819'380, "UTC", Fields::dateTime, "2011-03-22T18:43:00Z"},
        {1'300'819'380, "GMT+03:00", Fields::dateTime, "2011-03-22T21:43:00+03:00"},
        {1'300'819'380, "Asia/Kolkata", Fields::dateTime, "2011-03-23T00:13:00+05:30"},
        {1'300'819'380, "America/St_Johns", Fields::dateTime, "2011-03-22T16:13:00-02:30"},
        {1'500'000'000, "America/New_York", Fields::dateTime, "2017-07-13T22:40:00-04:00"},
        {1'480'000'000, "America/New_York", Fields::dateTime, "2016-11-24T10:06:40-05:00"},
        {1'480'000'000, "America/New_York", Fields::date, "2016-11-24"},
        {1'480'000'000, "America/New_York", Fields::time, "10:06:40"},
        {-1, "UTC", Fields::dateTime, "1969-12-31T23:59:59Z"},
        // Local mean time before standard zones had offsets with seconds.
        {-4'000'000'000, "America/New_York", Fields::dateTime, "1843-03-31T11:57:18-04:56:02"},
        // The Gregorian calendar runs on before its adoption, as ISO 8601 wants.
        {-12'219'292'801, "UTC", Fields::dateTime, "1582-10-14T23:59:59Z"},
        {-62'135'596'800, "UTC", Fields::dateTime, "0001-01-01T00:00:00Z"},
        {-62'135'596'801, "UTC", Fields::dateTime, "0000-12-31T23:59:59Z"},
        {-62'198'755'200, "UTC", Fields::date, "-0001-01-01"},
        {253'402'300'799, "UTC", Fields::dateTime, "9999-12-31T23:59:59Z"},
        {253'402'300'799, "Pacific/Kiritimati", Fields::dateTime, "10000-01-01T13:59:59+14:00"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.seconds) + " in " + std::string(testCase.zone));
        // The text is optional, and an empty optional equals no string, so a case that yields
        // nothing fails here too.
        EXPECT_EQ(ISO8601Writer(testCase.zone).text(testCase.seconds, testCase.fields), testCase.text);
    }
}

TEST(ISO8601Writer, GivesNothingBeyondItsSpanAndRefusesUnknownZones)
{
    // Both ends of the integer range must give no text instead of a date from wrapped arithmetic.
    EXPECT_EQ(ISO8601Writer("UTC").text(INT64_MAX), std::nullopt);
    EXPECT_EQ(ISO8601Writer("UTC").text(INT64_MIN), std::nullopt);
    // The constructor itself refuses the zone, before any text is asked for.
    EXPECT_THROW(ISO8601Writer("Mars/Olympus_Mons"), TextError);
}

TEST(ISO8601Writer, TheCurrentZoneFollowsTZ)
{
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; the optional keeps an unset TZ
    // apart from an empty one.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("TZ", "Asia/Kolkata", 1);
    // Makes the C library read TZ again after the change.
    tzset();
    EXPECT_EQ(currentTimeZoneIdentifier(), "Asia/Kolkata");
    // The check above is an EXPECT, which does not leave the test when it fails, so the old zone
    // is still put back.
    if (previous)
        setenv("TZ", previous->c_str(), 1);
    else
        unsetenv("TZ");
    // Brings the C library's zone back in line with the restored variable.
    tzset();
}

} // namespace
} // namespace tavlo
