// Base64 text decoding, and the digests against the test suites of RFC 1321 (appendix A.5) and the
// examples of FIPS 180-4.
#include "TransformTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::TransformCase;

// Feeds fixed inputs through the decode.base64 and hash transforms and compares each result with a
// literal value or an expected error. A case is a transform name, an input, and either the output
// text or a TransformError, and a whole table goes to expectTransforms in one call. The two tests
// share no state, so rows can be added or reordered freely.
TEST(Base64Text, DecodesEitherAlphabetWithOrWithoutPaddingAndSpaces)
{
    // "d29yZA" ends in two characters, which is enough for one last byte, so padding is optional;
    // a lone "d" carries six bits and cannot make a byte. A '=' followed by more data is refused.
    // "/w==" and "_w" are well-formed but decode to the byte FF, which UTF-8 does not allow, hence
    // the second error text.
    const TransformCase cases[] = {
        {"decode.base64", "d29yZA==", "word"},
        {"decode.base64", "d29yZA", "word"},
        {"decode.base64", " d29y\r\nZA = =\n", "word"},
        {"decode.base64", "w6dheT8+", "çay?>"},
        {"decode.base64", "w6dheT8-", "çay?>"},
        {"decode.base64", "w78/", "ÿ?"},
        {"decode.base64", "w78_", "ÿ?"},
        {"decode.base64", "", ""},
        {"decode.base64", " \n\t", ""},
        {"decode.base64", "d", TransformError::invalidInput("Not Base64")},
        {"decode.base64", "d29y!A==", TransformError::invalidInput("Not Base64")},
        {"decode.base64", "d29y*A", TransformError::invalidInput("Not Base64")},
        {"decode.base64", "d2=9yZA=", TransformError::invalidInput("Not Base64")},
        {"decode.base64", "/w==", TransformError::invalidInput("Base64 content is not UTF-8 text")},
        {"decode.base64", "_w", TransformError::invalidInput("Base64 content is not UTF-8 text")},
    };
    testing::expectTransforms(cases);
}

TEST(HexDigest, MatchesThePublishedTestValues)
{
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    // These 56 bytes are 448 bits. The mandatory padding byte and the 8-byte length make 65, one
    // more than a 64-byte block holds, so the padding runs into a second block.
    const std::string fips448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    std::string eighty;
    // Eight times ten digits gives 80 bytes, so the message itself crosses the 64-byte block
    // boundary.
    for (int repeat = 0; repeat < 8; ++repeat)
        eighty += "1234567890";
    // Digests are expected as lower-case hex, and "é" is hashed as its two UTF-8 bytes.
    const TransformCase cases[] = {
        {"hash.md5", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"hash.md5", "a", "0cc175b9c0f1b6a831c399e269772661"},
        {"hash.md5", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"hash.md5", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"hash.md5", alphabet, "c3fcd3d76192e4007dfb496cca67e13b"},
        {"hash.md5", "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + alphabet + "0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"hash.md5", eighty, "57edf4a22be3c955ac49da2e2107b67a"},
        {"hash.md5", "é", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
        {"hash.sha1", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"hash.sha1", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"hash.sha1", fips448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"hash.sha256", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"hash.sha256", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"hash.sha256", fips448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    testing::expectTransforms(cases);
}

} // namespace
} // namespace tavlo
