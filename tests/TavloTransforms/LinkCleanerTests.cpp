// Globs, the built-in rules, cleaning links in text, and the JSON form of the rules.
#include "TransformTesting.h"

#include "TavloDomain/JSONCoding.h"
#include "TavloTransforms/Glob.h"
#include "TavloTransforms/LinkCleaner.h"
#include "TavloTransforms/PercentEncoding.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace tavlo {
namespace {

// The text before the first asterisk must start the name and the text after the last must end it,
// with the middle parts found in order between them. "a*c*c" fails on "abc" because the single c
// cannot serve two parts. Case counts here, so callers that want to ignore it must lower-case both
// sides first.
TEST(Glob, MatchesPartsInOrderWithoutOverlap)
{
    struct Case {
        std::string pattern;
        std::string text;
        bool matches;
    };
    const Case cases[] = {
        {"exact", "exact", true},
        {"exact", "Exact", false},
        {"exact", "exacts", false},
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "anything", true},
        {"utm_*", "utm_source", true},
        {"utm_*", "utm_", true},
        {"utm_*", "xutm_", false},
        {"*.com", "example.com", true},
        {"*.com", "example.org", false},
        {"*mid*", "a-mid-b", true},
        {"*mid*", "mi-d", false},
        {"a**b", "ab", true},
        {"ab*ab", "aba", false},
        {"ab*ab", "abab", true},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "acb", false},
        {"a*c*c", "abc", false},
        {"name.*", "name.co.uk", true},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(Glob(testCase.pattern).matches(testCase.text), testCase.matches) << testCase.pattern << " ~ " << testCase.text;
    // Each asterisk divides the pattern, so one asterisk gives two parts even when both are empty.
    // The empty first or last part is what leaves that end of the text open.
    EXPECT_EQ(Glob("*").parts(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Glob("a*b*").parts(), (std::vector<std::string>{"a", "b", ""}));
}

// These counts pin the bundled data, so adding or removing a rule means changing the numbers here
// as well.
TEST(LinkCleaningRules, TheBuiltInRulesHaveTheirShape)
{
    const LinkCleaningRules& rules = LinkCleaningRules::bundled();
    ASSERT_EQ(rules.removeParameters.size(), 254u);
    std::set<std::string> hostLists;
    std::set<std::string> hostPatterns;
    std::vector<std::string> pathRules;
    for (std::size_t index = 0; index < rules.removeParameters.size(); ++index) {
        const std::string& entry = rules.removeParameters[index];
        const std::size_t at = entry.find('@');
        // Order is part of the shape: the first 83 entries apply on any host, and those from index
        // 83 on name their hosts after an at sign.
        EXPECT_EQ(at != std::string::npos, index >= 83) << entry;
        // Path entries are collected before the host check, so one without hosts would still be
        // counted.
        if (entry.starts_with('/'))
            pathRules.push_back(entry);
        if (at == std::string::npos)
            continue;
        const std::string hosts = entry.substr(at + 1);
        hostLists.insert(hosts);
        // Splits the host list at its bars. For "a|b" the pieces end at 1 and 3, and start then
        // becomes 4, which stops the loop. Capping the search result at the size matters: a bare
        // npos plus one would wrap to 0 and the loop would never end.
        for (std::size_t start = 0; start <= hosts.size();) {
            const std::size_t bar = std::min(hosts.find('|', start), hosts.size());
            hostPatterns.insert(hosts.substr(start, bar - start));
            start = bar + 1;
        }
    }
    EXPECT_EQ(hostLists.size(), 31u);
    EXPECT_EQ(hostPatterns.size(), 35u);
    // Patterns ending in ".*" leave the top-level domain open, so one pattern covers a service's
    // national sites.
    EXPECT_EQ(std::count_if(hostPatterns.begin(), hostPatterns.end(), [](const std::string& host) { return host.ends_with(".*"); }), 6);
    ASSERT_EQ(pathRules.size(), 1u);
    EXPECT_TRUE(pathRules.front().starts_with("/ref=*@"));

    EXPECT_EQ(rules.redirectUnwrappers.size(), 44u);
    EXPECT_EQ(std::count_if(rules.redirectUnwrappers.begin(), rules.redirectUnwrappers.end(),
                            [](const auto& pair) { return pair.first.find("*") != std::string::npos; }),
              3);

    const LinkCleaner cleaner(rules);
    // The 254 entries compile to 253 parameter rules and one path rule, so none is dropped or
    // counted twice.
    EXPECT_EQ(cleaner.parameterRules().size(), 253u);
    EXPECT_EQ(cleaner.pathRules().size(), 1u);
    // The leading slash marks the kind of rule and is not part of the compiled name; nor is the
    // host list.
    EXPECT_EQ(cleaner.pathRules().front().name.pattern(), "ref=*");
    ASSERT_EQ(cleaner.unwrapRules().size(), 44u);
    // Host and path prefix put together give the key again, which shows that the key is cut
    // without loss and that the first rule comes from the first key.
    EXPECT_EQ(cleaner.unwrapRules().front().host.pattern() + cleaner.unwrapRules().front().pathPrefix,
              rules.redirectUnwrappers.begin()->first);
    // Entries keep their letter case; the compiled globs are lower-cased like the names they meet.
    EXPECT_EQ(rules.removeParameters[27], "ScCid");
    // The index is the same in both lists because the entry moved to the path rules names hosts
    // and so stands at 83 or later.
    EXPECT_EQ(cleaner.parameterRules()[27].name.pattern(), "sccid");
}

// Malformed entries neither throw nor vanish. An entry with nothing before or after the at sign
// becomes a rule without hosts, and an empty entry becomes a rule with an empty name.
TEST(LinkCleaner, EntriesOfAnyShapeCompile)
{
    // Four of the five entries are parameter rules, so "x@@y" is at index 3, not 4. It is cut at
    // its first at sign, leaving "@y" as the host. Empty pieces between bars are dropped:
    // "A.com||b.*" gives two hosts and "to|" gives one parameter.
    const LinkCleaner cleaner(LinkCleaningRules{{"@Name", "Name@", "", "/Seg@A.com||b.*", "x@@y"}, {{"Host.COM", "to|"}}});
    ASSERT_EQ(cleaner.parameterRules().size(), 4u);
    EXPECT_EQ(cleaner.parameterRules()[0].name.pattern(), "name");
    EXPECT_TRUE(cleaner.parameterRules()[0].hosts.empty());
    EXPECT_TRUE(cleaner.parameterRules()[1].hosts.empty());
    EXPECT_EQ(cleaner.parameterRules()[2].name.pattern(), "");
    EXPECT_EQ(cleaner.parameterRules()[3].hosts.front().pattern(), "@y");
    ASSERT_EQ(cleaner.pathRules().size(), 1u);
    EXPECT_EQ(cleaner.pathRules()[0].name.pattern(), "seg");
    EXPECT_EQ(cleaner.pathRules()[0].hosts.size(), 2u);
    EXPECT_EQ(cleaner.unwrapRules()[0].host.pattern(), "host.com");
    EXPECT_EQ(cleaner.unwrapRules()[0].pathPrefix, "");
    EXPECT_EQ(cleaner.unwrapRules()[0].parameters, std::vector<std::string>{"to"});
}

// A link behind `levels` redirects through the search engine's result link, each level encoding
// the one inside it.
std::string redirected(std::string target, int levels)
{
    // Encoding the whole link at each level keeps its own question mark and ampersands from being
    // read as the outer link's. The innermost link is thus encoded once per level; with zero
    // levels it comes back unchanged.
    for (int level = 0; level < levels; ++level)
        target = "https://www.google.com/url?q=" + percentEncodedText(target);
    return target;
}

// Links are found inside running text and the text around them must survive. A closing bracket or
// full stop after a link stays outside it, but a bracket opened within the link belongs to it. The
// run of a thousand closing brackets checks that such trimming copes with long input.
TEST(LinkCleaner, CleansEveryLinkWhereItStands)
{
    const LinkCleaner cleaner(LinkCleaningRules::bundled());
    // The target holds one parameter to keep and one to remove, so a redirect case passes only if
    // the unwrapped link is cleaned too.
    const std::string target = "https://example.com/page?keep=1&utm_source=mail";
    const std::string targetClean = "https://example.com/page?keep=1";
    // Names are percent-decoded and lower-cased before matching, while what is kept stays as
    // written. An empty piece between ampersands survives if nothing is removed, but goes when the
    // query is rebuilt. Unwrapping stops after five levels, so six leave one redirect. A redirect
    // value that is no web link is passed over for the next parameter, or the link stays and just
    // loses its tracking. An unencoded target ends at the outer link's next ampersand. Links with
    // an invalid host are left alone.
    const std::pair<std::string, std::string> cases[] = {
        {"no links here, www.example.com/?utm_source=x", "no links here, www.example.com/?utm_source=x"},
        {"see https://example.com/a?utm_source=x&id=7 now", "see https://example.com/a?id=7 now"},
        {"https://example.com/a?utm_source=x", "https://example.com/a"},
        {"HTTPS://EXAMPLE.COM/A?UTM_Source=x&utm%5Fmedium=y&Keep", "HTTPS://EXAMPLE.COM/A?Keep"},
        {"word:https://example.com/?fbclid=1", "word:https://example.com/"},
        {"(see https://example.com/a?gclid=1).", "(see https://example.com/a)."},
        {"https://en.wikipedia.org/wiki/Set_(mathematics)?wprov=sfla1.", "https://en.wikipedia.org/wiki/Set_(mathematics)."},
        {"[https://example.com/x]", "[https://example.com/x]"},
        {"{https://example.com/(x)}", "{https://example.com/(x)}"},
        {"https://example.com/a" + std::string(1000, ')'), "https://example.com/a" + std::string(1000, ')')},
        {"<https://example.com/?utm_id=1>'`\"", "<https://example.com/>'`\""},
        {"https://example.com/a?#top", "https://example.com/a#top"},
        {"Is it https://example.com/a?", "Is it https://example.com/a?"},
        {"https://example.com/a?&&", "https://example.com/a"},
        {"https://example.com/?a=1&&b=2", "https://example.com/?a=1&&b=2"},
        {"https://example.com/?a=1&&utm_term=x&b=2", "https://example.com/?a=1&b=2"},
        {"https://example.com/?utm_source=x#utm_medium=y", "https://example.com/#utm_medium=y"},
        {"https://example.com?utm_source=x&a=1", "https://example.com?a=1"},
        {"https://user:pw@example.com:8080/p?_ga=1", "https://user:pw@example.com:8080/p"},
        {"https://www.amazon.de/Some-Book/dp/B00X/ref=sr_1_1?keywords=x&th=1&tag=me", "https://www.amazon.de/Some-Book/dp/B00X?tag=me"},
        {"https://www.amazon.com/ref=nav_logo", "https://www.amazon.com/"},
        {"https://smile.amazon.co.uk/a/REF=x/b", "https://smile.amazon.co.uk/a/b"},
        {"https://m.youtube.com/watch?v=1&si=abc", "https://m.youtube.com/watch?v=1"},
        {"https://notyoutube.com/watch?v=1&si=abc", "https://notyoutube.com/watch?v=1&si=abc"},
        {"https://a.example.com/x?utm_a=1 and https://a.example.com/y?utm_b=2", "https://a.example.com/x and https://a.example.com/y"},
        {redirected(target, 1), targetClean},
        {redirected(target, 5), targetClean},
        {redirected(target, 6), redirected(target, 1)},
        {"https://www.google.com/url?q=" + percentEncodedText(percentEncodedText(target)), targetClean},
        {"https://www.google.com/url?q=/relative&url=" + percentEncodedText(target), targetClean},
        {"https://www.google.com/url?q=ftp%3A%2F%2Fx&ved=1", "https://www.google.com/url?q=ftp%3A%2F%2Fx"},
        {"https://www.google.com/url?q=https%3A%2F%2Fa%20b.com&ved=1", "https://www.google.com/url?q=https%3A%2F%2Fa%20b.com"},
        {"https://out.reddit.com?url=" + percentEncodedText(target), "https://out.reddit.com?url=" + percentEncodedText(target)},
        {"https://out.reddit.com/t3?url=" + percentEncodedText(target), targetClean},
        {"https://www.youtube.com/redirect?event=x&q=" + target, "https://example.com/page?keep=1"},
        {"http://exa mple.com/?utm_source=x", "http://exa mple.com/?utm_source=x"},
        {"https://exa%zzmple.com/?utm_source=x", "https://exa%zzmple.com/?utm_source=x"},
        {"https://?utm_source=x", "https://?utm_source=x"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(cleaner.clean(input), expected) << input;
}

TEST(LinkCleaner, RecognisesWebLinks)
{
    // The scheme is matched without regard to case, and a numeric host with a port is accepted.
    for (std::string_view link : {"http://example.com", "HTTPS://Example.com/a?b#c", "https://127.0.0.1:8080/"})
        EXPECT_TRUE(LinkCleaner::isWebURL(link)) << link;
    // Each text fails on one point: another scheme, no scheme, no host, a space in the host, a
    // broken percent escape, a single slash, or a relative path.
    for (std::string_view text :
         {"ftp://example.com", "example.com", "https://", "https://a b.com", "https://exa%zz.com", "https:/example.com", "/relative/path"})
        EXPECT_FALSE(LinkCleaner::isWebURL(text)) << text;
}

TEST(LinkCleaningRules, JSONFormNeedsBothMembersAndIgnoresOthers)
{
    const LinkCleaningRules& bundled = LinkCleaningRules::bundled();
    nlohmann::json written;
    encodeJSON(written, bundled);
    // The round trip goes through text, not just the JSON value, so escaping and parsing of the
    // full bundled set are covered as well.
    EXPECT_EQ(decodeJSON<LinkCleaningRules>(parseJSONText(formatJSONText(written))), bundled);

    const LinkCleaningRules small{{"a", "b@c.com"}, {{"r.com/", "u|url"}}};
    nlohmann::json smallJSON;
    encodeJSON(smallJSON, small);
    // Members are written in alphabetical order, not in the order of the struct, which keeps the
    // text stable for comparison.
    EXPECT_EQ(formatJSONText(smallJSON), R"({"redirectUnwrappers":{"r.com/":"u|url"},"removeParameters":["a","b@c.com"]})");
    EXPECT_EQ(decodeJSON<LinkCleaningRules>(
                  parseJSONText(R"({"removeParameters":["a","b@c.com"],"redirectUnwrappers":{"r.com/":"u|url"},"comment":"extra"})")),
              small);

    // A missing member and a wrongly typed one are told apart, and the type check reaches into the
    // containers: a number inside the array or as an object value is a mismatch too.
    const std::pair<std::string_view, JSONDecodingError::Kind> failures[] = {
        {R"({"removeParameters":[]})", JSONDecodingError::Kind::keyNotFound},
        {R"({"redirectUnwrappers":{}})", JSONDecodingError::Kind::keyNotFound},
        {R"({"removeParameters":{},"redirectUnwrappers":{}})", JSONDecodingError::Kind::typeMismatch},
        {R"({"removeParameters":[],"redirectUnwrappers":[]})", JSONDecodingError::Kind::typeMismatch},
        {R"({"removeParameters":[],"redirectUnwrappers":{"a":1}})", JSONDecodingError::Kind::typeMismatch},
        {R"({"removeParameters":[1],"redirectUnwrappers":{}})", JSONDecodingError::Kind::typeMismatch},
    };
    for (const auto& [text, kind] : failures) {
        try {
            decodeJSON<LinkCleaningRules>(parseJSONText(text));
            // Reached only when decoding did not throw. The macro records a failure without
            // throwing, so the remaining texts are still tried.
            ADD_FAILURE() << "decoded " << text;
        } catch (const JSONDecodingError& error) {
            EXPECT_EQ(error.kind(), kind) << text;
        }
    }
}

} // namespace
} // namespace tavlo
