// Base64 against the test vectors of RFC 4648, and the shapes its strict decoder refuses.
#include "Platform/Text/Base64.h"
#include "TestSupport/Bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::bytes;

TEST(Base64, EncodesAndDecodesTheVectorsOfRFC4648)
{
    // Plain lengths run from zero to six bytes, so each remainder modulo three, and with it each
    // amount of padding, occurs twice or more.
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(base64Encoded(bytes(plain)), encoded);
        EXPECT_EQ(base64Decoded(encoded), bytes(plain));
    }
    // The bits 111110 111111 1111 give the indices 62, 63 and, filled up with two zero bits, 60:
    // "+/8=".
    EXPECT_EQ(base64Encoded(std::vector<std::uint8_t>{0xFB, 0xFF}), "+/8=");
}

TEST(Base64, RefusesEverythingButPaddedStandardText)
{
    // "-_8=" is the URL-safe spelling of the "+/8=" that the test above encodes.
    for (std::string_view bad : {"Zg", "Zm9v\n", "Zm9 v", "Zg=", "Z===", "Zm9v!===", "Zg==Zg==", "-_8=", "===="})
        EXPECT_FALSE(base64Decoded(bad)) << bad;
}

} // namespace
} // namespace tavlo
