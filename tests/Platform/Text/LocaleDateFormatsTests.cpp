// Dates in a locale's own formats, read strictly from a word start, and the region of a locale.
#include "Platform/Text/LocaleDateFormats.h"
#include "Platform/Text/LocaleRegion.h"
#include "Platform/Text/TextError.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tavlo {
namespace {

// 15 March 2024 00:00 in New York (EDT) and in Berlin (CET).
constexpr std::int64_t newYorkMidnight = 1'710'475'200'000;
constexpr std::int64_t berlinMidnight = 1'710'457'200'000;
constexpr std::int64_t minute = 60'000;

TEST(LocaleDateFormats, ReadsTheLongestDateInTheLocalesFormats)
{
    const LocaleDateFormats american("America/New_York", "en-US");
    const std::u16string text = u"Due 3/15/24, 9:05 PM or Friday, March 15, 2024 or Mar 32, 2024";
    struct Case {
        std::size_t offset;
        std::optional<LocaleDateFormats::Reading> reading;
    };
    const Case cases[] = {
        {4, LocaleDateFormats::Reading{newYorkMidnight + (21 * 60 + 5) * minute, true, 20}},
        {24, LocaleDateFormats::Reading{newYorkMidnight, false, 46}},
        {50, std::nullopt}, // the 32nd is no day, and strict reading does not roll it over
        {0, std::nullopt}, // a word that is no month or weekday name is not tried
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.offset);
        const std::optional<LocaleDateFormats::Reading> reading = american.longestAt(text, testCase.offset);
        ASSERT_EQ(reading.has_value(), testCase.reading.has_value());
        if (reading) {
            EXPECT_EQ(reading->instant, testCase.reading->instant);
            EXPECT_EQ(reading->hasTime, testCase.reading->hasTime);
            EXPECT_EQ(reading->end, testCase.reading->end);
        }
    }

    const LocaleDateFormats german("Europe/Berlin", "de-DE");
    const std::optional<LocaleDateFormats::Reading> written = german.longestAt(u"15. März 2024 um 14:30:00 MEZ", 0);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->instant, berlinMidnight + (14 * 60 + 30) * minute);
    EXPECT_FALSE(german.longestAt(u"3/15/24", 0)); // another locale's format
}

// The formats are made by the first reading: readings that start together each get the whole set.
TEST(LocaleDateFormats, ReadingsThatStartTogetherEachReadTheDate)
{
    const LocaleDateFormats german("Europe/Berlin", "de-DE");
    std::vector<std::optional<LocaleDateFormats::Reading>> readings(4);
    {
        std::vector<std::jthread> readers;
        for (auto& reading : readings)
            readers.emplace_back([&german, &reading] { reading = german.longestAt(u"am 15. März 2024 um 14:30:00 MEZ", 3); });
    }
    for (const auto& reading : readings) {
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->end, 32u);
        EXPECT_TRUE(reading->hasTime);
    }
}

TEST(LocaleDateFormats, NamesTheZonesItCannotServe)
{
    EXPECT_THROW(LocaleDateFormats("Mars/Olympus_Mons", "en-US"), TextError);
}

TEST(LocaleRegion, IsTheRegionSubtagInUpperCase)
{
    EXPECT_EQ(regionOfLocale("en-US"), "US");
    EXPECT_EQ(regionOfLocale("en_US_POSIX"), "US");
    EXPECT_EQ(regionOfLocale("tr_tr"), "TR");
    EXPECT_EQ(regionOfLocale("tr"), "");
}

} // namespace
} // namespace tavlo
