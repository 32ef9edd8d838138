// The data detection: what it makes of a detector's results, and what the Linux detector finds.
#include "TavloDetection/DataDetection.h"
#include "TavloDetection/LinuxDataDetector.h"
#include "TavloDetection/ScriptedDataDetector.h"
#include "TestSupport/SampleMoments.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::addressResult;
using testing::dateResult;
using testing::phoneResult;
using testing::ScriptedDataDetector;
using testing::moments::noon;

// The default for detect(), so that a case is not lost merely because its kind was not asked for.
const std::set<FacetKind> allKinds{FacetKind::phone, FacetKind::address, FacetKind::date};
// 14:30 in Istanbul on the day of `noon`.
constexpr std::int64_t halfPastTwo = noon.milliseconds + 150 * 60'000;

// Runs one fresh detection over scripted results. The text and the results need not agree, which
// lets a case hand over ranges that are empty of sense, such as one past the end of the text.
std::vector<DataDetection::Match> detect(std::string_view text, std::vector<DataDetector::Result> results,
                                         const std::set<FacetKind>& kinds = allKinds)
{
    // The calendar's zone decides which clock time an instant shows: the sample moment reads 12:00
    // in Istanbul but 09:00 in UTC.
    DataDetection detection(std::make_shared<ScriptedDataDetector>(std::move(results)), Calendar("Europe/Istanbul", "tr-TR"));
    return detection.matches(text, kinds, Timestamp(noon));
}

// Keeps the order of the matches, so comparing the values also checks the order in which they were
// found.
std::vector<std::string> valuesOf(const std::vector<DataDetection::Match>& matches)
{
    std::vector<std::string> values;
    for (const DataDetection::Match& match : matches)
        values.push_back(match.value);
    return values;
}

// Phones are reduced to their digits and a leading plus. For dates the covered text matters as
// well as the instant: noon counts as a time only if the text says so, by "12:00", "noon" or "12
// PM", while 14:30 is kept even when the text shows a bare date.
TEST(DataDetection, NormalisesWhatTheDetectorFinds)
{
    // An empty value means that the result must be dropped altogether, not that a match with an
    // empty value is expected.
    struct Case {
        std::string text;
        DataDetector::Result result;
        std::optional<std::string> value;
    };
    // Six digits are too few for a phone, while seven pass. Address lines are trimmed and joined
    // by ", ", and a blank line inside still takes its place, which gives ", , ". Ranges count
    // UTF-16 units: in the emoji case the number starts at 2 + 1 + 4 + 1 = 8, although it is at
    // byte 10.
    const Case cases[] = {
        {"+90 (532) 123 45 67", phoneResult(0, 19), "+905321234567"},
        {"(0532) 123 45 67", phoneResult(0, 16), "05321234567"},
        {"call 1234567", phoneResult(5, 7, "+1 234-567"), "+1234567"}, // the detector's own text wins
        {"123 456", phoneResult(0, 7), std::nullopt},
        {"15.03.2024", dateResult(0, 10, noon.milliseconds), "2024-03-15"},
        {"15.03.2024 12:00", dateResult(0, 16, noon.milliseconds), "2024-03-15T12:00"},
        {"noon on 15.03.2024", dateResult(0, 18, noon.milliseconds), "2024-03-15T12:00"},
        {"15.03.2024 12 PM", dateResult(0, 16, noon.milliseconds), "2024-03-15T12:00"},
        {"15.03.2024", dateResult(0, 10, halfPastTwo), "2024-03-15T14:30"},
        {"15.03.2024", DataDetector::Result{DataDetector::Result::Type::date, 0, 10, std::nullopt, std::nullopt}, std::nullopt},
        {" Bağdat Cad. 12 \r\n Kadıköy\n İstanbul ", addressResult(0, 37), "Bağdat Cad. 12, Kadıköy, İstanbul"},
        {"Bağdat Cad. 12\n \nİstanbul", addressResult(0, 25), "Bağdat Cad. 12, , İstanbul"},
        {"😀 call +1 650 253 0000", phoneResult(8, 15), "+16502530000"}, // the emoji takes two units
        {"😀 call", phoneResult(1, 5), std::nullopt}, // a range inside the emoji
        {"call 1234567", phoneResult(5, 20), std::nullopt}, // a range past the end
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const std::vector<DataDetection::Match> found = detect(testCase.text, {testCase.result});
        // At most one match can come from one result. The check must stop the case here, since
        // front() on an empty vector is undefined.
        ASSERT_EQ(found.size(), testCase.value ? 1u : 0u);
        if (testCase.value) {
            EXPECT_EQ(found.front().value, *testCase.value);
            // The range stays that of the detector even where the value is normalised: the first
            // address still covers all 37 units, outer spaces included.
            EXPECT_EQ(found.front().location, testCase.result.location);
            EXPECT_EQ(found.front().length, testCase.result.length);
        }
    }
}

// The call counter shows whether a text was refused before the detector was asked, which an empty
// result alone could not tell.
TEST(DataDetection, AsksTheDetectorOnlyForShortTextsAndWantedKinds)
{
    // The test keeps its own shared pointer so that it can read the counter after handing the
    // detector over. The phone result brings its own text, because the long texts below contain no
    // digits.
    auto detector = std::make_shared<ScriptedDataDetector>(std::vector{phoneResult(0, 7, "1234567"), dateResult(0, 3, noon.milliseconds)});
    DataDetection detection(detector, Calendar("UTC", "en_US"));
    // "ş" is one UTF-16 unit in two bytes.
    EXPECT_EQ(detection.matches(std::string(399, 'x') + "ş", allKinds, Timestamp(noon)).size(), 2u);
    // The text has 400 units but 401 bytes and was still examined, so the limit of 400 counts
    // UTF-16 units. One more unit is refused below.
    EXPECT_EQ(detector->calls, 1);
    EXPECT_TRUE(detection.matches(std::string(400, 'x') + "ş", allKinds, Timestamp(noon)).empty());
    EXPECT_TRUE(detection.matches("1234567", {}, Timestamp(noon)).empty());
    EXPECT_TRUE(detection.matches("", allKinds, Timestamp(noon)).empty());
    // The count has not moved: the overlong text, the empty set of kinds and the empty text all
    // returned without a call.
    EXPECT_EQ(detector->calls, 1);
    // The script holds a phone and a date, but only the wanted kind may come back.
    const std::vector<DataDetection::Match> phones = detection.matches("1234567", {FacetKind::phone}, Timestamp(noon));
    ASSERT_EQ(phones.size(), 1u);
    EXPECT_EQ(phones.front().kind, FacetKind::phone);

    // A null detector is allowed and simply yields no matches, even for a number that the Linux
    // detector reads.
    DataDetection withoutDetector(nullptr, Calendar("UTC", "en_US"));
    EXPECT_TRUE(withoutDetector.matches("call 0532 123 45 67", allKinds, Timestamp(noon)).empty());
}

TEST(LinuxDataDetector, FindsPhoneNumbersInRunningText)
{
    // The region TR is what makes "0532 123 45 67" readable as a national number. Its value keeps
    // the leading 0 and gains no country code.
    DataDetection detection(std::make_shared<LinuxDataDetector>("Europe/Istanbul", "tr-TR"), Calendar("Europe/Istanbul", "tr-TR"));
    const std::string text = "Gör: +1 650-253-0000 ya da 0532 123 45 67, teşekkürler";
    const std::vector<DataDetection::Match> found = detection.matches(text, {FacetKind::phone}, Timestamp(noon));
    EXPECT_EQ(valuesOf(found), (std::vector<std::string>{"+16502530000", "05321234567"}));
    // The value check above does not stop the test on failure, so the size is asserted before the
    // elements are indexed.
    ASSERT_EQ(found.size(), 2u);
    // "Gör: " is five UTF-16 units in six bytes.
    EXPECT_EQ(found[0].location, 5u);
    // The length covers the number as written, with its space and hyphens, and not the 12
    // characters of the value. The second number then starts at 5 + 15 + 7 = 27, after " ya da ".
    EXPECT_EQ(found[0].length, 15u);
    EXPECT_EQ(found[1].location, 27u);

    // Without a region only numbers with their country code are read.
    DataDetection regionless(std::make_shared<LinuxDataDetector>("UTC", "tr"), Calendar("UTC", "tr"));
    // The language "tr" alone names no region, so the national number is passed over.
    EXPECT_EQ(valuesOf(regionless.matches(text, {FacetKind::phone}, Timestamp(noon))), (std::vector<std::string>{"+16502530000"}));
}

TEST(LinuxDataDetector, FindsDatesWithTheirTimes)
{
    DataDetection turkish(std::make_shared<LinuxDataDetector>("Europe/Istanbul", "tr-TR"), Calendar("Europe/Istanbul", "tr-TR"));
    DataDetection american(std::make_shared<LinuxDataDetector>("America/New_York", "en-US"), Calendar("America/New_York", "en-US"));
    const std::set<FacetKind> dates{FacetKind::date};
    // One text may give several dates, and "yarın" is tomorrow counted from the given now, 15
    // March.
    EXPECT_EQ(valuesOf(turkish.matches("Toplantı 15.03.2024 14:30 saatinde, yarın da olur", dates, Timestamp(noon))),
              (std::vector<std::string>{"2024-03-15T14:30", "2024-03-16"}));
    EXPECT_EQ(valuesOf(american.matches("Meeting on March 15, 2024 at 2:30 PM in room 4", dates, Timestamp(noon))),
              (std::vector<std::string>{"2024-03-15T14:30"}));
    // Only the locale's own formats read a two-digit year.
    EXPECT_EQ(valuesOf(american.matches("Due 3/15/24, 9:05 AM sharp", dates, Timestamp(noon))),
              (std::vector<std::string>{"2024-03-15T09:05"}));
    // The offset is honoured and the result is told in the calendar's zone: 10:30 at +03:00 is
    // 07:30 UTC, which is 03:30 in New York, four hours behind UTC on that day.
    EXPECT_EQ(valuesOf(american.matches("Due 2024-03-15T10:30:00+03:00", dates, Timestamp(noon))),
              (std::vector<std::string>{"2024-03-15T03:30"}));
    // "May" is also a month name, but without a day beside it there is no date.
    EXPECT_TRUE(american.matches("May I call you at home?", dates, Timestamp(noon)).empty());
    // A date ends a word: none inside one that runs on.
    for (const std::string_view text : {"november14p", "user march3rd2 logs in", "Kasım15x"})
        EXPECT_TRUE(american.matches(text, dates, Timestamp(noon)).empty()) << text;
    // A full stop may follow the day, unlike the letter in "november14p". The missing year is
    // taken from now.
    EXPECT_EQ(valuesOf(american.matches("due november 14.", dates, Timestamp(noon))), (std::vector<std::string>{"2024-11-14"}));
}

TEST(LinuxDataDetector, FindsAnAddressOverItsLines)
{
    DataDetection detection(std::make_shared<LinuxDataDetector>("Europe/Istanbul", "tr-TR"), Calendar("Europe/Istanbul", "tr-TR"));
    // The blank lines part the address from the greeting and the farewell. "Adresim:" has eight
    // units and two line breaks follow, so the address starts at 10.
    const std::string text = "Adresim:\n\nBağdat Cad. No: 12 Daire 3\nKadıköy\nİstanbul\n\nGörüşürüz";
    const std::vector<DataDetection::Match> found = detection.matches(text, {FacetKind::address}, Timestamp(noon));
    EXPECT_EQ(valuesOf(found), (std::vector<std::string>{"Bağdat Cad. No: 12 Daire 3, Kadıköy, İstanbul"}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().location, 10u);
}

} // namespace
} // namespace tavlo
