// Emoji-only texts, checked against every fully-qualified sequence of the Unicode emoji test file
// that Debian's unicode-data package installs.
#include "TavloDetection/EmojiHeuristics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tavlo {
namespace {

// The test reads this file at run time, so it fails on a machine without the package.
constexpr const char* emojiTestFile = "/usr/share/unicode/emoji/emoji-test.txt";

// The UTF-8 form of a line's code points ("1F44D 1F3FB").
std::string utf8Of(const std::string& codePoints)
{
    std::istringstream hexadecimal(codePoints);
    std::string text;
    unsigned long value = 0;
    // The stream skips the spaces between the numbers and those that pad the field, and the loop
    // ends when no number is left.
    while (hexadecimal >> std::hex >> value) {
        const auto codePoint = static_cast<char32_t>(value);
        if (codePoint < 0x80) {
            text += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            // Two bytes carry 5 + 6 bits: A9 becomes C2 A9.
            text += static_cast<char>(0xC0 | (codePoint >> 6));
            text += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits: the joiner 200D becomes E2 80 8D.
            text += static_cast<char>(0xE0 | (codePoint >> 12));
            text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            // Four bytes carry 3 + 6 + 6 + 6 bits: 1F44D becomes F0 9F 91 8D.
            text += static_cast<char>(0xF0 | (codePoint >> 18));
            text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }
    return text;
}

// Joins the copies without a separator, so the heuristics must find the borders between emoji
// themselves, even in a row of flags.
std::string repeated(const std::string& text, int count)
{
    std::string result;
    for (int index = 0; index < count; ++index)
        result += text;
    return result;
}

TEST(EmojiHeuristics, EveryFullyQualifiedEmojiCountsAloneAndUpToSixtyFourInARow)
{
    std::ifstream file(emojiTestFile);
    ASSERT_TRUE(file) << emojiTestFile << " is missing: install the Debian package unicode-data";
    std::size_t checked = 0;
    for (std::string line; std::getline(file, line);) {
        const std::size_t semicolon = line.find(';');
        // Searching from the semicolon with "; " in front picks the status field and leaves out
        // lines marked unqualified or minimally-qualified. A line without a semicolon gives npos,
        // and the search from there finds nothing.
        if (line.empty() || line.front() == '#' || line.find("; fully-qualified", semicolon) == std::string::npos)
            continue;
        const std::string emoji = utf8Of(line.substr(0, semicolon));
        SCOPED_TRACE(line);
        EXPECT_TRUE(EmojiHeuristics::isEmojiOnly(emoji));
        // The limit counts whole emoji and not code points, so a family joined from several people
        // also passes 64 times and fails at 65.
        EXPECT_TRUE(EmojiHeuristics::isEmojiOnly(repeated(emoji, 64)));
        EXPECT_FALSE(EmojiHeuristics::isEmojiOnly(repeated(emoji, 65)));
        ++checked;
    }
    // Guards against a file whose lines no longer match the filter, where the loop would check
    // nothing and still pass.
    EXPECT_GT(checked, 3000u);
}

TEST(EmojiHeuristics, OnlyEmojiAndWhiteSpace)
{
    // The variation selector decides for characters that are also plain text: "©" alone is no
    // emoji, but with the selector it is. A bare "1" fails while its keycap sequence passes. White
    // space may stand between emoji but is not enough by itself.
    const std::pair<std::string, bool> cases[] = {
        {"👍", true},  {"🎉 😀\n🚀", true},   {"", false},       {"   ", false}, {"👨‍👩‍👧", true},
        {"🇹🇷", true}, {"👍🏽", true}, {"1️⃣", true}, {"1", false},   {"#", false},
        {"©", false}, {"©️", true},    {"👍a", false},     {"👍!", false},  {"👍 2", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EmojiHeuristics::isEmojiOnly(text), expected);
    }
}

} // namespace
} // namespace tavlo
