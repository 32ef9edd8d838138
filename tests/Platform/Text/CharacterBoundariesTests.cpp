// Character starts found without the break iterator agree with it, on texts made of the code
// points that take part in every rule of grapheme clustering.
#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Characters.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace tavlo {
namespace {

// The reference for characterStarts: the byte offset of each character, then the size of the text.
// The pointer subtraction holds only while the iterator returns views into the text it was given,
// not into a copy.
std::vector<std::uint32_t> startsByBreakIterator(std::string_view text)
{
    std::vector<std::uint32_t> starts;
    CharacterIterator characters(text);
    while (const std::optional<std::string_view> character = characters.next())
        starts.push_back(static_cast<std::uint32_t>(character->data() - text.data()));
    // The end counts as a start too, so an empty text gives {0}.
    starts.push_back(static_cast<std::uint32_t>(text.size()));
    return starts;
}

TEST(CharacterBoundaries, AgreeWithTheBreakIterator)
{
    const std::vector<std::string> codePoints{
        "a",          " ",          "\r",         "\n",     "\t",     "\x01",   "\u00E7", "\u0301", "\u0308", "\u200D", "\u200C",
        "\u0915",     "\u093F",     "\u094D",     "\u0903", "\u0E33", "\u1100", "\u1161", "\u11A8", "\uAC00", "\uAC01", "\U0001F1F9",
        "\U0001F1F7", "\U0001F468", "\U0001F3FD", "\u2764", "\uFE0F", "\u0600", "\u00A0", "\u2028", "\u05D0", "\u0627", "\u3042"};
    // mt19937 yields the same numbers for a seed with every standard library, and the code takes
    // remainders instead of using a distribution, whose results may differ.
    constexpr std::uint32_t seed = 1'102;
    std::cout << "seed " << seed << "\n";
    std::mt19937 random(seed);
    for (int count = 0; count < 20'000; ++count) {
        std::string text;
        // The length is drawn once, in the initializer: 0 to 11 code points, the empty text
        // included.
        for (std::size_t length = random() % 12; length > 0; --length)
            text += codePoints[random() % codePoints.size()];
        ASSERT_EQ(characterStarts(text), startsByBreakIterator(text)) << ::testing::PrintToString(text);
    }
}

TEST(CharacterBoundaries, ASCIIBytesStandAloneUnlessAMarkOrLineFeedJoinsThem)
{
    EXPECT_EQ(characterStarts("ab"), (std::vector<std::uint32_t>{0, 1, 2}));
    // CR LF is one character of two bytes, so offset 2 is missing and the final 4 is the size.
    EXPECT_EQ(characterStarts("a\r\nb"), (std::vector<std::uint32_t>{0, 1, 3, 4}));
    EXPECT_TRUE(isEveryByteACharacter("plain text\n"));
    EXPECT_FALSE(isEveryByteACharacter("a\r\n"));
    EXPECT_TRUE(isASCIICharacterAt("*a", 0));
    EXPECT_FALSE(isASCIICharacterAt("*\u0301", 0));
    EXPECT_FALSE(isASCIICharacterAt("\r\n", 0));
    // A tab is a control character, after which clustering always breaks; the accent joins the
    // asterisk above but not the tab.
    EXPECT_TRUE(isASCIICharacterAt("\t\u0301", 0));
}

} // namespace
} // namespace tavlo
