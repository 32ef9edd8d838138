// Plain text written as RTF reads back as the same paragraphs, whatever characters it holds.
#include "TavloTransforms/RTFParser.h"
#include "TavloTransforms/RTFWriter.h"

#include "RichTextTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace richtext;

std::string written(std::string_view text)
{
    const std::vector<std::uint8_t> bytes = RTFWriter::rtf(text);
    return {bytes.begin(), bytes.end()};
}

TEST(RTFWriterTest, TextReadsBackThroughTheReader)
{
    // The last row mixes line endings: \n, \r\n and \r each end one paragraph, with no empty one
    // between two and three for the \r\n pair.
    const std::vector<std::pair<std::string, Blocks>> cases{
        {"Hi {date} \\ }", {paragraph("Hi {date} \\ }")}},
        {"\u00c7a va? \u011e\u00fc\u015f\u0130 \u2014 \U0001F600", {paragraph("\u00c7a va? \u011e\u00fc\u015f\u0130 \u2014 \U0001F600")}},
        {"one\ntwo\r\nthree\rfour", {paragraph("one"), paragraph("two"), paragraph("three"), paragraph("four")}},
    };
    for (const auto& [text, blocks] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(described(RTFParser::blocks(written(text))), described(blocks));
    }
}

TEST(RTFWriterTest, OneRunOfTheDefaultFaceAtThirteenPoints)
{
    const std::string rtf = written("a\xff"
                                    "b");
    EXPECT_TRUE(rtf.starts_with("{\\rtf1"));
    EXPECT_NE(rtf.find("Inter;"), std::string::npos);
    // \fs counts half-points, so 26 is thirteen points.
    EXPECT_NE(rtf.find("\\fs26 "), std::string::npos);
    EXPECT_NE(rtf.find("a\\u-3?b"), std::string::npos) << "ill-formed UTF-8 is written as U+FFFD";
}

} // namespace
} // namespace tavlo
