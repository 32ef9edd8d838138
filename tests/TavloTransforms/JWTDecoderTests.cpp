// Decoding JSON Web Tokens: the example token of RFC 7519 in three zones, and the token's edges.
#include "TransformTesting.h"

#include "Platform/Crypto/ByteView.h"
#include "Platform/Text/Base64.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using testing::TransformCase;

// The token of RFC 7519, section 3.1; its payload keeps the document's CR LF line breaks.
constexpr std::string_view rfcToken = "eyJ0eXAiOiJKV1QiLA0KICJhbGciOiJIUzI1NiJ9."
                                      "eyJpc3MiOiJqb2UiLA0KICJleHAiOjEzMDA4MTkzODAsDQogImh0dHA6Ly9leGFtcGxlLmNvbS9pc19yb290Ijp0cnVlfQ."
                                      "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";

// Only the date text depends on the zone. The payload keeps exp as the number it was, and the
// readable form goes into a separate dates object.
std::string decodedRFCToken(std::string_view expiry)
{
    return "{\n"
           "  \"header\": {\n"
           "    \"typ\": \"JWT\",\n"
           "    \"alg\": \"HS256\"\n"
           "  },\n"
           "  \"payload\": {\n"
           "    \"iss\": \"joe\",\n"
           "    \"exp\": 1300819380,\n"
           "    \"http://example.com/is_root\": true\n"
           "  },\n"
           "  \"dates\": {\n"
           "    \"exp\": \""
        + std::string(expiry)
        + "\"\n"
          "  }\n"
          "}";
}

// A token piece of the JSON text, unpadded Base64URL.
std::string piece(std::string_view json)
{
    // The standard alphabet differs from the URL one only in two characters, so swapping those and
    // erasing the padding is enough.
    std::string encoded = base64Encoded(bytesOf(json));
    std::erase(encoded, '=');
    std::ranges::replace(encoded, '+', '-');
    std::ranges::replace(encoded, '/', '_');
    return encoded;
}

TEST(JWTDecoder, DecodesTheRFCTokenWithItsDateInTheEnginesZone)
{
    // The three texts name the same instant, 1300819380. In Kolkata, five and a half hours ahead,
    // 18:43 becomes 00:13 on the next day, so the date must shift along with the time.
    const std::pair<std::string, std::string_view> zones[] = {
        {"UTC", "2011-03-22T18:43:00Z"},
        {"GMT+03:00", "2011-03-22T21:43:00+03:00"},
        {"Asia/Kolkata", "2011-03-23T00:13:00+05:30"},
    };
    for (const auto& [zone, expiry] : zones) {
        SCOPED_TRACE(zone);
        // The zone belongs to the engine, so each case needs an engine of its own.
        EXPECT_EQ(testing::applying(testing::engineIn(zone), {"jwt.decode"}, std::string(rfcToken)),
                  testing::TransformResult(decodedRFCToken(expiry)));
    }
}

TEST(JWTDecoder, PiecesClaimsAndFailures)
{
    const std::string header = piece("{\"alg\":\"none\"}");
    // The pieces are pasted in unchanged, so callers must pass them already indented for their
    // place: inner lines by four spaces and the closing bracket by two. With no dates given the
    // whole member is left out, just as the decoder does when no claim yields a date.
    const auto decoded = [](std::string_view headerJSON, std::string_view payloadJSON, std::string_view dates = "") {
        std::string text = std::string("{\n  \"header\": ") + std::string(headerJSON) + ",\n  \"payload\": " + std::string(payloadJSON);
        if (!dates.empty())
            text += ",\n  \"dates\": {\n" + std::string(dates) + "\n  }";
        return text + "\n}";
    };
    const std::string headerText = "{\n    \"alg\": \"none\"\n  }";
    // A token has two or three pieces: with no dot, or with three, the transform does not apply,
    // while an empty payload does apply and fails as JSON. The third piece may be absent, empty or
    // "sig" with the same result. The Bearer prefix matches in any letter case, and white space
    // inside a piece is ignored. Fractions round down, so -1.5 gives 23:59:58. Of duplicate claims
    // the last supplies the date, though both are printed. Strings, null, booleans and numbers out
    // of range, such as 1e999, yield no date; 253402300799 still does.
    const TransformCase cases[] = {
        {"jwt.decode", header + "." + piece("{}"), decoded(headerText, "{}")},
        {"jwt.decode", header + "." + piece("{}") + ".", decoded(headerText, "{}")},
        {"jwt.decode", " Bearer  " + header + "." + piece("{}") + ".sig\n", decoded(headerText, "{}")},
        {"jwt.decode", "bEaReR " + header + "." + piece("[]"), decoded(headerText, "[]")},
        {"jwt.decode", header.substr(0, 5) + "\n " + header.substr(5) + "." + piece("1"), decoded(headerText, "1")},
        {"jwt.decode", piece("[1]") + "." + piece("{\"exp\":0,\"nbf\":-1.5,\"iat\":\"1\"}"),
         decoded("[\n    1\n  ]", "{\n    \"exp\": 0,\n    \"nbf\": -1.5,\n    \"iat\": \"1\"\n  }",
                 "    \"exp\": \"1970-01-01T00:00:00Z\",\n    \"nbf\": \"1969-12-31T23:59:58Z\"")},
        {"jwt.decode", header + "." + piece("{\"exp\":1,\"exp\":2e0}"),
         decoded(headerText, "{\n    \"exp\": 1,\n    \"exp\": 2e0\n  }", "    \"exp\": \"1970-01-01T00:00:02Z\"")},
        {"jwt.decode", header + "." + piece("{\"exp\":1e999,\"iat\":-253402300800,\"nbf\":253402300799}"),
         decoded(headerText, "{\n    \"exp\": 1e999,\n    \"iat\": -253402300800,\n    \"nbf\": 253402300799\n  }",
                 "    \"nbf\": \"9999-12-31T23:59:59Z\"")},
        {"jwt.decode", header + "." + piece("{\"exp\":null,\"iat\":true}"),
         decoded(headerText, "{\n    \"exp\": null,\n    \"iat\": true\n  }")},
        {"jwt.decode", "no dots here", TransformError::notApplicable("jwt.decode")},
        {"jwt.decode", "a.b.c.d", TransformError::notApplicable("jwt.decode")},
        {"jwt.decode", "Bearer", TransformError::notApplicable("jwt.decode")},
        {"jwt.decode", header + ".",
         TransformError::invalidInput("The JWT payload is not JSON: Invalid JSON at line 1, "
                                      "column 1: expected a value, found the end of the text")},
        {"jwt.decode", "abcde." + piece("{}"), TransformError::invalidInput("The JWT header is not Base64URL text")},
        {"jwt.decode", "ab*d." + piece("{}"), TransformError::invalidInput("The JWT header is not Base64URL text")},
        {"jwt.decode", "_w." + piece("{}"), TransformError::invalidInput("The JWT header is not Base64URL text")},
        {"jwt.decode", piece("{") + ".e30",
         TransformError::invalidInput("The JWT header is not JSON: Invalid JSON at line 1, "
                                      "column 2: expected a string key, found the end of the text")},
        {"jwt.decode", header + "." + piece("{\"a\":1} 2"),
         TransformError::invalidInput("The JWT payload is not JSON: Invalid JSON at line 1, column 9: unexpected '2' after the value")},
    };
    // Failures are compared as whole errors, so the column inside the message counts too: it is
    // relative to the decoded piece, not to the token.
    testing::expectTransforms(cases);
}

} // namespace
} // namespace tavlo
