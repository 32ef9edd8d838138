// Markdown marks counted per line and the decision they make, including the 400-line window.
#include "TavloDetection/MarkdownSignals.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(MarkdownSignals, CountsEachMarkOncePerLine)
{
    const MarkdownSignals signals = MarkdownSignals::scan("# Title\n"
                                                          "  - [x] done **really** with `code`\n"
                                                          "- plain\n"
                                                          "-nolist\n"
                                                          "123. third\n"
                                                          "1234. no item\n"
                                                          "> quoted [link](https://example.com)\n"
                                                          "| a | b |\n"
                                                          "|---|:-:|\n"
                                                          "#hashtag\n"
                                                          "####### seven\n"
                                                          "# 1 digit\n"
                                                          "## Ünicode heading\n"
                                                          "```swift\n"
                                                          "- counted between the fence lines too\n"
                                                          "```\n"
                                                          "a ** b and `` empty ticks\n");
    EXPECT_EQ(signals.headings, 2);
    EXPECT_EQ(signals.listItems, 5); // the task item counts twice
    EXPECT_EQ(signals.fenceMarkers, 2);
    EXPECT_EQ(signals.links, 1);
    EXPECT_EQ(signals.boldRuns, 1);
    EXPECT_EQ(signals.inlineCode, 1);
    EXPECT_EQ(signals.tableRules, 1);
    EXPECT_EQ(signals.quotes, 1);
}

TEST(MarkdownSignals, DecidesFromTheKindsOfMarks)
{
    const std::pair<std::string, bool> cases[] = {
        {"```\ncode\n```", true},
        {"```\ncode", false},
        {"| a | b |\n|---|---|\n| 1 | 2 |", true},
        {"see [the docs](https://example.com)", false},
        {"see [the docs](https://example.com)\n- one\n- two", true},
        {"# Notes\n- one\n- two", true},
        {"- one\n- **two**", false},
        {"- one\n- **two**\n- `three`", true},
        {"#tag and more #tags\n- one", false},
        {"plain words only", false},
    };
    for (const auto& [text, markdown] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MarkdownSignals::scan(text).isMarkdown(), markdown);
    }
}

TEST(MarkdownSignals, ReadsOnlyTheFirstFourHundredLines)
{
    std::string text;
    for (int line = 0; line < 399; ++line)
        text += "plain\n\n";
    EXPECT_EQ(MarkdownSignals::scan(text + "# Heading\n").headings, 1);
    EXPECT_EQ(MarkdownSignals::scan(text + "plain\n# Heading\n").headings, 0);
}

} // namespace
} // namespace tavlo
