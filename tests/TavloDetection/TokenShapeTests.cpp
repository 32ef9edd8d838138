// The shape of a JSON Web Token and the two measures of how random a token looks.
#include "TavloDetection/TextMeasure.h"
#include "TavloDetection/TokenShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavlo {
namespace {

constexpr std::string_view header = "eyJhbGciOiJIUzI1NiJ9"; // {"alg":"HS256"}
constexpr std::string_view payload = "eyJzdWIiOiIxMjM0NTY3ODkwIn0"; // {"sub":"1234567890"}
constexpr std::string_view signature = "dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U";

std::string token(std::initializer_list<std::string_view> segments)
{
    std::string joined;
    for (const std::string_view segment : segments)
        joined += (joined.empty() ? "" : ".") + std::string(segment);
    return joined;
}

TEST(TokenShape, AcceptsThreeSegmentsWithEncodedObjects)
{
    const std::pair<std::string, bool> cases[] = {
        {token({header, payload, signature}), true},
        {token({header, payload, ""}), true}, // no signature
        {token({header, payload}), false},
        {token({header, payload, signature, "eyJ4In0"}), false},
        {token({header, payload, "dozjgNryP4J3+VmNHl0w5N"}), false},
        {token({header, payload, "dozjgNryP4J3/VmNHl0w5N"}), false},
        {token({header, "e30KeyJzdWIiOiIxMjM0NTY3ODkwIn0", signature}), false}, // payload not "eyJ"
        {token({"eyJhbGciO", payload, signature}), false}, // header under 10 bytes
        {token({header, "eyJzdWIiO", signature}), false},
        {token({"eyJhbGciOiJ", "eyJzdWIiOi", ""}), false}, // 23 bytes
        {token({"eyJhbGciOiJIUzI1", "eyJzdWIiOiJ4eHh4", ""}), true}, // 34 bytes
        {token({"eyJhbGciOiJ", "eyJzdWIiOiJ", "abcdef"}), true}, // 30 bytes exactly
        {token({"abJhbGciOiJIUzI1NiJ9", payload, signature}), false},
    };
    for (const auto& [text, accepted] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TokenShape::isJWT(text), accepted);
    }
}

TEST(TextMeasure, EntropyCountsByteValues)
{
    EXPECT_EQ(TextMeasure::byteEntropy(""), 0);
    EXPECT_EQ(TextMeasure::byteEntropy("aaaaaaaa"), 0);
    EXPECT_DOUBLE_EQ(TextMeasure::byteEntropy("0123456789abcdef0123456789abcdef"), 4);
    EXPECT_DOUBLE_EQ(TextMeasure::byteEntropy("ab"), 1);
    EXPECT_NEAR(TextMeasure::byteEntropy("aab"), -(2.0 / 3 * std::log2(2.0 / 3) + 1.0 / 3 * std::log2(1.0 / 3)), 1e-12);
}

TEST(TextMeasure, WordLikeRatioCountsRunsOfMoreThanThreeLetters)
{
    const std::pair<std::string_view, double> cases[] = {
        {"camelCaseWord", 1.0},
        {"abc", 0.0},
        {"A1B2C3D4E5F6", 0.0},
        {"", 0.0},
        {"1234", 0.0},
        {"word", 1.0},
        {"abc defg", 4.0 / 7},
        {"HTTPServer", 6.0 / 10},
        {"xK9mQ2vL8nR4tY7w", 0.0},
        {"readme_v2", 6.0 / 7},
    };
    for (const auto& [bytes, ratio] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_DOUBLE_EQ(TextMeasure::wordLikeRatio(bytes), ratio);
    }
}

} // namespace
} // namespace tavlo
