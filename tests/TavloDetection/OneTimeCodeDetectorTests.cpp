// One-time codes: keywords and their window, grouped codes, embedded numbers and years, and what a
// listed source application is trusted with.
#include "TavloDetection/OneTimeCodeDetector.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

const AppIdentity listed{"com.apple.MobileSMS", "Messages"};
const AppIdentity unlisted{"org.gnome.TextEditor", "Text Editor"};

TEST(OneTimeCodeDetector, FindsTheCodeNearestAKeyword)
{
    struct Case {
        std::string text;
        const AppIdentity& app;
        std::optional<std::string> code;
    };
    const std::string filler(70, 'x');
    const Case cases[] = {
        {"Your verification code is 482913.", unlisted, "482913"},
        {"123 456 is your code", unlisted, "123456"},
        {"123-456 is your code", unlisted, "123456"},
        {"2fa: 1234 567", unlisted, std::nullopt}, // the four digits run on into the next group
        {"login code 2024", unlisted, std::nullopt}, // a year
        {"login code 2100", unlisted, "2100"},
        {"login code 1899", unlisted, "1899"},
        {"Order #482913 verification", unlisted, std::nullopt},
        {"Code: 4821", unlisted, std::nullopt}, // "code" counts only for listed applications
        {"Code: 4821", listed, "4821"},
        {"OTP 123456789", unlisted, std::nullopt}, // nine digits are never cut into a code
        {"OTP: 12.50 or 3,1415", unlisted, std::nullopt},
        {"Doğrulama kodunuz: 739104", unlisted, "739104"},
        {"verification " + filler + " 482913", unlisted, std::nullopt}, // 71 bytes away
        {"verification " + filler + " 482913", listed, "482913"},
        {"otp 111111 and then much later 222222", unlisted, "111111"},
        {"first 111111 then 222222 is your code", unlisted, "222222"},
        {"1111 otp 2222", unlisted, "1111"}, // equal distances: the earlier candidate
        {"“482913” is your code", unlisted, "482913"}, // a typographic quote may precede it
        {"é482913 is your code", unlisted, std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(OneTimeCodeDetector::detect(testCase.text, testCase.app, DetectionRules::default_()), testCase.code);
    }
}

TEST(OneTimeCodeDetector, TrustsAListedSourceWithTheWholeTextAndASingleCandidate)
{
    const DetectionRules rules = DetectionRules::default_();
    EXPECT_EQ(OneTimeCodeDetector::detect("G-482913", listed, rules), "482913");
    EXPECT_EQ(OneTimeCodeDetector::detect(" 482 913\n", listed, rules), "482913");
    EXPECT_EQ(OneTimeCodeDetector::detect("G-482913", unlisted, rules), std::nullopt);
    EXPECT_EQ(OneTimeCodeDetector::detect("48 29 13", listed, rules), std::nullopt);
    EXPECT_TRUE(OneTimeCodeDetector::candidates("48 29 13").empty());

    const std::string message = "Hello, here is the number you asked for: 482913. " + std::string(100, 'z');
    ASSERT_LE(message.size(), 200u);
    EXPECT_EQ(OneTimeCodeDetector::detect(message, listed, rules), "482913");
    EXPECT_EQ(OneTimeCodeDetector::detect(message + " and 739104", listed, rules), std::nullopt);
    EXPECT_EQ(OneTimeCodeDetector::detect(message + std::string(160, 'z'), listed, rules), std::nullopt);
    EXPECT_EQ(OneTimeCodeDetector::detect(message, std::nullopt, rules), std::nullopt);

    DetectionRules otherSources = rules;
    otherSources.oneTimeCodeSourceApps = {"org.gnome.TextEditor"};
    EXPECT_EQ(OneTimeCodeDetector::detect(message, unlisted, otherSources), "482913");
}

TEST(OneTimeCodeDetector, ReadsOnlyTextsOfFourToFourHundredBytes)
{
    const std::string code = "verification 482913";
    EXPECT_EQ(OneTimeCodeDetector::detect(code + std::string(400 - code.size(), ' '), unlisted, DetectionRules::default_()), "482913");
    EXPECT_EQ(OneTimeCodeDetector::detect(code + std::string(401 - code.size(), ' '), unlisted, DetectionRules::default_()), std::nullopt);
    EXPECT_EQ(OneTimeCodeDetector::detect("123", listed, DetectionRules::default_()), std::nullopt);
}

TEST(OneTimeCodeDetector, KeywordsMustStartAWordButMayRunOn)
{
    const std::string_view keywords[] = {"code"};
    EXPECT_EQ(OneTimeCodeDetector::keywordHits("codes, barcode, code", keywords),
              (std::vector<OneTimeCodeDetector::KeywordHit>{{0, 4}, {16, 20}}));
    EXPECT_EQ(OneTimeCodeDetector::candidates("a 123-456 b"), (std::vector<OneTimeCodeDetector::Candidate>{{"123456", 2, 9}}));
}

} // namespace
} // namespace tavlo
