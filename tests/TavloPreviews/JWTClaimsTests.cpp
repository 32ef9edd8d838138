// Token claims: which texts decode, how base64url and padding are read, and claims of the wrong
// type or out of range.
#include "TavloPreviews/JWTClaims.h"

#include "Platform/Text/Base64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace tavlo {
namespace {

using previews::JSONNode;

std::string standardBase64(std::string_view text)
{
    // The span only views the bytes of `text`, which has to live until the call returns.
    return base64Encoded(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The base64url segment of a text, without padding.
std::string segment(std::string_view text)
{
    // Base64url differs from the standard alphabet in two characters, replaced here before the
    // padding goes. For an empty text the search finds nothing and returns `npos`; adding 1 wraps
    // to 0, so the erase is still valid.
    std::string encoded = standardBase64(text);
    std::replace(encoded.begin(), encoded.end(), '+', '-');
    std::replace(encoded.begin(), encoded.end(), '/', '_');
    encoded.erase(encoded.find_last_not_of('=') + 1);
    return encoded;
}

// The third segment is a fixed text that does not depend on the other two. Tokens built here
// decode all the same, because decoding reads claims and does not verify a signature.
std::string token(std::string_view header, std::string_view payload)
{
    return segment(header) + "." + segment(payload) + ".c2lnbmF0dXJl";
}

const std::string header = R"({"alg":"HS256","typ":"JWT"})";

TEST(JWTClaimsTests, ReadsTheFourClaimsOfADecodedToken)
{
    const auto claims = JWTClaims::decode(token(header, R"({"sub":"1234","iss":"tavlo","exp":1700000000.5})"));
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->algorithm, "HS256");
    EXPECT_EQ(claims->subject, "1234");
    EXPECT_EQ(claims->issuer, "tavlo");
    // The claim counts seconds and the timestamp milliseconds, and the fraction is kept:
    // 1700000000.5 * 1000 = 1700000000500.
    EXPECT_EQ(claims->expiry, Timestamp(1'700'000'000'500));
    EXPECT_EQ(claims->header.kind(), JSONNode::Kind::object);
    // The whole payload stays available as a tree, including claims that have a field of their
    // own.
    EXPECT_EQ(claims->payload.members().size(), 3U);
}

TEST(JWTClaimsTests, DecodesOnlyWellFormedTokens)
{
    const std::string payload = R"({"sub":"x"})";
    const std::string bare = token(header, payload);
    struct Case {
        std::string text;
        bool decodes;
    };
    // White space is dropped around the token but not within it, so a space or line feed inside a
    // segment makes it fail. Empty pieces go before the header and payload are picked, which is
    // why a missing payload lets the next segment take its place, and that one must then be a JSON
    // object to be accepted.
    const std::vector<Case> cases{
        {" \t\n" + bare + "\n\n", true},
        {segment(header) + "." + segment(payload), true}, // no signature
        {bare + ".more.segments", true}, // only the first two count
        {"." + segment(header) + ".." + segment(payload) + ".", true}, // empty pieces are dropped
        {segment(header) + ".." + "c2lnbmF0dXJl", false}, // the signature becomes the payload
        {segment(header), false},
        {segment(header) + ".\n" + segment(payload), false}, // broken across lines
        {segment(header) + "." + segment(payload).insert(2, " "), false},
        {segment(header) + "." + standardBase64(payload), true}, // padding already there
        {segment(header) + "." + segment(payload) + "A", false}, // a length of 4k + 1
        {segment(R"(["alg"])") + "." + segment(payload), false}, // the header is no object
        {segment(header) + "." + segment("\"text\""), false},
        {segment(header) + "." + segment("{\"a\":\xFF}"), false}, // not UTF-8
        {segment(header) + "." + segment("{\"a\":}"), false},
        {"", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(JWTClaims::decode(test.text).has_value(), test.decodes);
    }
}

TEST(JWTClaimsTests, StandardBase64SegmentsDecodeToo)
{
    // "?>?" encodes to "Pz4/" in the standard alphabet.
    const std::string payload = R"({"sub":"?>?"})";
    const std::string standard = standardBase64(payload);
    // Guards the test itself: with neither `+` nor `/` in the segment, both alphabets would write
    // it alike and nothing would be shown. The slash is there because the first `?`, 0x3F, is the
    // ninth byte and closes a group of three, so its low six bits, 63, make a character of their
    // own.
    ASSERT_NE(standard.find('/'), std::string::npos);
    const auto claims = JWTClaims::decode(segment(header) + "." + standard);
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->subject, "?>?");
}

// A claim that cannot be read leaves its own field empty; the token still decodes and the other
// claims keep their values.
TEST(JWTClaimsTests, AClaimOfTheWrongTypeIsAbsentAlone)
{
    struct Case {
        std::string header;
        std::string payload;
        std::optional<std::string> algorithm;
        std::optional<std::string> subject;
        std::optional<Timestamp> expiry;
    };
    // Of two members with the same key the first counts, even when it has the wrong type and the
    // second would fit. Expiry goes from seconds to milliseconds, so 1.5e3 gives 1500000. A finite
    // value too large for 64 bits, such as 1e300, is held at the nearest limit, while 1e400 is
    // beyond a double and counts as absent.
    const std::vector<Case> cases{
        {R"({"alg":1})", R"({"sub":"a"})", std::nullopt, "a", std::nullopt},
        {header, R"({"sub":{},"exp":2})", "HS256", std::nullopt, Timestamp(2000)},
        {header, R"({"sub":1,"sub":"b"})", "HS256", std::nullopt, std::nullopt},
        {header, R"({"exp":"1700000000"})", "HS256", std::nullopt, std::nullopt},
        {header, R"({"exp":1.5e3})", "HS256", std::nullopt, Timestamp(1'500'000)},
        {header, R"({"exp":-1})", "HS256", std::nullopt, Timestamp(-1000)},
        {header, R"({"exp":1e300})", "HS256", std::nullopt, Timestamp(INT64_MAX)},
        {header, R"({"exp":-1e300})", "HS256", std::nullopt, Timestamp(INT64_MIN)},
        {header, R"({"exp":1e400})", "HS256", std::nullopt, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.payload);
        const auto claims = JWTClaims::decode(token(test.header, test.payload));
        ASSERT_TRUE(claims);
        EXPECT_EQ(claims->algorithm, test.algorithm);
        EXPECT_EQ(claims->subject, test.subject);
        EXPECT_EQ(claims->expiry, test.expiry);
    }
}

} // namespace
} // namespace tavlo
