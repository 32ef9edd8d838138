// The code-language guess: scores of the signal table, the code-likeness of the lines, the
// acceptance thresholds, ties and the 4096-byte window.
#include "TavloDetection/CodeLanguageGuesser.h"
#include "TavloDetection/CodeLanguageSignals.h"

#include <gtest/gtest.h>

namespace tavlo::CodeLanguageGuesser {
namespace {

struct Expected {
    std::string_view language;
    int score;
};

std::optional<Expected> guessed(std::string_view text)
{
    const std::optional<Guess> found = guess(text);
    if (!found)
        return std::nullopt;
    return Expected{rawValue(found->language), found->score};
}

TEST(CodeLanguageGuesser, ScoresTheSignalsAndAcceptsOnlyLikelyLanguages)
{
    const std::string prose(4095, 'a');
    const std::pair<std::string, std::optional<Expected>> cases[] = {
        {"", std::nullopt},
        {" \t\n  \n\t", std::nullopt},
        // One signal is enough once its weight reaches 6.
        {"import SwiftUI", Expected{"swift", 6}},
        {"SELECT * FROM users WHERE id = 1", Expected{"sql", 10}},
        // The members of a combined test may hold on different lines.
        {"SELECT a\nFROM b", Expected{"sql", 8}},
        // Swift and JavaScript tie at 1; a score of 1 is never enough.
        {"let x = 5", std::nullopt},
        // One line: 2 punctuation bytes of 8, times 6, caps the ratio at 1.
        {"print(x)", Expected{"python", 2}},
        {"end", std::nullopt},
        {"fi", Expected{"shell", 6}},
        {"def foo():\n    return 1", Expected{"python", 5}},
        {"def foo():\r\n    return 1\r\n", Expected{"python", 5}},
        // The JavaScript score joins a positive TypeScript score.
        {"const x: number = 5;\nconsole.log(x);", Expected{"typescript", 13}},
        // C and C++ tie at 3; C is declared first.
        {"int main() {\n  return 0;\n}", Expected{"c", 3}},
        // A prefix test needs a line that begins with it.
        {"body { color: red; }", std::nullopt},
        {".card {\n  padding: 4px;\n  color: red;\n}", Expected{"css", 13}},
        {"<?php echo $this->name; ?>", Expected{"php", 17}},
        // The only signal lies beyond the first 4096 bytes.
        {prose + "\n#include <iostream>", std::nullopt},
        // A cut inside a character reads as bytes, no more.
        {prose + "ş\nfi", std::nullopt},
        {"fi\n" + prose + "ş", Expected{"shell", 6}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        const std::optional<Expected> found = guessed(text);
        ASSERT_EQ(found.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(found->language, expected->language);
            EXPECT_EQ(found->score, expected->score);
        }
    }
}

TEST(CodeLanguageGuesser, HoldsTwoHundredAndFiftySignalsOfPositiveWeight)
{
    ASSERT_EQ(signals().size(), 250u);
    for (const Signal& signal : signals()) {
        ASSERT_FALSE(signal.weights.empty());
        for (const Weight& weight : signal.weights)
            EXPECT_GT(weight.weight, 0);
    }
}

TEST(CodeLanguageGuesser, ProfilesTrimmedLinesAndTheirCodeLikeness)
{
    const std::string_view bytes = "  a = b;\n\t\n x:\nplain words\n";
    const LineProfile profile = lineProfile(bytes);
    ASSERT_EQ(profile.lines.size(), 3u);
    EXPECT_EQ(profile.lines[0].in(bytes), "a = b;");
    EXPECT_EQ(profile.lines[1].in(bytes), "x:");
    EXPECT_EQ(profile.lines[2].in(bytes), "plain words");
    EXPECT_DOUBLE_EQ(profile.codeRatio, 2.0 / 3.0);
    // A colon ends a code-like line only below 80 bytes.
    EXPECT_DOUBLE_EQ(lineProfile("a\n" + std::string(78, 'x') + ":").codeRatio, 0.5);
    EXPECT_DOUBLE_EQ(lineProfile("a\n" + std::string(79, 'x') + ":").codeRatio, 0.0);
}

} // namespace
} // namespace tavlo::CodeLanguageGuesser
