// Smart rules: the JSON contract between the pinboard store, search and the rule editor.
#include "JSONTesting.h"

#include "TavloDomain/SmartRule.h"

#include <functional>
#include <string>

namespace tavlo {
namespace {

using testing::decoded;
using testing::decodingError;
using testing::encoded;
using testing::expectDecodingFailures;
using testing::expectGoldenRoundTrip;
using testing::sampleUUID;
using Kind = JSONDecodingError::Kind;

// Fixes the JSON form of smart rules in both directions. A rule is an object whose one recognised
// key names the case, with the payload under "_0", or an empty object when the case carries none;
// `all`, `any` and `not` hold further rules in the same form. The tests move from exact texts
// through tolerated extras to failures, whose kind, message and path are checked. The last ones
// show that a tree keeps its shape, both through coding and in comparison.
TEST(SmartRule, TheDocumentedExampleDecodesAndEncodesAsGiven)
{
    constexpr std::string_view example =
        R"({"all":{"_0":[{"kind":{"_0":"image"}},{"newerThan":{"_0":[0,1000000000000000000]}},{"not":{"_0":{"pinned":{}}}}]}})";
    SmartRule rule = SmartRule::all({
        SmartRule::kind(ContentKind::image),
        SmartRule::newerThan(Duration::seconds(1)),
        SmartRule::not_(SmartRule::pinned()),
    });
    EXPECT_EQ(decoded<SmartRule>(example), rule);
    // Compares text, not parsed JSON, so key order and the absence of spaces are part of the
    // contract.
    EXPECT_EQ(formatJSONText(encoded(rule)), example);
}

TEST(SmartRule, EveryCaseHasItsGoldenJSON)
{
    // Tag and pinboard identifiers share this form, a UUID inside an object of its own, so the
    // outer key alone tells the two rules apart.
    const std::string identifier = R"({"_0":{"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"}})";
    struct Golden {
        SmartRule rule;
        std::string json;
    };
    // Durations are the halves of a 128-bit count of attoseconds. Five minutes are 3 * 10^20 = 16
    // * 2^64 + 4852094820647174144. For minus one second the high half carries the sign: -1 * 2^64
    // + 17446744073709551616 = -10^18. Negative sizes and times and an empty title are coded as
    // they stand, without a range check.
    const Golden goldens[] = {
        {SmartRule::all({}), R"({"all":{"_0":[]}})"},
        {SmartRule::any({SmartRule::locked(), SmartRule::edited()}), R"({"any":{"_0":[{"locked":{}},{"edited":{}}]}})"},
        {SmartRule::not_(SmartRule::app("org.example.Editor")), R"({"not":{"_0":{"app":{"_0":"org.example.Editor"}}}})"},
        {SmartRule::facet(FacetKind::codeLanguage), R"({"facet":{"_0":"codeLanguage"}})"},
        {SmartRule::text("invoice -draft"), R"({"text":{"_0":"invoice -draft"}})"},
        {SmartRule::tag(TagID(sampleUUID)), R"({"tag":)" + identifier + "}"},
        {SmartRule::pinboard(PinboardID(sampleUUID)), R"({"pinboard":)" + identifier + "}"},
        {SmartRule::title(""), R"({"title":{"_0":""}})"},
        {SmartRule::note("todo"), R"({"note":{"_0":"todo"}})"},
        {SmartRule::sourceURL("example.com"), R"({"sourceURL":{"_0":"example.com"}})"},
        {SmartRule::largerThan(-5), R"({"largerThan":{"_0":-5}})"},
        {SmartRule::smallerThan(1048576), R"({"smallerThan":{"_0":1048576}})"},
        {SmartRule::matchesRegex("^\\d+$"), R"({"matchesRegex":{"_0":"^\\d+$"}})"},
        {SmartRule::olderThan(Duration::minutes(5)), R"({"olderThan":{"_0":[16,4852094820647174144]}})"},
        {SmartRule::newerThan(Duration::seconds(-1)), R"({"newerThan":{"_0":[-1,17446744073709551616]}})"},
        {SmartRule::createdAfter(Timestamp(1700000000000)), R"({"createdAfter":{"_0":1700000000000}})"},
        {SmartRule::createdBefore(Timestamp(-1)), R"({"createdBefore":{"_0":-1}})"},
    };
    for (const auto& golden : goldens) {
        SCOPED_TRACE(golden.json);
        expectGoldenRoundTrip(golden.rule, golden.json);
    }
}

TEST(SmartRule, DecodingIgnoresOnlyWhatNamesNoCase)
{
    // A case without a payload still needs an object as its value, but what the object contains is
    // not read.
    EXPECT_EQ(decoded<SmartRule>(R"({"pinned":{"_0":1}})"), SmartRule::pinned());
    // Keys that name no case do not count towards the one key allowed, so "comment" is passed
    // over.
    EXPECT_EQ(decoded<SmartRule>(R"({"kind":{"_0":"text"},"comment":"x"})"), SmartRule::kind(ContentKind::text));
    EXPECT_EQ(decoded<SmartRule>(R"({"note":{"_0":"a","_1":"b"}})"), SmartRule::note("a"));
}

TEST(SmartRule, AFailureAnywhereFailsTheWholeRule)
{
    // The outer key is settled first: two known cases, none, or a misspelt one are type
    // mismatches. Then comes the payload, where a missing "_0" is a missing key and an unusable
    // value is corrupt data. A nested failure is not skipped: one unknown facet fails the entire
    // `all`.
    expectDecodingFailures<SmartRule>({
        {R"({"pinned":true})", Kind::typeMismatch},
        {R"({"pinned":null})", Kind::typeMismatch},
        {R"({"kind":{"_0":"text"},"app":{"_0":"a"}})", Kind::typeMismatch},
        {R"({})", Kind::typeMismatch},
        {R"({"unknown":{}})", Kind::typeMismatch},
        {R"({"Kind":{"_0":"text"}})", Kind::typeMismatch},
        {R"({"kind":{"value":"text"}})", Kind::keyNotFound},
        {R"({"kind":{"_0":"video"}})", Kind::dataCorrupted},
        {R"({"newerThan":{"_0":[0]}})", Kind::dataCorrupted},
        {R"({"tag":{"_0":{"uuid":"{017F22E2-79B0-7CC3-98C4-DC0C0C07398F}"}}})", Kind::dataCorrupted},
        {R"({"all":{"_0":[{"pinned":{}},{"facet":{"_0":"colour"}}]}})", Kind::dataCorrupted},
        {R"({"not":{"_0":[]}})", Kind::typeMismatch},
    });
    // Two known cases, no key and one unknown key give the same message, because recognised keys
    // are what is counted.
    for (std::string_view json : {R"({"kind":{"_0":"text"},"app":{"_0":"a"}})", "{}", R"({"unknown":{}})"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(decodingError<SmartRule>(json)->description(), "Invalid number of keys found, expected one.");
    }
    // The path leads to the innermost value; list positions count from zero, so [1] is the second
    // rule.
    EXPECT_EQ(decodingError<SmartRule>(R"({"all":{"_0":[{"pinned":{}},{"facet":{"_0":"colour"}}]}})")->codingPath(), "all._0[1].facet._0");
}

TEST(SmartRule, DeepTreesSurviveTheRoundTrip)
{
    SmartRule rule = SmartRule::text("deep");
    // Even levels wrap the rule in `not`, odd ones put it in an `all` beside `locked`, giving five
    // of each around the text.
    for (int level = 0; level < 10; ++level)
        rule = level % 2 == 0 ? SmartRule::not_(rule) : SmartRule::all({rule, SmartRule::locked()});
    SmartRule copy = decoded<SmartRule>(formatJSONText(encoded(rule)));
    EXPECT_EQ(copy, rule);
    // The hash has to depend on the content of nested rules, since the decoded copy is a
    // separately built tree.
    EXPECT_EQ(std::hash<SmartRule>{}(copy), std::hash<SmartRule>{}(rule));
}

TEST(SmartRule, TreesAreNeverSimplified)
{
    SmartRule leaf = SmartRule::kind(ContentKind::link);
    // Equality is structural, not logical. A list of one, a double negation and a reordered list
    // may mean the same as the simpler form, yet they stay different rules, so the editor gets
    // back what was saved.
    EXPECT_NE(SmartRule::all({leaf}), leaf);
    EXPECT_NE(SmartRule::not_(SmartRule::not_(leaf)), leaf);
    EXPECT_NE(SmartRule::all({leaf, SmartRule::pinned()}), SmartRule::all({SmartRule::pinned(), leaf}));
    EXPECT_NE(SmartRule::all({}), SmartRule::any({}));
    EXPECT_NE(SmartRule::newerThan(Duration::seconds(1)), SmartRule::olderThan(Duration::seconds(1)));
    EXPECT_NE(SmartRule::title("a"), SmartRule::note("a"));
    // Both sides are built apart from each other, so the match comes from content.
    EXPECT_EQ(SmartRule::all({leaf, SmartRule::pinned()}), SmartRule::all({SmartRule::kind(ContentKind::link), SmartRule::pinned()}));
}

} // namespace
} // namespace tavlo
