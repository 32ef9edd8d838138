// The engine: the catalogue it publishes, how chain steps are read and run, and its errors.
#include "TransformTesting.h"

#include "Platform/Text/TextError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tavlo {
namespace {

using testing::applying;
using testing::engineIn;
using testing::TransformCase;

TEST(TransformEngine, PublishesTheCatalogueInTableOrder)
{
    const std::vector<TransformDescriptor> descriptors = engineIn().transformDescriptors();
    // Stops the test before the fixed index below can run past the end. Adding a transform means
    // changing this count, and inserting one ahead of url.clean also moves its position.
    ASSERT_EQ(descriptors.size(), 53u);
    EXPECT_EQ(descriptors.front().id.rawValue, "case.upper");
    EXPECT_EQ(descriptors[36].id.rawValue, "url.clean");
    EXPECT_EQ(descriptors.back().id.rawValue, "jwt.decode");

    std::set<std::string> lossless;
    for (const TransformDescriptor& descriptor : descriptors) {
        if (descriptor.isLossless)
            lossless.insert(descriptor.id.rawValue);
    }
    // Held as sets, so the order does not matter here; a transform that gains or loses the flag
    // has to be entered or removed by hand. The flag need not be shared by a pair:
    // timestamp.toDate has it and date.toTimestamp does not.
    const std::set<std::string> expectedLossless{
        "lines.reverse",    "encode.url",       "decode.url",   "encode.base64",   "decode.base64", "encode.html", "decode.html",
        "escape.json",      "unescape.json",    "escape.shell", "escape.regex",    "json.prettify", "json.minify", "json.validate",
        "timestamp.toDate", "number.toDecimal", "number.toHex", "number.toBinary", "number.toOctal"};
    EXPECT_EQ(lossless, expectedLossless);

    const auto slugify = std::find_if(descriptors.begin(), descriptors.end(),
                                      [](const TransformDescriptor& descriptor) { return descriptor.id.rawValue == "text.slugify"; });
    // Must be fatal, because the next check dereferences the iterator.
    ASSERT_NE(slugify, descriptors.end());
    // The group is a field of its own and does not follow from the prefix of the id, which is text
    // here.
    EXPECT_EQ(slugify->group, "encode");

    // Lists each group once, at its first appearance, so the comparison checks the order of the
    // eleven groups but not whether the members of one stand together.
    std::vector<std::string> groups;
    for (const TransformDescriptor& descriptor : descriptors) {
        if (std::find(groups.begin(), groups.end(), descriptor.group) == groups.end())
            groups.push_back(descriptor.group);
    }
    EXPECT_EQ(groups,
              (std::vector<std::string>{"case", "whitespace", "encode", "lines", "quotes", "escape", "hash", "links", "markup", "json",
                                        "developer"}));
}

TEST(TransformEngine, ReadsEachChainStepAsNameAndArgument)
{
    // A step is split at its first colon, so lines.join:a:b joins x and y with "a:b" into "xa:by".
    // An empty separator means the default ", ". For lines.wrap the argument is trimmed and may
    // have a plus sign; 0 and -4 break at the space, like a width too small for both words. Text
    // that is no number, or one too large, falls back to the default width, in which 79 + 2 = 81
    // characters do not fit. Names are matched exactly, with case and spaces, and the error
    // repeats the whole step including its argument.
    const TransformCase cases[] = {
        {"lines.join: | ", "a\n\nb\n", "a | b"},
        {"lines.join:", "a\nb", "a, b"},
        {"lines.join", " a \n\t\n b ", "a, b"},
        {"lines.join::", "a\nb", "a:b"},
        {"lines.join:a:b", "x\ny", "xa:by"},
        {"lines.wrap:3", "aa bb cc", "aa\nbb\ncc"},
        {"lines.wrap: +5 ", "aa bb cc", "aa bb\ncc"},
        {"lines.wrap:0", "a b", "a\nb"},
        {"lines.wrap:-4", "a b", "a\nb"},
        {"lines.wrap:wide", std::string(79, 'a') + " b", std::string(79, 'a') + "\nb"},
        {"lines.wrap:99999999999999999999", std::string(79, 'a') + " b", std::string(79, 'a') + "\nb"},
        {"lines.wrap:+-3", std::string(79, 'a') + " b", std::string(79, 'a') + "\nb"},
        {"nope", "text", TransformError::unknown("nope")},
        {"nope:with:argument", "text", TransformError::unknown("nope:with:argument")},
        {"CASE.UPPER", "text", TransformError::unknown("CASE.UPPER")},
        {" text.trim", "text", TransformError::unknown(" text.trim")},
        {"text.trim ", "text", TransformError::unknown("text.trim ")},
        {"", "text", TransformError::unknown("")},
    };
    testing::expectTransforms(cases);
}

TEST(TransformEngine, RunsStepsInOrderAndStopsAtTheFirstFailure)
{
    const TransformEngine engine = engineIn();
    // An empty chain returns the text untouched, with its surrounding spaces.
    EXPECT_EQ(applying(engine, {}, ""), testing::TransformResult(""));
    EXPECT_EQ(applying(engine, {}, " kept "), testing::TransformResult(" kept "));
    // Trimming leaves "a\nb", the two reversals cancel out, and the Base64 of those three bytes is
    // YQpi.
    EXPECT_EQ(applying(engine, {"text.trim", "lines.reverse", "lines.reverse", "encode.base64"}, " a\nb "),
              testing::TransformResult("YQpi"));
    // The malformed %zz is reported although an unknown step follows: names are not checked in
    // advance, and each step is looked up when its turn comes. The swapped order below gives the
    // other error.
    EXPECT_EQ(applying(engine, {"text.trim", "decode.url", "nope"}, " %zz "),
              testing::TransformResult(TransformError::invalidInput("Malformed percent-encoding")));
    EXPECT_EQ(applying(engine, {"text.trim", "nope", "decode.url"}, "%zz"), testing::TransformResult(TransformError::unknown("nope")));
}

TEST(TransformEngine, TransformsWithoutArgumentsIgnoreOne)
{
    const TransformEngine engine = engineIn();
    // Compares the step with an argument to the same step without one, so the test holds whatever
    // the transforms themselves return.
    for (const std::string step : {"text.trim", "lines.reverse", "encode.url", "escape.shell", "hash.sha1", "json.minify"})
        EXPECT_EQ(applying(engine, {step + ":ignored"}, " [1, 2]\n"), applying(engine, {step}, " [1, 2]\n")) << step;
}

TEST(TransformEngine, InvalidUTF8BecomesReplacementCharacters)
{
    const TransformEngine engine = engineIn();
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // b is one.
    EXPECT_EQ(applying(engine, {"text.trim"},
                       " a\xFF"
                       "b "),
              testing::TransformResult("a\uFFFDb"));
    // The first byte announces a two-byte character, but a quote follows. Just that byte is
    // replaced; the quote survives and is escaped as usual.
    EXPECT_EQ(applying(engine, {"escape.json"}, "\xC3\""), testing::TransformResult("\uFFFD\\\""));
    // The argument of a step, the name in an error and the input of cleanLinks are repaired in the
    // same way as the text.
    EXPECT_EQ(applying(engine, {"lines.join:\xFF"}, "a\nb"), testing::TransformResult("a\uFFFDb"));
    EXPECT_EQ(applying(engine, {"bad\xFF"}, "a"), testing::TransformResult(TransformError::unknown("bad\uFFFD")));
    EXPECT_EQ(engine.cleanLinks("\xFF https://example.com/?utm_source=x"), "\uFFFD https://example.com/");
}

TEST(TransformEngine, ShapesMergingAndSplittingGoThroughThePort)
{
    const TransformEngine engine = engineIn();
    // The calls below go through the interface, so they can use nothing but what Transforming
    // declares.
    const Transforming& port = engine;
    const PasteboardPayload html{{PasteboardItemSnapshot{{{"public.html", {'<', 'b', '>', 'x', '<', '/', 'b', '>'}}}}}};
    EXPECT_EQ(port.availableShapes(ContentKind::richText, html),
              (std::vector<PasteShape>{PasteShape::original, PasteShape::plainText, PasteShape::markdown, PasteShape::html,
                                       PasteShape::codeBlock, PasteShape::quote, PasteShape::file}));
    const PasteboardPayload markdown = port.renderShape(html, PasteShape::markdown, {});
    EXPECT_EQ(markdown.items.at(0).representations.at(0).data, (std::vector<std::uint8_t>{'*', '*', 'x', '*', '*'}));
    // Written as try and catch so that the error itself can be compared; ADD_FAILURE covers the
    // case in which nothing is thrown.
    try {
        port.renderShape({}, PasteShape::plainText, {});
        ADD_FAILURE() << "an empty payload has no plain text";
    } catch (const TransformError& error) {
        EXPECT_EQ(error, TransformError::notApplicable("shape.plainText"));
    }

    const MergeOptions lines{MergeOptions::Separator(MergeOptions::Separator::Case::newline), MergeOptions::Order::selection};
    // Index 1 is the plain text of the merged item: x, the newline separator and x again. at()
    // throws if the representation is absent, instead of reading past the end.
    EXPECT_EQ(port.merge({html, html}, lines).items.at(0).representations.at(1).data, (std::vector<std::uint8_t>{'x', '\n', 'x'}));
    try {
        port.merge({}, lines);
        ADD_FAILURE() << "nothing was merged";
    } catch (const TransformError& error) {
        EXPECT_EQ(error, TransformError::invalidInput("Nothing to merge"));
    }
    EXPECT_EQ(port.split("a\xFF\nb", SplitRule(SplitRule::Case::lines)), (std::vector<std::string>{"a\uFFFD", "b"}));
}

TEST(TransformEngine, AnUnknownTimeZoneFailsWhenTheEngineIsMade)
{
    // The zone is resolved in the constructor, so a wrong name shows at once and not at the first
    // date. The exception is a TextError, which code that catches TransformError around a chain
    // would not expect.
    EXPECT_THROW(TransformEngine(LinkCleaningRules::bundled(), std::nullopt, "Nowhere/Special"), TextError);
    EXPECT_EQ(TransformEngine(LinkCleaningRules::bundled()).locale(), std::nullopt);
}

TEST(TransformError, EqualityNeedsTheSameCaseAndText)
{
    EXPECT_EQ(TransformError::invalidInput("Not Base64"), TransformError::invalidInput("Not Base64"));
    // Same text but different case, so comparing the messages alone would wrongly call these
    // equal.
    EXPECT_NE(TransformError::invalidInput("jwt.decode"), TransformError::notApplicable("jwt.decode"));
    EXPECT_NE(TransformError::unknown("a"), TransformError::unknown("b"));
    // For invalid input, what() is the bare message with nothing put before it.
    EXPECT_STREQ(TransformError::invalidInput("Not Base64").what(), "Not Base64");
}

} // namespace
} // namespace tavlo
