// Random bytes and mutations of a word processor's RTF through the RTF reader, and fuzzed payloads
// through every paste shape and every merge separator, in the sanitizer build: nothing crashes or
// hangs, the reader's inline lists are normalised, rendering fails only with a "shape." text and
// merging only with its two messages; splitting never fails. Seeds are fixed and printed, so that a failure can be replayed.
#include "Platform/Text/UTF8.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/RTFParser.h"
#include "TavloTransforms/ShapeRenderer.h"

#include "Mutation.h"
#include "Normalisation.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

namespace tavlo {
namespace {

constexpr int mutationsPerSeed = 2000;
constexpr int randomInputs = 5000;

std::string fixture(const std::string& path)
{
    return testing::readFixture(path);
}

std::vector<std::string> rtfSeeds()
{
    return {
        fixture("clipboard-rtf/libreoffice.rtf"),
        fixture("clipboard-rtf/ansicpg1251.rtf"),
        "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}\\pard\\intbl a\\cell b\\cell\\row\\pard{\\listtext 1.\\tab}x\\par"
        "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt \\b y}}\\u55357?\\u56832?\\'e9\\uc2\\u8212\\'3f\\'3f}",
    };
}

const std::string insertions[] = {"{",
                                  "}",
                                  "\\u",
                                  "\\u-",
                                  "\\'",
                                  "\\'f",
                                  "\\*",
                                  "\\bin",
                                  "\\par",
                                  "\\cell",
                                  "\\row",
                                  "\\intbl",
                                  "\\listtext",
                                  "\\fldinst HYPERLINK \"",
                                  "\\fldrslt",
                                  "\\ansicpg932",
                                  "\\ansicpg65001",
                                  "\\mac",
                                  "\\uc",
                                  "\\fs",
                                  "\\ilvl3",
                                  "\\",
                                  "\xFF",
                                  "\x95\t"};

// The filler is a decimal number from -2,000,000,000 to 2,294,967,295, as random() gives 0 to
// 4,294,967,295; the upper end exceeds a signed 32-bit integer. Without the cast to a signed
// 64-bit type the subtraction would be unsigned and could not go below zero.
std::string mutated(const std::string& input, std::mt19937& random)
{
    return fuzzing::mutated(input, random, insertions, [](std::mt19937& random) -> std::string {
        return std::to_string(static_cast<std::int64_t>(random()) - 2'000'000'000);
    });
}

// ASSERT_EQ needs a function returning void and leaves this function alone, not the test that
// called it. The callers' loops therefore ask HasFatalFailure before going on. The input is
// printed through PrintToString, which escapes unprintable bytes.
void read(const std::string& rtf)
{
    const std::vector<RichBlock> blocks = RTFParser::blocks(rtf);
    ASSERT_EQ(fuzzing::unnormalised(blocks), "") << ::testing::PrintToString(rtf);
}

TEST(RTFFuzz, MutatedDocumentsRead)
{
    constexpr std::uint32_t seed = 25'0001;
    std::cout << "seed " << seed << std::endl;
    // One generator runs through all seed documents, so an input depends on all draws before it.
    // Replaying a failure needs the same seed, tokens, fixtures and loop counts.
    std::mt19937 random(seed);
    for (const std::string& input : rtfSeeds()) {
        ASSERT_FALSE(input.empty());
        read(input);
        // After a fatal failure the remaining seed documents are still read once unmutated, but no
        // further mutations are tried.
        for (int count = 0; count < mutationsPerSeed && !::testing::Test::HasFatalFailure(); ++count)
            read(mutated(input, random));
    }
}

TEST(RTFFuzz, RandomBytesRead)
{
    constexpr std::uint32_t seed = 25'0002;
    std::cout << "seed " << seed << std::endl;
    std::mt19937 random(seed);
    // These letters can form control words such as \par, \cell, \row and \intbl, and the digits
    // their parameters, which arbitrary bytes would hit far less often.
    const std::string markup = "{}\\'*u-0123456789abcdefparcellrowintbl ?\n\r\t";
    for (int count = 0; count < randomInputs && !::testing::Test::HasFatalFailure(); ++count) {
        // Lengths run from 0 to 399. Even rounds take any byte value, odd rounds draw from markup.
        std::string input(random() % 400, '\0');
        const bool anyByte = count % 2 == 0;
        for (char& byte : input)
            byte = anyByte ? static_cast<char>(random() % 256) : markup[random() % markup.size()];
        read(input);
    }
}

const std::string types[] = {"public.utf8-plain-text",
                             "public.utf16-plain-text",
                             "public.utf16-external-plain-text",
                             "public.html",
                             "public.rtf",
                             "public.url",
                             "public.url-name",
                             "public.file-url",
                             "net.daringfireball.markdown",
                             "public.png",
                             "NSStringPboardType",
                             "com.example.other"};
// Drawn independently of types, so the data often contradicts its type, such as RTF source
// labelled public.png.
const std::string contents[] = {"",
                                "plain words",
                                "# Title\n- a",
                                "<p><b>x</b> <a href=\"https://e.com\">l</a></p>",
                                "{\\rtf1 \\b r\\par}",
                                "https://e.com/a (b)",
                                "file:///tmp/a%20b",
                                "[1, {\"a\": 2}]",
                                "\xFF\xFE",
                                "\x01\"\\|\t\r\n",
                                "[[[[[[[[[[",
                                "<meta x>\n<p>m</p>"};

// Gives 0 to 2 items with 0 to 3 representations each, so empty payloads and empty items occur,
// and one type can appear twice in an item. About a third of the data is mutated, with the RTF
// tokens whatever its type.
PasteboardPayload fuzzedPayload(std::mt19937& random)
{
    PasteboardPayload payload;
    const int items = static_cast<int>(random() % 3);
    for (int item = 0; item < items; ++item) {
        PasteboardItemSnapshot snapshot;
        const int representations = static_cast<int>(random() % 4);
        for (int index = 0; index < representations; ++index) {
            std::string data = contents[random() % std::size(contents)];
            if (random() % 3 == 0)
                data = mutated(data, random);
            snapshot.representations.push_back({types[random() % std::size(types)], {data.begin(), data.end()}});
        }
        payload.items.push_back(std::move(snapshot));
    }
    return payload;
}

TEST(ShapeFuzz, FuzzedPayloadsRenderAndMerge)
{
    constexpr std::uint32_t seed = 25'0003;
    std::cout << "seed " << seed << std::endl;
    std::mt19937 random(seed);
    // The draws below use random() % 4 for titles and languages, so both arrays must keep at least
    // four entries.
    const std::optional<std::string> titles[] = {std::nullopt, "", "  ", "T [x]"};
    const std::optional<std::string> languages[] = {std::nullopt, "Bash", "C Sharp", "nothing"};
    using SeparatorCase = MergeOptions::Separator::Case;
    const MergeOptions::Separator separators[] = {
        MergeOptions::Separator(SeparatorCase::newline),      MergeOptions::Separator(SeparatorCase::blankLine),
        MergeOptions::Separator(SeparatorCase::comma),        MergeOptions::Separator(SeparatorCase::space),
        MergeOptions::Separator(SeparatorCase::tab),          MergeOptions::Separator(SeparatorCase::bulletList),
        MergeOptions::Separator(SeparatorCase::numberedList), MergeOptions::Separator(SeparatorCase::markdownTableRow),
        MergeOptions::Separator(SeparatorCase::jsonArray),    MergeOptions::Separator::custom("<&>"),
    };
    for (int count = 0; count < 3000; ++count) {
        const PasteboardPayload payload = fuzzedPayload(random);
        // The cast relies on the enumerators running from 0 without gaps up to the number of
        // texts; the shape loop below relies on the same.
        const auto kind = static_cast<ContentKind>(random() % RawValues<ContentKind>::texts.size());
        ShapeRenderer::availableShapes(kind, payload);
        // A braced initialiser evaluates its parts from left to right, so the three draws happen
        // in a fixed order and a seed replays the same way.
        const ShapeContext context{titles[random() % 4], random() % 2 ? URL::parse("https://e.com/x") : std::nullopt,
                                   languages[random() % 4]};
        // All shapes are rendered, whatever availableShapes returned, which is why a refusal as
        // notApplicable is accepted. An exception of another type is not caught and fails the
        // test.
        for (std::size_t shape = 0; shape < RawValues<PasteShape>::texts.size(); ++shape) {
            try {
                ShapeRenderer::render(payload, static_cast<PasteShape>(shape), context);
            } catch (const TransformError& error) {
                ASSERT_EQ(error.errorCase(), TransformError::Case::notApplicable);
                ASSERT_TRUE(error.text().starts_with("shape.")) << error.text();
            }
        }
        // One to three clips, with the payload just rendered first; about one round in 20 then
        // merges an empty list instead.
        std::vector<PasteboardPayload> clips{payload};
        for (int clip = static_cast<int>(random() % 3); clip > 0; --clip)
            clips.push_back(fuzzedPayload(random));
        if (random() % 20 == 0)
            clips.clear();
        for (const MergeOptions::Separator& separator : separators) {
            try {
                ShapeRenderer::merge(clips, {separator, MergeOptions::Order::reverseChronological});
            } catch (const TransformError& error) {
                ASSERT_EQ(error.errorCase(), TransformError::Case::invalidInput);
                ASSERT_TRUE(error.text() == "Nothing to merge" || error.text() == "Only text, links and files can be merged")
                    << error.text();
            }
        }
        // Mutation can break UTF-8 sequences, so the text is repaired before it is split. No try
        // block surrounds the splitting, so an exception from it fails the test.
        const std::string text = repairedUTF8(mutated(contents[random() % std::size(contents)], random));
        for (const SplitRule& rule : {SplitRule(SplitRule::Case::lines), SplitRule(SplitRule::Case::nonEmptyLines),
                                      SplitRule(SplitRule::Case::csvColumns), SplitRule::separator("\n\n"), SplitRule::separator(",")})
            ShapeRenderer::split(text, rule);
    }
}

} // namespace
} // namespace tavlo
