// Formats of date placeholders: from arguments, to and from their text form, written in each
// locale's own data (Debian bookworm's ICU 72), and the offset grammar and arithmetic.
#include "TavloSnippets/TemplateDateFormat.h"
#include "TavloSnippets/TemplateDateOffset.h"
#include "TestSupport/SampleMoments.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Format = TemplateDateFormat;
using Kind = TemplateDateKind;
using Style = TemplateDateStyle;

using testing::moments::october21;

// Checks date formats from three sides: how a placeholder argument selects one, how it is encoded
// to text and decoded again, and what it writes for one fixed moment in a given locale and zone.
// The builders make the expected formats, and the written helper sends them through the formatter.
// The offset tests are separate from formatting: one reads signed terms into date components, the
// other adds such components to timestamps on a zone's calendar.
Format preset(Kind kind, Style style)
{
    return {Format::Preset{kind, style}};
}

Format pattern(std::string text)
{
    return {Format::Pattern{std::move(text)}};
}

// The format that defers to the user's own date pattern. It is a value apart from the medium date
// preset, even though both write the same text when no pattern is set.
const Format preferred{Format::Preferred{}};

// Formats the shared moment, 23:29:24 UTC on 21 October 2015, which the default zone shows as
// 16:29:24. The preferred pattern is passed on for the preferred format; the other formats tested
// here leave it unset.
std::string written(const Format& format, std::string_view locale = "en_US", std::string_view zone = "America/Los_Angeles",
                    std::optional<std::string> preferredPattern = std::nullopt)
{
    return formatTemplateDate(october21, format, locale, zone, preferredPattern);
}

TEST(TemplateDateFormat, ArgumentsNameAStyleOrAPattern)
{
    // An empty argument means something different for each kind: the user's preference for a date,
    // short for a time, medium for a date-time.
    EXPECT_EQ(Format::forPlaceholder(Kind::date, ""), preferred);
    EXPECT_EQ(Format::forPlaceholder(Kind::time, ""), preset(Kind::time, Style::short_));
    EXPECT_EQ(Format::forPlaceholder(Kind::dateTime, ""), preset(Kind::dateTime, Style::medium));
    // In a placeholder a style name matches in any letter case and only as a whole word, so
    // "longer" below is taken as a pattern instead of a style. The plain name lookup at the end of
    // this test is stricter and refuses "Long".
    EXPECT_EQ(Format::forPlaceholder(Kind::date, "ISO"), preset(Kind::date, Style::iso));
    EXPECT_EQ(Format::forPlaceholder(Kind::time, "Full"), preset(Kind::time, Style::full));
    EXPECT_EQ(Format::forPlaceholder(Kind::date, "yyyy-MM-dd"), pattern("yyyy-MM-dd"));
    EXPECT_EQ(Format::forPlaceholder(Kind::date, "longer"), pattern("longer"));
    EXPECT_EQ(templateDateStyleNamed("long"), Style::long_);
    EXPECT_EQ(templateDateStyleNamed("Long"), std::nullopt);
}

TEST(TemplateDateFormat, TextFormsReadBackToTheSameFormat)
{
    // Three kinds times five styles gives fifteen presets, each of which must survive encoding and
    // decoding unchanged.
    for (const Kind kind : {Kind::date, Kind::time, Kind::dateTime}) {
        for (const Style style : {Style::short_, Style::medium, Style::long_, Style::full, Style::iso}) {
            const Format format = preset(kind, style);
            SCOPED_TRACE(format.encoded());
            EXPECT_EQ(Format::decoded(format.encoded()), format);
        }
    }
    EXPECT_EQ(preset(Kind::time, Style::short_).encoded(), "@time.short");
    EXPECT_EQ(preset(Kind::dateTime, Style::iso).encoded(), "@datetime.iso");
    // The bare "@date" is reserved for the preferred format, so it cannot be mistaken for a
    // preset, which carries a style after the dot.
    EXPECT_EQ(preferred.encoded(), "@date");
    EXPECT_EQ(Format::decoded("@date"), preferred);
    // Text without a leading "@" is read as a pattern, whatever it contains.
    EXPECT_EQ(Format::decoded("HH:mm"), pattern("HH:mm"));

    // A pattern that begins with "@" keeps the sign quoted, which writes the same text.
    EXPECT_EQ(pattern("@ d").encoded(), "'@' d");
    // The round trip returns the quoted pattern, not the one it started from; the two values
    // differ but write the same text, as the next two checks show.
    EXPECT_EQ(Format::decoded(pattern("@ d").encoded()), pattern("'@' d"));
    EXPECT_EQ(written(pattern("'@' d")), "@ 21");
    EXPECT_EQ(written(pattern("@ d")), "@ 21");

    const Format mediumDate = preset(Kind::date, Style::medium);
    // Text that begins with "@" but names no known kind and style falls back to a medium date
    // instead of failing. "@time" is among them because only the date kind has a form without a
    // style, and "@date.SHORT" because encoded names must match in case.
    for (const char* unreadable : {"@time", "@date.SHORT", "@week.short", "@", "@date.", "@date..short", "@date.short.x"})
        EXPECT_EQ(Format::decoded(unreadable), mediumDate) << unreadable;
    // An empty piece between the sign and the kind is skipped, unlike the empty piece between kind
    // and style in "@date..short" above.
    EXPECT_EQ(Format::decoded("@.date.short"), preset(Kind::date, Style::short_));
}

TEST(TemplateDateFormat, ISOFormsAndPatternsWriteExactText)
{
    EXPECT_EQ(written(preset(Kind::date, Style::iso)), "2015-10-21");
    EXPECT_EQ(written(preset(Kind::time, Style::iso)), "16:29:24");
    EXPECT_EQ(written(preset(Kind::dateTime, Style::iso)), "2015-10-21T16:29:24-07:00");
    // ISO forms ignore the locale's digits, so an Egyptian Arabic locale still gives ASCII ones,
    // and a zero offset is written as Z.
    EXPECT_EQ(written(preset(Kind::dateTime, Style::iso), "ar_EG", "UTC"), "2015-10-21T23:29:24Z");
    // 23:29:24 UTC plus five and a half hours is 04:59:24 on the next day, so the date has to move
    // along with the time.
    EXPECT_EQ(written(preset(Kind::dateTime, Style::iso), "en_US", "Asia/Kolkata"), "2015-10-22T04:59:24+05:30");

    EXPECT_EQ(written(pattern("yyyy-MM-dd HH:mm")), "2015-10-21 16:29");
    EXPECT_EQ(written(pattern("d MMMM EEEE"), "tr_TR"), "21 Ekim Çarşamba");
    // Berlin is two hours ahead of UTC on this date, which makes it 01:29 on the 22nd.
    EXPECT_EQ(written(pattern("d. MMMM"), "de_DE", "Europe/Berlin"), "22. Oktober");
    // The locale's own calendar: the Buddhist era in Thai.
    EXPECT_EQ(written(pattern("y"), "th_TH"), "2558");
    // A pattern the formatter cannot use (unquoted letters that name no field) writes nothing.
    EXPECT_EQ(written(pattern("Today is yyyy")), "");

    EXPECT_EQ(written(preferred, "en_US", "America/Los_Angeles", "dd/MM"), "21/10");
    // An empty preferred pattern counts as none: it gives the medium date, not empty text.
    EXPECT_EQ(written(preferred, "en_US", "America/Los_Angeles", ""), written(preset(Kind::date, Style::medium)));
    EXPECT_EQ(written(preferred), written(preset(Kind::date, Style::medium)));
}

TEST(TemplateDateFormat, PresetsFollowTheLocalesData)
{
    // Written as an escape because it looks like an ordinary space in an editor, yet a plain space
    // in the expected text would make the comparison fail.
    const std::string narrowSpace = "\u202F"; // ICU 72's space before the day period
    struct Case {
        Format format;
        std::string_view locale;
        std::string text;
    };
    // Each row is written in the default Los Angeles zone, so the hour is 16:29 throughout. The
    // long time names the zone while the long date-time leaves it out, and only the full date-time
    // adds it. The short English date has a four-digit year.
    const Case cases[] = {
        {preset(Kind::date, Style::short_), "en_US", "10/21/2015"},
        {preset(Kind::date, Style::medium), "en_US", "Oct 21, 2015"},
        {preset(Kind::date, Style::long_), "en_US", "October 21, 2015"},
        {preset(Kind::date, Style::full), "en_US", "Wednesday, October 21, 2015"},
        {preset(Kind::time, Style::short_), "en_US", "4:29" + narrowSpace + "PM"},
        // A medium time shows seconds; a medium date-time does not.
        {preset(Kind::time, Style::medium), "en_US", "4:29:24" + narrowSpace + "PM"},
        {preset(Kind::dateTime, Style::medium), "en_US", "Oct 21, 2015, 4:29" + narrowSpace + "PM"},
        {preset(Kind::time, Style::long_), "en_US", "4:29:24" + narrowSpace + "PM PDT"},
        {preset(Kind::dateTime, Style::long_), "en_US", "October 21, 2015 at 4:29:24" + narrowSpace + "PM"},
        {preset(Kind::dateTime, Style::full), "en_US", "Wednesday, October 21, 2015 at 4:29:24" + narrowSpace + "PM PDT"},
        {preset(Kind::date, Style::long_), "tr_TR", "21 Ekim 2015"},
        {preset(Kind::date, Style::medium), "tr_TR", "21 Eki 2015"},
        {preset(Kind::dateTime, Style::short_), "tr_TR", "21.10.2015 16:29"},
        {preset(Kind::date, Style::long_), "de_DE", "21. Oktober 2015"},
        {preset(Kind::date, Style::full), "de_DE", "Mittwoch, 21. Oktober 2015"},
        {preset(Kind::dateTime, Style::long_), "de_DE", "21. Oktober 2015 um 16:29:24"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.format.encoded() + " in " + std::string(testCase.locale));
        EXPECT_EQ(written(testCase.format, testCase.locale), testCase.text);
    }
}

TEST(TemplateDateOffset, ReadsSignedTermsOfKnownUnits)
{
    // No components means that the whole text is refused; a readable beginning is not kept.
    struct Case {
        std::string_view text;
        std::optional<DateComponents> components;
    };
    // Weeks become days and terms of one unit add up, so "+1w+1w-3d" is 7 + 7 - 3 = 11 days. Each
    // term needs its own sign, which is why "+1d2h" fails, and units are lower case, with "m" for
    // months and "min" for minutes. The limit of 100,000 applies to the number's value, not its
    // length: leading zeros are free, while 100,001 is refused. Digits must be ASCII.
    const Case cases[] = {
        {"+1d", DateComponents{.day = 1}},
        {"-1w", DateComponents{.day = -7}},
        {"+1w+1w-3d", DateComponents{.day = 11}},
        {"+1d+2h", DateComponents{.day = 1, .hour = 2}},
        {"+1y-2m+3min-4s", DateComponents{.year = 1, .month = -2, .minute = 3, .second = -4}},
        {"+007d", DateComponents{.day = 7}},
        {"+0d", DateComponents{.day = 0}},
        {"+100000d", DateComponents{.day = 100'000}},
        {"-100000d", DateComponents{.day = -100'000}},
        {"+100001d", std::nullopt},
        {"+0000000000000000000000000001s", DateComponents{.second = 1}},
        {"+1d2h", std::nullopt},
        {"+1d +2h", std::nullopt},
        {"+1", std::nullopt},
        {"+1D", std::nullopt},
        {"+1mins", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"1d", std::nullopt},
        {" +1d", std::nullopt},
        {"+٣d", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(parseDateOffset(testCase.text), testCase.components);
    }
}

TEST(TemplateDateOffset, MovesOnTheWallCalendarOrGivesNoDate)
{
    // 31 January 2024, noon in New York.
    constexpr Timestamp january31{1'706'720'400'000};
    // The zone is fixed to New York because its daylight saving change is what separates a
    // calendar day from 24 hours below.
    const auto moved = [](const DateComponents& offset, Timestamp from) {
        return addingDateOffset(offset, from, "en_US", "America/New_York");
    };
    // February has no 31st, so the result is pinned to the month's last day and the time of day is
    // kept.
    EXPECT_EQ(moved({.month = 1}, january31), Timestamp(1'709'226'000'000)); // 29 February, noon
    EXPECT_EQ(moved({.year = 1, .month = 1}, january31), Timestamp(1'740'762'000'000)); // 28 February 2025
    // The day before the spring-forward night: a day keeps noon, 24 hours do not.
    constexpr Timestamp march9{1'710'003'600'000};
    // The clocks skip an hour that night, so noon to noon is 23 hours, or 82,800,000 milliseconds.
    // Adding 24 hours on the next line lands one hour later, at 13:00.
    EXPECT_EQ(moved({.day = 1}, march9), Timestamp(1'710'086'400'000));
    EXPECT_EQ(moved({.hour = 24}, march9), Timestamp(1'710'090'000'000));
    // Units with different signs combine: 90 minutes less 30 seconds is 5,370 seconds after the
    // start.
    EXPECT_EQ(moved({.minute = 90, .second = -30}, march9), Timestamp(1'710'009'000'000 - 30'000));
    EXPECT_EQ(moved({.day = 0}, march9), march9);
    // Sums beyond what the calendar adds at once, and dates beyond its span.
    EXPECT_EQ(moved({.day = 3'000'000'000}, march9), std::nullopt);
    // Unlike the three thousand million days above, 400,000 fits a 32-bit integer; here the
    // resulting date is what cannot be represented.
    EXPECT_EQ(moved({.year = 400'000}, march9), std::nullopt);
}

} // namespace
} // namespace tavlo
