// Dates in ISO, numeric, named-month and relative forms, with times, read against a fixed now.
#include "TavloDetection/DateRecognizer.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Friday, 15 March 2024, 12:00 in Istanbul.
constexpr Timestamp friday{1'710'493'200'000};

// The moment, zone and language are fixed, so results differ only through monthFirst, which
// decides the order of an ambiguous slash date.
DateRecognizer recognizer(bool monthFirst)
{
    return DateRecognizer{friday, Calendar("Europe/Istanbul", "tr-TR"), monthFirst};
}

// The whole text must be a date; words such as "Date:" before it spoil the reading. "03/15/2024"
// is read month first even here, because 15 can be no month. A weekday means the next one after
// today: now is a Friday, so "friday" gives the 22nd and "Salı" the 19th. Seconds are dropped, and
// 2:30 pm becomes 14:30.
TEST(DateRecognizer, ReadsDatesInTheirNormalForm)
{
    // The length limits count bytes. "Salı" has five and is read, while "dün" has four and is not.
    // At the upper end, 14 bytes of date and 66 spaces make 80, which still passes.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"2024-03-15", "2024-03-15"},
        {"2024-03-15T10:30:00+03:00", "2024-03-15T10:30:00+03:00"},
        {"2024-13-01", std::nullopt},
        {"2024-02-30", "2024-02-30"}, // the ISO test checks no calendar
        {"2024-03-15T10", std::nullopt},
        {"10:30 15.03.2024", std::nullopt},
        {"15.03.2024", "2024-03-15"},
        {"03/15/2024", "2024-03-15"},
        {"04.03.2024", "2024-03-04"},
        {"2024/3/5", "2024-03-05"},
        {"15.03-2024", std::nullopt},
        {"15.03.24", std::nullopt},
        {"31.04.2024", std::nullopt},
        {"29.02.2023", std::nullopt},
        {"29.02.2024", "2024-02-29"},
        {"15.03.2024 14:30", "2024-03-15T14:30"},
        {"15.03.2024, 14:30", "2024-03-15T14:30"},
        {"15.03.2024 saat 14:30", "2024-03-15T14:30"},
        {"15/03/2024 2:30 pm", "2024-03-15T14:30"},
        {"15.03.2024 14:30:45", "2024-03-15T14:30"},
        {"15.03.2024 12 am", "2024-03-15T00:00"},
        {"15.03.2024 12 pm", "2024-03-15T12:00"},
        {"15.03.2024 24:00", "2024-03-15T24:00"},
        {"15. März 2024", "2024-03-15"},
        {"March 15th, 2024 at 9am", "2024-03-15T09:00"},
        {"15 Mart", "2024-03-15"},
        {"2024 March 15", std::nullopt},
        {"Friday, 22 March 2024", "2024-03-22"},
        {"tomorrow", "2024-03-16"},
        {"friday", "2024-03-22"},
        {"next fri", std::nullopt},
        {"tomorrow, 10:00", std::nullopt},
        {"tomorrow friday", std::nullopt},
        {"tomorrow at 10:00", "2024-03-16T10:00"},
        {"Date: 15.03.2024", std::nullopt},
        {"(15.03.2024)", "2024-03-15"},
        {"Salı", "2024-03-19"},
        {"SALI 10:00", "2024-03-19T10:00"},
        {"İyi 15.03.2024", std::nullopt},
        {"dün", std::nullopt}, // four bytes
        {"15.03.2024 +1", std::nullopt},
        {"15.03.2024\n", std::nullopt},
        {"15 March 2024 " + std::string(67, ' '), std::nullopt}, // 81 bytes
        {"15 March 2024 " + std::string(66, ' '), "2024-03-15"},
    };
    const DateRecognizer dayFirst = recognizer(false);
    for (const auto& [text, date] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(dayFirst.recognize(text), date);
    }
}

// Only slashes follow the setting: "04/03/2024" is 3 April or 4 March, but "04.03.2024" is 4 March
// under both. With month first, 13 cannot be a month, so "13/03/2024" falls back to 13 March.
TEST(DateRecognizer, SlashDatesFollowTheRegionsHabit)
{
    EXPECT_EQ(recognizer(true).recognize("04/03/2024"), "2024-04-03");
    EXPECT_EQ(recognizer(false).recognize("04/03/2024"), "2024-03-04");
    EXPECT_EQ(recognizer(true).recognize("04.03.2024"), "2024-03-04");
    EXPECT_EQ(recognizer(true).recognize("13/03/2024"), "2024-03-13");
}

TEST(DateRecognizer, FoldsCapitalsBeforeReading)
{
    // The space leaves no token of its own; the text becomes a number followed by a word.
    EXPECT_EQ(DateRecognizer::tokens("15 mart"),
              (std::vector<DateRecognizer::Token>{DateRecognizer::Number{15, 2}, DateRecognizer::Word{"mart"}}));
    EXPECT_EQ(recognizer(false).recognize("15 EKİM 2024"), "2024-10-15"); // the capital dotted I folds to i
    EXPECT_EQ(recognizer(false).recognize("15 MART 2024"), "2024-03-15");
}

} // namespace
} // namespace tavlo
