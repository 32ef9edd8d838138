// Random bytes and mutations of typical clips through the previews' readers, in the sanitizer
// build: the JSON parser, token claims, CSV tables, colour values, the syntax highlighter in every
// language, template pieces, match ranges and the code and Markdown display texts. Nothing crashes
// or hangs, and each reader's own promises hold for every input. Seeds are fixed and printed, so
// that a failure can be replayed.
#include "Platform/Text/UTF8.h"
#include "TavloPreviews/CSVTable.h"
#include "TavloPreviews/ClipAnalysis.h"
#include "TavloPreviews/ColorValue.h"
#include "TavloPreviews/JSONParser.h"
#include "TavloPreviews/JWTClaims.h"
#include "TavloPreviews/MatchRanges.h"
#include "TavloPreviews/SyntaxRun.h"
#include "TavloPreviews/TemplatePiece.h"

#include "TavloTransforms/RichTextFuzz/Mutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>

namespace tavlo {
namespace {

// A call of `fuzz` with three seeds checks 3 * (1 + 1500) + 1500 = 6003 inputs, and the
// highlighter test repeats such a run for each language, so raising this lengthens the build's
// test time many times over.
constexpr int inputsPerSeed = 1500;

// Gives 0 to 63 bytes, so the empty text comes up too. An empty alphabet takes its own branch
// because `% alphabet.size()` would divide by zero. The generator is passed by reference: a copy
// would return the same bytes on each call.
std::string randomBytes(std::mt19937& random, std::string_view alphabet)
{
    std::string bytes(random() % 64, '\0');
    for (char& byte : bytes)
        byte = alphabet.empty() ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
    return bytes;
}

// Every seed mutated `inputsPerSeed` times, and as many random texts from `alphabet` (any byte
// when empty), each handed to `check`.
template <typename Check>
void fuzz(std::uint32_t seed, const std::vector<std::string>& seeds, std::span<const std::string> tokens, std::string_view alphabet,
          Check check)
{
    // `endl` flushes, so the seed is already in the output if an input then crashes or hangs the
    // process.
    std::cout << "seed " << seed << std::endl;
    // The standard fixes the numbers this engine yields for a seed. One generator serves the whole
    // run, so adding a seed text or changing the number of rounds changes the inputs that come
    // after it.
    std::mt19937 random(seed);
    auto filler = [&](std::mt19937& generator) { return randomBytes(generator, alphabet); };
    for (const std::string& input : seeds) {
        // The unchanged seed goes first; each mutation then starts from it again and not from the
        // previous mutation, so inputs stay close to a typical clip.
        check(input);
        for (int round = 0; round < inputsPerSeed; ++round) {
            check(fuzzing::mutated(input, random, tokens, filler));
            // An ASSERT inside `check` returns from the lambda only, so the failure has to be
            // asked for here to stop the run at the first bad input.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
    for (int round = 0; round < inputsPerSeed; ++round)
        check(filler(random));
}

TEST(PreviewsFuzz, JSONThatParsesPrintsToTextThatParsesToTheSameTree)
{
    // The third seed is 120 arrays deep, still within the parser's limit of 128 open containers,
    // while the last token, 130 brackets, passes that limit by itself. Both sides of the limit are
    // therefore within reach of a mutation.
    const std::vector<std::string> seeds{
        R"({"a":[1,-2.5e+3,{}],"b":"x\u00e9\ud83d\ude00\n","c":[true,false,null],"d":{"e":[[[]]]}})",
        "[\"\\\\\\\"\\/\\b\\f\\n\\r\\t\", 007, -0, 1E+2]",
        std::string(120, '[') + std::string(120, ']'),
    };
    const std::string tokens[] = {"{",
                                  "}",
                                  "[",
                                  "]",
                                  ",",
                                  ":",
                                  "\"",
                                  "\\",
                                  "\\u",
                                  "\\ud83d",
                                  "\\ude00",
                                  "true",
                                  "null",
                                  "-",
                                  "e+",
                                  ".",
                                  "\n",
                                  "\x80",
                                  std::string(130, '[')};
    fuzz(60'001, seeds, tokens, "{}[],:\"\\u0123456789abcdef.-+eE tfn\n\r", [](const std::string& text) {
        const previews::JSONParseResult result = previews::JSONParser::parse(text);
        // An invalid text is an accepted outcome, but it must still name a line, counted from 1.
        if (!result.isValid()) {
            ASSERT_GE(result.line(), 1) << ::testing::PrintToString(text);
            return;
        }
        const std::string printed = result.root().prettyPrinted(0);
        const previews::JSONParseResult reparsed = previews::JSONParser::parse(printed);
        // Equality covers the order of members and the source text of numbers, so printing has to
        // keep both: a literal such as `007` printed as `7` would fail here.
        ASSERT_EQ(reparsed, result) << ::testing::PrintToString(text);
    });
}

TEST(PreviewsFuzz, TokensDecodeOrGiveNothing)
{
    const std::vector<std::string> seeds{
        "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ4IiwiZXhwIjoxZTMwMH0.c2ln",
        "eyJhbGciOiJub25lIn0.eyJleHAiOi0xLjVlMTB9",
    };
    const std::string tokens[] = {".", "-", "_", "=", "==", "+", "/", "eyJ", "fQ", " ", "\n"};
    fuzz(60'002, seeds, tokens, "ABCDEFabcdefXYZxyz0123456789-_.=", [](const std::string& text) {
        // A text that does not decode passes; for it the test asks only that `decode` returns.
        // Claims that do come back must hold two JSON objects, since a header or payload of
        // another kind is to be refused.
        const std::optional<JWTClaims> claims = JWTClaims::decode(text);
        if (claims) {
            ASSERT_EQ(claims->header.kind(), previews::JSONNode::Kind::object);
            ASSERT_EQ(claims->payload.kind(), previews::JSONNode::Kind::object);
        }
    });
}

TEST(PreviewsFuzz, TablesStayWithinTheirBounds)
{
    // Split at its 40 commas, the first line of the third seed has 41 cells, more than the 32
    // columns a table may keep.
    const std::vector<std::string> seeds{
        "name,age\n\"Smith, J\",42\n\"a\"\"b\",\"line\nbreak\"\r\n",
        "a\tb\tc\n1\t2\t3\n",
        std::string(40, ',') + "\n" + std::string(300, '\n'),
    };
    const std::string tokens[] = {",", "\t", ";", "\"", "\"\"", "\n", "\r\n", "\r", "\u2028", "\xCC\x81", std::string(50, ',')};
    fuzz(60'003, seeds, tokens, ",;\t\"\n\rab ", [](const std::string& text) {
        const CSVTable table = CSVTable::parse(text, true);
        // `rowCount` may exceed the rows held: a count of 300 goes with 200 rows, a count of 5
        // with 5.
        ASSERT_EQ(static_cast<std::int64_t>(table.rows.size()), std::min<std::int64_t>(table.rowCount, 200))
            << ::testing::PrintToString(text);
        ASSERT_LE(table.columnCount, 32);
        // Short rows are filled up and long ones cut to the column count, so a cell can be reached
        // by column in each row without a check of its own.
        for (const auto& row : table.rows)
            ASSERT_EQ(static_cast<std::int64_t>(row.size()), table.columnCount);
    });
}

TEST(PreviewsFuzz, ColoursAreFiniteChannelsWithinRange)
{
    const std::vector<std::string> seeds{"#1E3A8A80", "rgb(255 0 0 / 50%)", "hsla(120deg, 50%, 50%, .5)", "oklch(62.8% 0.258 29.2 / 1)"};
    // Several tokens are spellings that C's own number reading accepts but a colour should not
    // pass on: `inf`, `nan` and the hexadecimal `0x1p3`. `1e200` is finite, yet its square is
    // beyond a double, so it tries the arithmetic after the parsing.
    const std::string tokens[] = {"(",      ")",   ",",   "/",     "%", "deg", "e",      "1e200",
                                  "-1e300", "inf", "nan", "0x1p3", " ", "#",   "oklch(", "hsl("};
    fuzz(60'004, seeds, tokens, "0123456789abcdefrgbhslokch(),/ %.-e", [](const std::string& text) {
        const std::optional<ColorValue> color = ColorValue::parse(text);
        if (!color)
            return;
        for (const double channel : {color->rgba.red, color->rgba.green, color->rgba.blue, color->rgba.alpha})
            ASSERT_TRUE(std::isfinite(channel) && channel >= 0 && channel <= 1) << ::testing::PrintToString(text);
        // Finite channels do not settle the written forms: a grey, for example, has no spread
        // between its channels, and a hue worked out by dividing by that spread would be 0 / 0.
        // The colour's name is only computed, with its result dropped, to see that the call
        // returns.
        for (const std::string& written : {color->hexString(), color->rgbString(), color->hslString(), color->oklchString(),
                                           color->displayP3String(), color->viewColorSource()})
            ASSERT_EQ(written.find("nan"), std::string::npos) << written;
        (void)color->colorName();
    });
}

TEST(PreviewsFuzz, HighlightedLinesHoldEveryScalarOfTheTextInEveryLanguage)
{
    const std::vector<std::string> seeds{
        "#include <x>\nint main() { /* c */ return \"s\\\"\" + 'c' + 0x1F; } // e\n",
        "<a href='x'><!-- c -->t</a>\n@media x { a: b(1) }\n$HOME # c\nkey: \"v\" # c\n`t` @attr SELECT Select",
    };
    const std::string tokens[] = {"\"",  "'",  "`", "\\", "\n", "/*", "*/",   "//",     "#",       "<!--",
                                  "-->", "--", "$", "@",  "<",  "</", "\r\n", "\u2028", "\xE2\x80"};
    // Relies on the enumerators running from 0 without gaps and on `plain` being the last; a
    // language declared after it would not be tested.
    for (int index = 0; index <= static_cast<int>(SyntaxLanguage::plain); ++index) {
        const auto language = static_cast<SyntaxLanguage>(index);
        const SyntaxKeywords keywords = SyntaxRun::keywords(language);
        // Each language has a seed of its own, so the printed number also tells the language:
        // 60103 is the one with value 3.
        fuzz(60'100 + index, seeds, tokens, "ab_1.(){}\"'`\\#/*<>!-$@: \n\t", [&](const std::string& text) {
            // The tokenizer gets scalars, not bytes, so malformed bytes have been dealt with
            // before it runs. That is why the joined runs are compared with the repaired text and
            // not with the input.
            const std::u32string scalars = codePoints(text);
            const std::vector<SyntaxRun::Line> lines = SyntaxRun::tokenize(scalars, language, keywords);
            std::string joined;
            for (const SyntaxRun::Line& line : lines) {
                // Compares addresses, not contents: a later line may equal the first, for instance
                // when both are empty, and still needs its line feed. The loop variable has to
                // stay a reference for this.
                if (&line != &lines.front())
                    joined += '\n';
                for (std::size_t run = 0; run < line.size(); ++run) {
                    // Neighbouring runs of one role must have been merged into one.
                    ASSERT_TRUE(run == 0 || line[run - 1].role != line[run].role) << ::testing::PrintToString(text);
                    joined += line[run].text;
                }
            }
            // Lines are joined with a bare line feed, so a carriage return or U+2028 has to
            // survive inside a run; a tokenizer that split there and dropped it would fail.
            ASSERT_EQ(joined, repairedUTF8(text)) << ::testing::PrintToString(text);
        });
        // `fuzz` stops its own run on a failure, but without this check the loop would go on to
        // the next language.
        if (HasFatalFailure())
            return;
    }
}

TEST(PreviewsFuzz, TemplatesNeverPutTwoLiteralsSideBySide)
{
    // The second seed opens 200 braces before one placeholder, so braces that open nothing must be
    // gathered into one literal instead of one piece each.
    const std::vector<std::string> seeds{"Dear {input:Name},\n{date} {time:HH:mm} {{snippet:sig}} {cursor}",
                                         std::string(200, '{') + "date}"};
    const std::string tokens[] = {"{", "}", ":", "date", "datetime", "choice:a,b", " ", "\n", "\xCC\x81"};
    fuzz(60'005, seeds, tokens, "{}:datemi \n", [](const std::string& text) {
        const std::vector<TemplatePiece> pieces = TemplatePiece::parse(text);
        for (std::size_t index = 0; index < pieces.size(); ++index) {
            if (pieces[index].isLiteral()) {
                ASSERT_FALSE(pieces[index].literalText().empty());
            }
            // Literal text between two placeholders is a single piece, and an empty stretch gives
            // no piece at all, so code that joins or draws pieces need not merge them.
            ASSERT_FALSE(index > 0 && pieces[index].isLiteral() && pieces[index - 1].isLiteral()) << ::testing::PrintToString(text);
        }
    });
}

TEST(PreviewsFuzz, MatchRangesAreOrderedStretchesOfTheText)
{
    // These letters change length when case or form is folded: the ligature ﬃ stands for three
    // letters, and İ in lower case is an i with a combining dot. A range found in folded text must
    // still be given in offsets of the original.
    const std::vector<std::string> seeds{"İstanbul CAFÉ ＡＢＣ café cafe\u0301 ﬃ ß", "aaaa bbbb aaaa"};
    const std::string tokens[] = {"İ", "ı", "é", "e\u0301", "Ａ", "ﬃ", "ß", " ", "\xFF"};
    fuzz(60'006, seeds, tokens, "aAbBiİıeé ", [](const std::string& text) {
        // Terms come from the first third of the text, so they have a chance to match, and the
        // fixed words leave something to search for when the text is short. For `aaaa bbbb aaaa`,
        // 14 bytes, the third is 4 bytes, `aaaa`. The cut is made at a byte and may split a
        // character, so malformed terms are tried too.
        const std::vector<std::string> terms = MatchRanges::terms(text.substr(0, text.size() / 3) + " cafe i a");
        std::size_t previousEnd = 0;
        for (const MatchRange range : MatchRanges::ranges(terms, text)) {
            ASSERT_LT(range.begin, range.end) << ::testing::PrintToString(text);
            ASSERT_LE(range.end, text.size());
            // Ranges are half-open byte offsets, sorted and without overlap; one may begin exactly
            // where the previous ended.
            ASSERT_GE(range.begin, previousEnd);
            previousEnd = range.end;
        }
    });
}

TEST(PreviewsFuzz, DisplayTextsOfCodeAndMarkdown)
{
    const std::vector<std::string> seeds{"\n\t  def f():\n\t\treturn 1\n\n",
                                         "# Title\n  - **item** [l](u) ![a](b) `c` ~~s~~\n###### x\n> q"};
    const std::string tokens[] = {"\t", " ", "\n", "\r\n", "#", "- ", "* ", "[", "](", "**", "*a ", "`", "~~", "\xCC\x81"};
    fuzz(60'007, seeds, tokens, "#-*+[]()`~ \n\ta", [](const std::string& text) {
        // Whatever the bytes of the clip, the display text must be valid UTF-8 and hold no tab,
        // though seeds, tokens and alphabet all contain tabs.
        const std::string display = ClipAnalysis::lines(text, 4096);
        ASSERT_TRUE(isValidUTF8(display));
        ASSERT_EQ(display.find('\t'), std::string::npos);
        const ui::AttributedText rendered = ClipAnalysis::renderMarkdown(text);
        std::size_t covered = 0;
        for (const auto& run : rendered.runs)
            covered += run.length;
        // A run has a length but its start follows from the runs before it, so the lengths must
        // add up to the size of the text; a gap would shift the style of all later runs.
        ASSERT_EQ(covered, rendered.text.size()) << ::testing::PrintToString(text);
    });
}

} // namespace
} // namespace tavlo
