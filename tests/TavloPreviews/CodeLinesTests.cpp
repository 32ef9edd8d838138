// The plain code lines: every kind of line break, empty lines kept, the line limit.
#include "TavloPreviews/CodeLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

// Each line as its one run's text, "" for a line without runs.
std::vector<std::string> texts(const std::vector<SyntaxRun::Line>& lines)
{
    std::vector<std::string> result;
    for (const SyntaxRun::Line& line : lines) {
        EXPECT_LE(line.size(), 1U);
        for (const SyntaxRun& run : line)
            EXPECT_EQ(run.role, TavloSyntaxColor::plain);
        result.push_back(line.empty() ? "" : line.front().text);
    }
    return result;
}

TEST(CodeLines, SplitsAtEveryLineBreakKeepingEmptyLinesUpToTheLimit)
{
    const struct {
        std::string name;
        std::string text;
        std::size_t maximumLines;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF is one break, a final break an empty line", "a\r\nb\n", 5, {"a", "b", ""}},
        {"no lines allowed", "a\nb", 0, {}},
        {"the empty text", "", 3, {""}},
        {"empty lines are kept", "a\n\n\nb", 9, {"a", "", "", "b"}},
        {"the limit", "1\n2\n3\n4", 2, {"1", "2"}},
        {"every other break", "a\rb\vc\fd\u0085e\u2028f\u2029g", 9, {"a", "b", "c", "d", "e", "f", "g"}},
        {"CR CR is two breaks", "a\r\rb", 9, {"a", "", "b"}},
        {"a line of other characters", "  x = caf\u00e9 // \u2192 \U0001F600", 1, {"  x = caf\u00e9 // \u2192 \U0001F600"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(texts(codeLines(test.text, test.maximumLines)), test.lines);
    }
}

} // namespace
} // namespace tavlo
