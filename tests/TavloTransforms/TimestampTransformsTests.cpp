// Unix time to ISO 8601 dates and back, in zones east and west of UTC and across a clock change.
#include "TransformTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::TransformCase;

// noTimestamp stands for text that does not have the form of a timestamp, outOfRange for text that
// has the form but yields no date in the supported range.
const TransformError noTimestamp = TransformError::notApplicable("timestamp.toDate");
const TransformError outOfRange = TransformError::invalidInput("Timestamp is out of range");
const TransformError noDate = TransformError::notApplicable("date.toTimestamp");

void expectIn(std::string zone, std::span<const TransformCase> cases)
{
    // The trace copies the name, so it has to come before the line that moves zone away.
    SCOPED_TRACE(zone);
    testing::expectTransforms(cases, testing::engineIn(std::move(zone)));
}

TEST(TimestampToDate, WritesTheInstantInTheZoneWithItsExactFraction)
{
    // The number of digits in the whole part selects the unit: 10 digits are seconds, 13
    // milliseconds, 16 and 18 microseconds, and 19 are no timestamp. 999999999999 with its 12
    // digits still counts as seconds and is therefore out of range. A written fraction is kept for
    // seconds, without trailing zeros, but dropped after milliseconds. Negative values go down to
    // the whole second below and add the complement: -1.25 is second -2 plus .75, hence
    // 23:59:58.75, and -1700000000123 ends in .877.
    const TransformCase utc[] = {
        {"timestamp.toDate", "1700000000", "2023-11-14T22:13:20Z"},
        {"timestamp.toDate", " \n1700000000\t", "2023-11-14T22:13:20Z"},
        {"timestamp.toDate", "1700000000123", "2023-11-14T22:13:20.123Z"},
        {"timestamp.toDate", "1700000000100", "2023-11-14T22:13:20.1Z"},
        {"timestamp.toDate", "1700000000000", "2023-11-14T22:13:20Z"},
        {"timestamp.toDate", "1700000000123456", "2023-11-14T22:13:20.123456Z"},
        {"timestamp.toDate", "1700000000000001", "2023-11-14T22:13:20.000001Z"},
        {"timestamp.toDate", "1700000000.5", "2023-11-14T22:13:20.5Z"},
        {"timestamp.toDate", "1700000000.50", "2023-11-14T22:13:20.5Z"},
        {"timestamp.toDate", "1700000000.000", "2023-11-14T22:13:20Z"},
        {"timestamp.toDate", "1700000000123.9", "2023-11-14T22:13:20.123Z"},
        {"timestamp.toDate", "0", "1970-01-01T00:00:00Z"},
        {"timestamp.toDate", "-0", "1970-01-01T00:00:00Z"},
        {"timestamp.toDate", "-1", "1969-12-31T23:59:59Z"},
        {"timestamp.toDate", "-1.25", "1969-12-31T23:59:58.75Z"},
        {"timestamp.toDate", "-0.5", "1969-12-31T23:59:59.5Z"},
        {"timestamp.toDate", "-1700000000123", "1916-02-18T01:46:39.877Z"},
        // More fraction digits than 64 bits hold: the complement is taken on the digits.
        {"timestamp.toDate", "-1.0000000000000000000001", "1969-12-31T23:59:58.9999999999999999999999Z"},
        {"timestamp.toDate", "1.1234567890123456789012", "1970-01-01T00:00:01.1234567890123456789012Z"},
        // The years at the ends of the range: astronomical numbering before year 1.
        {"timestamp.toDate", "253402300799", "9999-12-31T23:59:59Z"},
        {"timestamp.toDate", "-62135596800", "0001-01-01T00:00:00Z"},
        {"timestamp.toDate", "-62198755199.5", "-0001-01-01T00:00:00.5Z"},
        {"timestamp.toDate", "253402300800", outOfRange},
        {"timestamp.toDate", "-253402300800", outOfRange},
        {"timestamp.toDate", "999999999999", outOfRange},
        {"timestamp.toDate", "253402300799999999", "9999-12-31T23:59:59.999999Z"},
        {"timestamp.toDate", "253402300800000000", outOfRange},
        // Decimal digits of other scripts match the pattern but have no value here.
        {"timestamp.toDate", "١٧٠٠٠٠٠٠٠٠", outOfRange},
        {"timestamp.toDate", "1٣", outOfRange},
        {"timestamp.toDate", "1.٥", outOfRange},
        {"timestamp.toDate", "1234567890123456789", noTimestamp},
        {"timestamp.toDate", "1e9", noTimestamp},
        {"timestamp.toDate", "0x10", noTimestamp},
        {"timestamp.toDate", "12:30", noTimestamp},
        {"timestamp.toDate", "1.", noTimestamp},
        {"timestamp.toDate", ".5", noTimestamp},
        {"timestamp.toDate", "+5", noTimestamp},
        {"timestamp.toDate", "", noTimestamp},
    };
    expectIn("UTC", utc);

    // A zone other than UTC is written as its offset instead of Z, and the fraction goes before
    // the offset.
    const TransformCase threeHoursEast[] = {
        {"timestamp.toDate", "1700000000", "2023-11-15T01:13:20+03:00"},
        {"timestamp.toDate", "1700000000.25", "2023-11-15T01:13:20.25+03:00"},
    };
    expectIn("GMT+03:00", threeHoursEast);

    // An offset that is not a whole number of hours: 22:13:20 plus 5:30 is 03:43:20 on the next
    // day.
    const TransformCase kolkata[] = {{"timestamp.toDate", "1700000000", "2023-11-15T03:43:20+05:30"}};
    expectIn("Asia/Kolkata", kolkata);

    // Clocks went from 02:00 EST to 03:00 EDT at 07:00 UTC on 10 March 2024.
    const TransformCase newYork[] = {
        {"timestamp.toDate", "1710053999", "2024-03-10T01:59:59-05:00"},
        {"timestamp.toDate", "1710053999.5", "2024-03-10T01:59:59.5-05:00"},
        {"timestamp.toDate", "1710054000", "2024-03-10T03:00:00-04:00"},
    };
    // The first and last instants are one second apart, yet the local time jumps by an hour and
    // the offset changes with it, so the offset has to be looked up for each instant.
    expectIn("America/New_York", newYork);

    // The last instant in range, 14 hours ahead of UTC, falls into the local year 10000. The limit
    // thus applies to the instant, not to the year that is written, and the year may have five
    // digits.
    const TransformCase kiritimati[] = {{"timestamp.toDate", "253402300799", "10000-01-01T13:59:59+14:00"}};
    expectIn("Pacific/Kiritimati", kiritimati);
}

TEST(DateToTimestamp, ReadsZonedAndLocalDates)
{
    // Without a fraction the result is in seconds; any written fraction, even .000, makes it
    // milliseconds. Half a millisecond rounds away from zero: -0.5 gives -1 and 0.5 gives 1. On
    // rolling over, month 13 of 2024 is January 2025 and 10:75 is 11:15, both with the day
    // unchanged, whereas 23:60 would move the 14th to the 15th and 29 February 2023 would become 1
    // March, so those are refused.
    const TransformCase utc[] = {
        {"date.toTimestamp", "2023-11-14T22:13:20Z", "1700000000"},
        {"date.toTimestamp", "2023-11-14T22:13:20.123Z", "1700000000123"},
        {"date.toTimestamp", "2023-11-14T23:13:20+01:00", "1700000000"},
        {"date.toTimestamp", "2023-11-14T23:13:20+0100", "1700000000"},
        {"date.toTimestamp", "2023-11-14 17:13:20-05:00", "1700000000"},
        {"date.toTimestamp", "2023-11-14T22:13:20,5Z", "1700000000500"},
        {"date.toTimestamp", "2023-11-14T22:13:20.123456789Z", "1700000000123"},
        {"date.toTimestamp", "1969-12-31T23:59:59.9995Z", "-1"},
        {"date.toTimestamp", "1970-01-01T00:00:00.0005Z", "1"},
        {"date.toTimestamp", "1969-12-31T23:59:59Z", "-1"},
        {"date.toTimestamp", " 2023-11-14\n", "1699920000"},
        {"date.toTimestamp", "2023-11-14 22:13", "1699999980"},
        {"date.toTimestamp", "2023-11-14T22:13:20,5", "1700000000500"},
        {"date.toTimestamp", "2023-11-14T22:13:20.000", "1700000000000"},
        // Fields roll over as long as the day of the month stays the one written.
        {"date.toTimestamp", "2024-13-05", "1736035200"},
        {"date.toTimestamp", "2024-01-05T10:75", "1704453300"},
        {"date.toTimestamp", "2024-02-29", "1709164800"},
        {"date.toTimestamp", "2023-02-29", noDate},
        {"date.toTimestamp", "2024-04-31", noDate},
        {"date.toTimestamp", "2023-11-14T24:00", noDate},
        {"date.toTimestamp", "2023-11-14T23:60", noDate},
        {"date.toTimestamp", "2023-11-14T22", noDate},
        {"date.toTimestamp", "2023-11-14T22:13:20.", noDate},
        {"date.toTimestamp", "2023-11-14T22:13:20.5+25:00", noDate},
        {"date.toTimestamp", "2023-11-14T22:13Z", noDate},
        {"date.toTimestamp", "2023-11-31T22:13:20Z", noDate},
        {"date.toTimestamp", "14.11.2023", noDate},
        {"date.toTimestamp", "٢٠٢٣-١١-١٤", noDate},
        {"date.toTimestamp", "", noDate},
    };
    expectIn("UTC", utc);

    const TransformCase threeHoursEast[] = {{"date.toTimestamp", "2023-11-15 01:13:20", "1700000000"}};
    expectIn("GMT+03:00", threeHoursEast);

    // The same instant twice: a date without an offset is read in the engine's zone, while a
    // written Z takes precedence over it.
    const TransformCase kolkata[] = {
        {"date.toTimestamp", "2023-11-15T03:43:20", "1700000000"},
        {"date.toTimestamp", "2023-11-14T22:13:20Z", "1700000000"},
    };
    expectIn("Asia/Kolkata", kolkata);

    // A bare date means local midnight: 14 November in New York begins at 05:00 UTC, 18000 seconds
    // after the 1699920000 that the same day gives in UTC.
    const TransformCase newYork[] = {
        {"date.toTimestamp", "2023-11-14", "1699938000"},
        {"date.toTimestamp", "2024-03-10T01:59:59", "1710053999"},
        // 02:30 never happened that night: read with the offset before the change, it is 03:30 EDT.
        {"date.toTimestamp", "2024-03-10T02:30", "1710055800"},
        {"date.toTimestamp", "2024-03-10T03:00", "1710054000"},
        // 01:30 happened twice on 3 November: the first time, in EDT.
        {"date.toTimestamp", "2024-11-03T01:30", "1730611800"},
    };
    expectIn("America/New_York", newYork);
}

TEST(TimestampTransforms, RoundTripThroughEachOther)
{
    const TransformEngine engine = testing::engineIn("Asia/Kolkata");
    for (const std::string timestamp : {"0", "1700000000", "-1234567890", "1710054000"}) {
        // The date carries its offset, so the zone cancels out. This works for whole seconds;
        // 1700000000000 would not survive, as its date is written without a fraction and reads
        // back as 1700000000.
        EXPECT_EQ(testing::applying(engine, {"timestamp.toDate", "date.toTimestamp"}, timestamp), testing::TransformResult(timestamp));
    }
}

} // namespace
} // namespace tavlo
