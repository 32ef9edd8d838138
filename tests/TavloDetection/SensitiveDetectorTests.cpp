// The sensitive detector: matches located by UTF-8 offsets into the text passed in, the scan limit
// cut on bytes, the rules' threshold, and input that is not clean text.
#include "SecretFinds.h"
#include "TavloDetection/SensitiveDetector.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::random32;

constexpr std::string_view keyOpener = "-----BEGIN PRIVATE KEY-----\n";

// Each match as "kind:the text its offsets cover".
std::vector<std::string> matched(std::string_view text, const DetectionRules& rules = DetectionRules::default_())
{
    std::vector<std::string> descriptions;
    for (const SensitiveMatch& match : SensitiveDetector::detect(text, rules)) {
        EXPECT_LE(match.start, match.end);
        EXPECT_LE(match.end, text.size());
        descriptions.push_back(testing::kindName(match.kind) + ":" + std::string(text.substr(match.start, match.length())));
    }
    return descriptions;
}

DetectionRules limitedTo(std::int64_t bytes)
{
    DetectionRules rules = DetectionRules::default_();
    rules.maxTextLengthForSecretScan = bytes;
    return rules;
}

TEST(SensitiveDetector, MatchesCoverTheSecretsCharactersAfterMultiByteText)
{
    const std::string text = "Şifre: gizli123 — kartım 4111 1111 1111 1111 ✓ 🔑 IBAN TR33 0006 1005 1978 6457 8413 26";
    EXPECT_EQ(matched(text),
              (std::vector<std::string>{"password:gizli123", "creditCard:4111 1111 1111 1111", "iban:TR33 0006 1005 1978 6457 8413 26"}));
    EXPECT_EQ(SensitiveDetector::detect(text), SensitiveDetector::detect(text, DetectionRules::default_()));
}

TEST(SensitiveDetector, ReadsNoFurtherThanTheLimit)
{
    const std::string key = std::string(keyOpener) + std::string(60, 'A') + "\n-----END PRIVATE KEY-----";
    const std::string early = "key: " + key;
    EXPECT_EQ(matched(early, limitedTo(40)), std::vector<std::string>{"privateKey:" + early.substr(5, 35)});
    EXPECT_EQ(matched(std::string(50, ' ') + key, limitedTo(40)), std::vector<std::string>{});
    EXPECT_EQ(matched(early, limitedTo(0)), std::vector<std::string>{});
    EXPECT_EQ(matched(early, limitedTo(-1)), std::vector<std::string>{});

    // The default limit of 256 KiB falls inside "é": the match ends there, mid-character.
    std::string large(262'144 - 100, ' ');
    large += keyOpener;
    large += std::string(262'143 - large.size(), 'A');
    large += "é\n-----END PRIVATE KEY-----";
    ASSERT_EQ(large.substr(262'143, 2), "é");
    const std::vector<SensitiveMatch> matches = SensitiveDetector::detect(large);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches.front().kind.which, SensitiveMatch::Kind::Case::privateKey);
    EXPECT_EQ(matches.front().start, 262'144u - 100);
    EXPECT_EQ(matches.front().end, 262'144u);
}

TEST(SensitiveDetector, ARaisedThresholdMatchesFewerTokens)
{
    const std::string text = "tokens " + std::string(random32) + " and xK9mQ2vL8nR4tY7wZ3pJ";
    EXPECT_EQ(matched(text).size(), 2u);
    DetectionRules strict = DetectionRules::default_();
    strict.entropyThresholdBitsPerChar = 4.8;
    EXPECT_EQ(matched(text, strict), std::vector<std::string>{"highEntropySecret:" + std::string(random32)});
}

TEST(SensitiveDetector, IllFormedTextAndNulBytesAroundSecretsAreScannedAsBytes)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"\xFF\xFE"
         "4111111111111111\0"s,
         {"creditCard:4111111111111111"}},
        {"\0\0 password = hunter22 \xC3"s, {"password:hunter22"}},
        {"\xC3" + std::string(keyOpener) + "AAAA\0\xFF"s, {"privateKey:" + std::string(keyOpener) + "AAAA\0\xFF"s}},
        {"\xED\xA0\x80 " + std::string(random32) + " \xF4\x90\x80\x80"s, {"highEntropySecret:" + std::string(random32)}},
        {"\0\0\0"s, {}},
        {"\xFF\xFF\xFF"s, {}},
        {"pin"s, {}},
        {""s, {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(matched(text), expected);
    }
}

} // namespace
} // namespace tavlo
