// The word-level text diff: its tokens, its runs for the edge cases that a reader of the Transform
// Lift would notice, its lines per side, the invariants over random texts (checked against an
// independent count of the shortest edit distance, for the greedy search and for the linear-space
// refinement alike), the whole texts replaced past the token limit, and a real comparison past
// the greedy search's trace budget.
#include "TavloPanelUI/Lifts/ShortestEditScript.h"
#include "TavloPanelUI/Lifts/TextDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using Kind = TextDiff::Kind;
using DiffRun = TextDiff::Run;
using DiffLine = TextDiff::Line;

// Joins the runs in order but skips one kind. Leaving out the removed runs spells the after text,
// and leaving out the inserted ones spells the before text, except that unchanged tokens carry the
// spelling of the after side.
std::string spelled(const TextDiff& diff, Kind left_out)
{
    std::string text;
    for (const DiffRun& run : diff.runs) {
        if (run.kind != left_out)
            text += run.text;
    }
    return text;
}

TEST(TextDiff, TokensAreWordsSpacesLineBreaksAndSingleOtherCharacters)
{
    // Letters and digits join into one token, and so do neighbouring spaces, while each line break
    // and each other character stands alone: "a_b" gives three tokens and two line feeds give two.
    // In every row the tokens joined together give back the text, so nothing is lost in the cut.
    const struct {
        std::string text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"", {}},
        {"abc123 x", {"abc123", " ", "x"}},
        {"well-known don't a_b", {"well", "-", "known", " ", "don", "'", "t", " ", "a", "_", "b"}},
        {"a \t b", {"a", " \t ", "b"}},
        {"one\n\ntwo", {"one", "\n", "\n", "two"}},
        {"a\r\nb\rc", {"a", "\r\n", "b", "\r", "c"}}, // CR LF breaks, a lone CR is space
        {"x\u2028\u00a0y", {"x", "\u2028\u00a0", "y"}}, // line separator and no-break space
        {"cafe\u0301 \u00bd\u0663", {"cafe\u0301", " ", "\u00bd\u0663"}}, // marks, fractions, digits
        {"hi!!\U0001F44D\U0001F3FD", {"hi", "!", "!", "\U0001F44D\U0001F3FD"}}, // one emoji character
        {"\u05e9\u05dc\u05d5\u05dd 42", {"\u05e9\u05dc\u05d5\u05dd", " ", "42"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(TextDiff::tokens(testCase.text), testCase.tokens);
    }
}

TEST(TextDiff, RunsOfTheEdgeCases)
{
    // The diff compares whole tokens, so "abc123" and "abc124" are replaced entirely although five
    // characters agree. Neighbouring tokens of one kind are joined into a single run: the inserted
    // " d" of the last row is two tokens. For "!?" and "?!" two scripts of two edits exist,
    // keeping either character, and the row fixes which one is chosen.
    const struct {
        std::string name;
        std::string before;
        std::string after;
        std::vector<DiffRun> runs;
    } cases[] = {
        {"both empty", "", "", {}},
        {"one letter inserted", "", "a", {{Kind::inserted, "a"}}},
        {"all removed", "gone now", "", {{Kind::removed, "gone now"}}},
        {"identical", "same text.\n", "same text.\n", {{Kind::same, "same text.\n"}}},
        {"a word changed",
         "the quick fox",
         "the slow fox",
         {{Kind::same, "the "}, {Kind::removed, "quick"}, {Kind::inserted, "slow"}, {Kind::same, " fox"}}},
        {"a digit replaces its whole token",
         "id abc123",
         "id abc124",
         {{Kind::same, "id "}, {Kind::removed, "abc123"}, {Kind::inserted, "abc124"}}},
        {"canonically equal tokens keep the after spelling",
         "caf\u00e9 ok",
         "cafe\u0301 ok!",
         {{Kind::same, "cafe\u0301 ok"}, {Kind::inserted, "!"}}},
        // Diagonal ties: the first character is removed and put back after the second.
        {"swapped pair", "!?", "?!", {{Kind::removed, "!"}, {Kind::same, "?"}, {Kind::inserted, "!"}}},
        {"removal before insertion at one position",
         "a b c",
         "a x c d",
         {{Kind::same, "a "}, {Kind::removed, "b"}, {Kind::inserted, "x"}, {Kind::same, " c"}, {Kind::inserted, " d"}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(TextDiff::diff(testCase.before, testCase.after).runs, testCase.runs);
    }
}

TEST(TextDiff, LinesPerSide)
{
    // Both diffs are used by several rows, so that the sides are compared on the same runs.
    const TextDiff replacedWord = TextDiff::diff("one two\nend", "one three\nend");
    const TextDiff insertedLine = TextDiff::diff("a\nc", "a\nb\nc");
    const struct {
        std::string name;
        TextDiff diff;
        TextDiff::Side side;
        // Each expected line is a list of its runs followed by the kind of the line as a whole.
        // The line feed that ends a line is not part of its runs, and a text with no line feed,
        // even an empty one, still gives one line. A line is marked as changed as soon as one run
        // shown on that side is.
        std::vector<DiffLine> lines;
    } cases[] = {
        {"both empty", TextDiff::diff("", ""), TextDiff::Side::both, {{{}, Kind::same}}},
        {"a trailing line feed adds an empty line",
         TextDiff::diff("x\n", "x\n"),
         TextDiff::Side::after,
         {{{{Kind::same, "x"}}, Kind::same}, {{}, Kind::same}}},
        {"removed and inserted on one line is marked inserted",
         replacedWord,
         TextDiff::Side::both,
         {{{{Kind::same, "one "}, {Kind::removed, "two"}, {Kind::inserted, "three"}}, Kind::inserted},
          {{{Kind::same, "end"}}, Kind::same}}},
        {"the before side drops the insertion",
         replacedWord,
         TextDiff::Side::before,
         {{{{Kind::same, "one "}, {Kind::removed, "two"}}, Kind::removed}, {{{Kind::same, "end"}}, Kind::same}}},
        {"an inserted line feed cuts the after side",
         insertedLine,
         TextDiff::Side::after,
         {{{{Kind::same, "a"}}, Kind::same}, {{{Kind::inserted, "b"}}, Kind::inserted}, {{{Kind::same, "c"}}, Kind::same}}},
        {"but not the before side, where its run is dropped",
         insertedLine,
         TextDiff::Side::before,
         {{{{Kind::same, "a"}}, Kind::same}, {{{Kind::same, "c"}}, Kind::same}}},
        {"CR LF line ends stay inside one line",
         TextDiff::diff("a\r\nb\r\n", "a\r\nc\r\n"),
         TextDiff::Side::both,
         {{{{Kind::same, "a\r\n"}, {Kind::removed, "b"}, {Kind::inserted, "c"}, {Kind::same, "\r\n"}}, Kind::inserted}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.diff.lines(testCase.side), testCase.lines);
    }
}

// The shortest edit distance by the textbook table of longest common subsequences, quadratic and
// written without any of the diff's machinery.
std::size_t shortestEditDistance(const std::vector<std::string>& first, const std::vector<std::string>& second)
{
    // common[i][j] is the length of the longest common subsequence of the tokens from i on in the
    // first list and from j on in the second. The extra row and column stand for an empty rest and
    // stay zero.
    std::vector<std::vector<std::size_t>> common(first.size() + 1, std::vector<std::size_t>(second.size() + 1));
    // Filled from the end because each cell reads its neighbours at i + 1 and j + 1. The test
    // decrements after comparing, so the unsigned index stops at 0 without wrapping and an empty
    // list skips the loop.
    for (std::size_t i = first.size(); i-- > 0;) {
        for (std::size_t j = second.size(); j-- > 0;)
            common[i][j] = first[i] == second[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
    // Each token outside the common subsequence costs one removal or one insertion. For "!?" and
    // "?!" that is 2 + 2 - 2 * 1 = 2.
    return first.size() + second.size() - 2 * common[0][0];
}

std::string randomText(std::mt19937& random, std::size_t words)
{
    // The single space is listed twice to make separators more frequent. Pieces drawn in a row may
    // join into one token, as "alpha" and "7" do, so the number of pieces is not the number of
    // tokens. Anything added here must stay ASCII, because the caller expects the before text back
    // in its exact spelling.
    static const char* const pieces[] = {"alpha", "beta", "gamma", "7", " ", " ", "  ", "\n", ",", ".", "\r\n", "delta"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::string text;
    for (std::size_t index = 0; index < words; ++index)
        text += pieces[pick(random)];
    return text;
}

TEST(TextDiff, OverRandomTextsTheRunsRebuildTheAfterTextWithAShortestScript)
{
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(62);
    for (int round = 0; round < 300; ++round) {
        // The two lengths run through 0 to 39 at different paces: round 1 compares 1 piece with 7,
        // and round 6 compares 6 with 2. Both are zero in every 40th round.
        const std::string before = randomText(random, round % 40);
        const std::string after = randomText(random, (round * 7) % 40);
        SCOPED_TRACE(::testing::Message() << "before: \"" << before << "\" after: \"" << after << '"');
        const TextDiff diff = TextDiff::diff(before, after);

        EXPECT_EQ(spelled(diff, Kind::removed), after);
        EXPECT_EQ(spelled(diff, Kind::inserted), before); // ASCII: every equal token is spelled alike
        // Two neighbouring runs of one kind would mean that they had not been merged.
        EXPECT_TRUE(std::adjacent_find(diff.runs.begin(), diff.runs.end(),
                                       [](const DiffRun& left, const DiffRun& right) { return left.kind == right.kind; })
                    == diff.runs.end());
        EXPECT_TRUE(std::none_of(diff.runs.begin(), diff.runs.end(), [](const DiffRun& run) { return run.text.empty(); }));

        // A shortest script cannot be recognised from the rebuilt texts alone: removing everything
        // and inserting everything would rebuild them as well. So the changed tokens are counted,
        // by cutting the text of each changed run into tokens again, and compared with the
        // independent distance.
        std::size_t edits = 0;
        for (const DiffRun& run : diff.runs) {
            if (run.kind != Kind::same)
                edits += TextDiff::tokens(run.text).size();
        }
        EXPECT_EQ(edits, shortestEditDistance(TextDiff::tokens(before), TextDiff::tokens(after)));
    }
}

// `words` distinct words separated by single spaces.
std::string distinctWords(const std::string& prefix, std::size_t words)
{
    // Prefix and number form one token, so n words make 2n - 1 tokens with the spaces between
    // them.
    std::string text;
    for (std::size_t index = 0; index < words; ++index) {
        if (index > 0)
            text += ' ';
        text += prefix + std::to_string(index);
    }
    return text;
}

TEST(TextDiff, BeyondTheTokenLimitTheWholeTextsAreReplacedAndPastTheTraceBudgetTheyAreStillCompared)
{
    const std::string overLimit = distinctWords("w", 10'001); // 20,001 tokens
    ASSERT_EQ(TextDiff::tokens(overLimit).size(), TextDiff::tokenLimit + 1);
    const std::vector<DiffRun> overLimitRuns{{Kind::removed, overLimit}, {Kind::inserted, overLimit}};
    // The two texts are identical, yet they come back as removed and inserted: past the limit they
    // are not compared at all.
    EXPECT_EQ(TextDiff::diff(overLimit, overLimit).runs, overLimitRuns);
    // An empty before text adds no removed run, so empty runs are avoided on this path too.
    EXPECT_EQ(TextDiff::diff("", overLimit).runs, (std::vector<DiffRun>{{Kind::inserted, overLimit}}));

    // Replacing every word of n words costs 2n edits (the spaces between them stay), within the
    // greedy search's budget and past it.
    for (const std::size_t words : {TextDiff::maximumEditDistance / 2, TextDiff::maximumEditDistance / 2 + 1}) {
        SCOPED_TRACE(words);
        // No word of one text occurs in the other, which leaves the spaces as the only tokens to
        // keep and makes the edit distance exactly twice the number of words.
        const std::string before = distinctWords("a", words);
        const std::string after = distinctWords("b", words);
        const TextDiff diff = TextDiff::diff(before, after);
        // Three words, for example, give six word runs and two spaces, eight in all. Falling back
        // to replacing the whole texts would give just two runs.
        EXPECT_EQ(diff.runs.size(), 3 * words - 1); // each word removed, its new one inserted, a space kept
        EXPECT_EQ(diff.runs.front(), (DiffRun{Kind::removed, "a0"}));
        EXPECT_EQ(diff.runs.back(), (DiffRun{Kind::inserted, "b" + std::to_string(words - 1)}));
        EXPECT_EQ(spelled(diff, Kind::removed), after);
        EXPECT_EQ(spelled(diff, Kind::inserted), before);
    }
}

// Whether a script is one: the symbols it keeps read alike in both sequences.
bool keepsCommonSymbols(const ShortestEditScript& script, const std::vector<std::int32_t>& first, const std::vector<std::int32_t>& second)
{
    // This shows only that the script is valid, not that it is short: one that removes and inserts
    // everything keeps nothing on either side and passes. The flags are read by position, one for
    // each symbol of the sequence they belong to.
    std::vector<std::int32_t> keptFirst;
    std::vector<std::int32_t> keptSecond;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (!script.removed[i])
            keptFirst.push_back(first[i]);
    for (std::size_t j = 0; j < second.size(); ++j)
        if (!script.inserted[j])
            keptSecond.push_back(second[j]);
    return keptFirst == keptSecond;
}

TEST(ShortestEditScript, TheLinearSpaceRefinementFindsAsShortAScriptAsTheGreedySearch)
{
    std::mt19937 random(157);
    // Just four symbols make many chance matches, and so many equally short scripts between which
    // the two searches may choose differently.
    std::uniform_int_distribution<std::int32_t> symbol(0, 3);
    for (int round = 0; round < 500; ++round) {
        // The lengths repeat after 23 and 31 rounds, so no pair of lengths comes twice in 500
        // rounds. Round 0 has both sequences empty, round 23 only the first and round 31 only the
        // second.
        std::vector<std::int32_t> first(static_cast<std::size_t>(round % 23));
        std::vector<std::int32_t> second(static_cast<std::size_t>((round * 5) % 31));
        for (std::int32_t& each : first)
            each = symbol(random);
        for (std::int32_t& each : second)
            each = symbol(random);
        SCOPED_TRACE(round);
        // Removing all of the first and inserting all of the second is the longest script ever
        // needed, so with this budget the greedy search always reaches the end.
        const ShortestEditScript greedy = ShortestEditScript::find(first, second, first.size() + second.size());
        // No trace at all: the refinement from the first edit on.
        const ShortestEditScript refined = ShortestEditScript::find(first, second, 0);
        const auto edits = [](const ShortestEditScript& script) {
            return std::ranges::count(script.removed, true) + std::ranges::count(script.inserted, true);
        };
        EXPECT_TRUE(keepsCommonSymbols(greedy, first, second));
        EXPECT_TRUE(keepsCommonSymbols(refined, first, second));
        // Only the number of edits is compared, since the scripts themselves may differ: turning 0
        // 1 into 1 0 takes two edits whichever symbol is kept.
        EXPECT_EQ(edits(refined), edits(greedy));
    }
}

} // namespace
} // namespace tavlo
