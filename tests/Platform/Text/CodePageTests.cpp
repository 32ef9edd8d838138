#include "Platform/Text/CodePage.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(CodePageTests, EveryTablePageOpensAndReadsItsOwnLetters)
{
    struct Case {
        std::int64_t number;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {437, "\x82", "é"},      {850, "\x82", "é"},
        {852, "\xA5", "ą"},      {866, "\xA9", "й"},
        {874, "\xA1", "ก"},      {932, "\x82\xA0", "あ"},
        {936, "\xC4\xE3", "你"}, {949, "\xB0\xA1", "가"},
        {950, "\xA4\x40", "一"}, {1250, "\xB9", "ą"},
        {1251, "\xE9", "й"},     {1252, "\xE9", "é"},
        {1253, "\xE1", "α"},     {1254, "\xF0\xFD\xFE", "ğış"},
        {1255, "\xE0", "א"},     {1256, "\xC7", "ا"},
        {1257, "\xE0", "ą"},     {1258, "\xE9", "é"},
        {10000, "\xE9", "È"},    {65001, "\xC3\xA9", "é"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.number);
        const std::optional<CodePage> page = CodePage::windows(entry.number);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->decode("a" + entry.bytes), "a" + entry.text);
    }
    EXPECT_EQ(CodePage::windows(10000), CodePage::macRoman());
    EXPECT_FALSE(CodePage::windows(1259));
    EXPECT_FALSE(CodePage::windows(-1252));
}

// The bytes Windows leaves open in its code page 1252 are the C1 controls in ICU's table, so text
// in that page never fails to decode.
TEST(CodePageTests, Windows1252DefinesEveryByte)
{
    EXPECT_EQ(CodePage::windows1252().decode("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte.push_back(static_cast<char>(byte));
    EXPECT_TRUE(CodePage::windows1252().decode(everyByte));
}

// Pages leave some bytes open (1253 has no 0xD2); those and broken multi-byte sequences fail.
TEST(CodePageTests, UndefinedSequencesGiveNothing)
{
    EXPECT_FALSE(CodePage::windows(65001)->decode("\xE9"));
    EXPECT_FALSE(CodePage::windows(932)->decode("\x82"));
    EXPECT_FALSE(CodePage::windows(1253)->decode("\xD2"));
    EXPECT_EQ(CodePage::windows(65001)->decode(""), "");
}

} // namespace
} // namespace tavlo
