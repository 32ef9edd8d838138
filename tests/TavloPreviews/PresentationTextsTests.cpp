// Calling-code regions, relative dates, ratios and character names for the previews' texts.
#include "TavloPreviews/PresentationTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavlo {
namespace {

TEST(PresentationTextsTests, PhoneRegionComesFromTheLongestListedCallingCode)
{
    // A leading 00 counts as a plus, and a number with neither has no region. At least one digit
    // must follow the code: "+3512" is 351 and a 2, so PT, while "+351" alone gives nothing.
    // Spaces and tabs around the number are trimmed.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"+90 (212) 555-12-34", "TR"},
        {"0090 212 555 12 34", "TR"},
        {" \t+1-555-0100 ", "US"},
        {"+351 21 000 0000", "PT"},
        {"+441", "GB"},
        {"+44", std::nullopt}, // a code is tried only with digits after it
        {"+3512", "PT"},
        {"+351", std::nullopt},
        {"+212 600 000000", std::nullopt},
        {"0212 555 12 34", std::nullopt},
        {"555 0100", std::nullopt},
        {"\n+90 212 555", std::nullopt}, // a line break is not trimmed
    };
    for (const auto& [number, region] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(phoneRegionCode(number), region);
    }
}

// Which calendar day a moment falls on depends on the time zone, so these tests fix the zone for
// the process and put the old one back afterwards.
class PresentationDatesTests : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        // The value is copied before setenv, which may overwrite or free the text that getenv
        // points to.
        savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "Europe/Istanbul", 1);
    }
    void TearDown() override
    {
        // A variable that was not set is removed again rather than left empty, as the two are
        // different states for later tests.
        if (savedZone_)
            setenv("TZ", savedZone_->c_str(), 1);
        else
            unsetenv("TZ");
    }

    // Timestamps count milliseconds, so an hour is 3600 times 1000. The base of now is midnight
    // UTC, and six of these hours make it 06:00 UTC.
    static constexpr std::int64_t hour = 3'600'000;
    // 2024-05-06T09:00 in Istanbul (UTC+3 all year).
    static constexpr Timestamp now{1'714'953'600'000 + 6 * hour};

private:
    std::optional<std::string> savedZone_;
};

TEST_F(PresentationDatesTests, RelativeTextsUseTheLargestUnit)
{
    const Locale english("en_US");
    EXPECT_EQ(relativeNamedDateText(Timestamp(now.milliseconds - 3 * hour), now, english), "3 hr. ago");
    EXPECT_EQ(relativeNumericDateText(Timestamp(now.milliseconds - 3 * hour), now, english), "3 hours ago");
    // 26 hours come to one whole day; the named text has a word for that and the numeric one keeps
    // the number.
    EXPECT_EQ(relativeNamedDateText(Timestamp(now.milliseconds - 26 * hour), now, english), "yesterday");
    EXPECT_EQ(relativeNumericDateText(Timestamp(now.milliseconds - 26 * hour), now, english), "1 day ago");
    EXPECT_EQ(relativeNamedDateText(now, now, english), "now");
    EXPECT_EQ(relativeNumericDateText(Timestamp(now.milliseconds - 3 * hour), now, Locale("tr_TR")), "3 saat önce");
}

TEST_F(PresentationDatesTests, RelativeDayTextCountsCalendarDays)
{
    const Locale english("en_US");
    struct Case {
        std::int64_t offset;
        const char* text;
    };
    // Midnight decides, not the number of hours. From 09:00, 8 hours back is 01:00 the same day,
    // but 10 hours back is 23:00 the day before. 23 hours back is still yesterday though less than
    // a day has passed, and 16 hours on is 01:00 tomorrow.
    for (const Case& test :
         {Case{-8 * hour, "today"}, Case{-10 * hour, "yesterday"}, Case{-23 * hour, "yesterday"}, Case{16 * hour, "tomorrow"},
          Case{-3 * 24 * hour, "3 days ago"}, Case{-40 * 24 * hour, "1 month ago"}, Case{-800 * 24 * hour, "2 years ago"}}) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(relativeDateText(Timestamp(now.milliseconds + test.offset), now, english), test.text);
    }
    EXPECT_EQ(relativeDateText(Timestamp(now.milliseconds - 10 * hour), now, Locale("tr_TR")), "dün");
}

TEST(PresentationTextsTests, RatioHasOneFractionDigitInTheLocale)
{
    EXPECT_EQ(formattedRatio(4.5, Locale("en_US")), "4.5");
    EXPECT_EQ(formattedRatio(4.54, Locale("en_US")), "4.5");
    EXPECT_EQ(formattedRatio(4.54, Locale("tr_TR")), "4,5");
}

TEST(PresentationTextsTests, UnicodeNamesLeaveOutWhatIsNotSeen)
{
    // Skin tones, the variation selector and tag letters are left out, though the closing cancel
    // tag is named. Only the first name gets a capital. When no scalar has a name to show, the
    // text itself comes back, as in the last case.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"\U0001F600", "Grinning face"},
        {"\U0001F44D\U0001F3FD", "Thumbs up sign"},
        {"\u2764\uFE0F", "Heavy black heart"},
        {"\U0001F1F9\U0001F1F7", "Regional indicator symbol letter t, regional indicator symbol letter r"},
        {"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", "Waving black flag, cancel tag"},
        {"\uFE0F\u200B\u200D", "\uFE0F\u200B\u200D"},
    };
    for (const auto& [text, names] : cases) {
        SCOPED_TRACE(names);
        EXPECT_EQ(unicodeNames(text), names);
    }
}

} // namespace
} // namespace tavlo
