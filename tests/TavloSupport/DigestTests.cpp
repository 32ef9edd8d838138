// Digests, their hexadecimal text, and the text hash that de-duplication compares.
#include "TavloSupport/Digest.h"
#include "TavloSupport/DigestHex.h"
#include "TavloSupport/TextHash.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <unordered_set>
#include <vector>

namespace tavlo {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Digest, HexStringIsLowercaseTwoDigitsPerByte)
{
    EXPECT_EQ(Digest(Bytes(32, 0)).hexString(), std::string(64, '0'));
    Bytes bytes(32, 0);
    bytes[0] = 0xAB;
    bytes[31] = 0x0F;
    EXPECT_EQ(Digest(bytes).hexString(), "ab" + std::string(60, '0') + "0f");
    EXPECT_EQ(Digest::sha256("abc").hexString(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Digest, ReadsBackFromSixtyFourHexDigitsOnly)
{
    const Digest digest = Digest::sha256("abc");
    const std::string hex = digest.hexString();
    std::string upper = hex;
    for (char& character : upper)
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    EXPECT_EQ(digestFromHex(hex), digest);
    EXPECT_EQ(digestFromHex(upper), digest);
    for (const std::string& text : {hex.substr(1), hex + "0", hex.substr(0, 63) + "g", std::string(), " " + hex.substr(1)}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(digestFromHex(text), std::nullopt);
    }
}

TEST(Digest, PartsHashAsTheirConcatenation)
{
    Digest whole = Digest::sha256("abc");
    EXPECT_EQ(Digest::sha256OfParts({bytesOf("ab"), bytesOf("c")}), whole);
    EXPECT_EQ(Digest::sha256OfParts({bytesOf("a"), bytesOf("bc")}), whole);
    EXPECT_EQ(Digest::sha256OfParts({bytesOf(""), bytesOf("abc"), bytesOf("")}), whole);
    EXPECT_NE(Digest::sha256OfParts({bytesOf("ab"), bytesOf("d")}), whole);
}

TEST(Digest, DecodedBytesOfAnyLengthAreKeptAsGiven)
{
    Bytes sixteen(16, 0x11);
    Digest short_ = Digest::decoded(sixteen);
    EXPECT_EQ(short_.size(), 16u);
    EXPECT_EQ(short_.hexString(), std::string(32, '1'));
    EXPECT_NE(short_, Digest(Bytes(32, 0x11)));

    Bytes forty(40, 0x22);
    Digest long_ = Digest::decoded(forty);
    EXPECT_EQ(Bytes(long_.bytes().begin(), long_.bytes().end()), forty);
    EXPECT_EQ(long_, Digest::decoded(forty));
}

TEST(Digest, EqualDigestsHashAlike)
{
    std::unordered_set<Digest> digests = {Digest::sha256("a"), Digest::sha256("b"), Digest::sha256("a"), Digest::decoded(Bytes{1, 2})};
    EXPECT_EQ(digests.size(), 3u);
    EXPECT_TRUE(digests.contains(Digest::decoded(Bytes{1, 2})));
}

TEST(TextHash, TextsThatDifferOnlyInLineEndingsOrTrailingBlanksHashAlike)
{
    struct Case {
        std::string left;
        std::string right;
        bool same;
    };
    const Case cases[] = {
        {"", "   ", true},
        {"a\r\nb", "a\nb", true},
        {"a\rb", "a\nb", true},
        {"a \r\nb\t", "a\nb", true},
        {"a \t\nb", "a\nb", true},
        {"a\u00A0\u3000\nb", "a\nb", true}, // Unicode blanks trail too
        {"a \u0301\nb", "a\nb", true}, // a blank with a combining mark is one blank character
        {"a\r\r\nb", "a\n\nb", true}, // lone CR, then CR LF
        {"a\n\nb", "a\nb", false}, // empty lines count
        {" a", "a", false}, // leading blanks count
        {"a\n", "a", false}, // a final line feed gives a final empty line
        {"a\f", "a", false}, // line-separating white space stays
        {"a\u2028", "a", false},
        {"a\u0085", "a", false},
        {"A", "a", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(::testing::PrintToString(testCase.left) + " vs " + ::testing::PrintToString(testCase.right));
        EXPECT_EQ(TextHash::digest(testCase.left) == TextHash::digest(testCase.right), testCase.same);
    }
    EXPECT_EQ(TextHash::digest("   "), Digest::sha256(""));
    EXPECT_EQ(TextHash::digest("a \r\nb\t"), Digest::sha256("a\nb"));
}

// The hash is fed in chunks: lines longer than a chunk, and many short ones that end across
// chunk boundaries, hash as their normalised text does, with and without CR and in other scripts.
TEST(TextHash, ALongTextHashesAsItsNormalisedText)
{
    const std::string longLine(200 << 10, 'x');
    for (const std::string& line : {std::string("short line"), std::string("ligne \u00E9t\u00E9"), longLine}) {
        for (const std::string_view ending : {"\n", "\r\n"}) {
            SCOPED_TRACE(line.substr(0, 16) + (ending.size() == 2 ? " CR LF" : " LF"));
            std::string text;
            std::string normalised;
            while (text.size() < (300 << 10)) {
                text += line + " \t" + std::string(ending);
                normalised += line + "\n";
            }
            EXPECT_EQ(TextHash::digest(text), Digest::sha256(normalised));
        }
    }
}

} // namespace
} // namespace tavlo
