// URLs keep their text and expose the components of RFC 3986; percent decoding, lenient and strict.
#include "Platform/Text/StrictPercentDecoding.h"
#include "Platform/Text/URL.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>

namespace tavlo {
namespace {

using Component = std::optional<std::string>;

// These tests check how a URL is split into components, how schemes compare, and how the two
// percent decoders differ. A component that is absent is kept apart from one that is present but
// empty, and this helper preserves that difference while it copies a view into a string that can
// be compared. Parsing gives an empty optional for text that is no reference. Otherwise the URL
// keeps its spelling, and decoding is a separate step for the caller.
std::optional<std::string> text(std::optional<std::string_view> component)
{
    return component ? std::optional<std::string>(std::string(*component)) : std::nullopt;
}

TEST(URL, ExposesComponentsAsWritten)
{
    struct Case {
        std::string input;
        Component scheme, userInfo, host, port;
        std::string path;
        Component query, fragment;
    };
    const Case cases[] = {
        {"HTTP://User:pw@WWW.Example.COM:8080/a/b?c=d#e", "HTTP", "User:pw", "WWW.Example.COM", "8080", "/a/b", "c=d", "e"},
        {"https://example.com", "https", {}, "example.com", {}, "", {}, {}},
        {"http://host?", "http", {}, "host", {}, "", "", {}},
        {"http://[::1]:80/x", "http", {}, "::1", "80", "/x", {}, {}},
        {"file:///tmp/a%20b", "file", {}, "", {}, "/tmp/a%20b", {}, {}},
        {"//example.com/path", {}, {}, "example.com", {}, "/path", {}, {}},
        {"example.com/path", {}, {}, {}, {}, "example.com/path", {}, {}},
        {"mailto:a@b.c", "mailto", {}, {}, {}, "a@b.c", {}, {}},
        {"http://www.", "http", {}, "www.", {}, "", {}, {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.input);
        auto url = URL::parse(testCase.input);
        // Stops the test on a failed parse, since the lines below dereference the result.
        ASSERT_TRUE(url);
        EXPECT_EQ(url->text(), testCase.input);
        EXPECT_EQ(text(url->scheme()), testCase.scheme);
        EXPECT_EQ(text(url->userInfo()), testCase.userInfo);
        EXPECT_EQ(text(url->host()), testCase.host);
        EXPECT_EQ(text(url->port()), testCase.port);
        EXPECT_EQ(url->path(), testCase.path);
        EXPECT_EQ(text(url->query()), testCase.query);
        EXPECT_EQ(text(url->fragment()), testCase.fragment);
    }
}

TEST(URL, RejectsTextThatIsNoReference)
{
    // A space in the host, a percent sign without two hexadecimal digits, and an address bracket
    // that is never closed.
    for (std::string bad : {"http://exa mple.com", "http://host/%zz", "http://[::1/"})
        EXPECT_FALSE(URL::parse(bad)) << bad;
}

TEST(URL, ComponentsSurviveCopying)
{
    // The copy outlives the block in which the original is destroyed. Its components must
    // therefore refer to the copy's own text; views taken over from the original would dangle
    // here.
    std::optional<URL> copy;
    {
        auto original = URL::parse("https://example.org/p?q");
        copy = *original;
    }
    EXPECT_EQ(text(copy->host()), "example.org");
    EXPECT_EQ(text(copy->query()), "q");
}

TEST(URL, SchemesCompareWithoutLetterCase)
{
    EXPECT_TRUE(URL::parse("FILE:///tmp/a")->hasScheme("file"));
    EXPECT_TRUE(URL::parse("file:///tmp/a")->hasScheme("file"));
    // The whole scheme has to match, not just its beginning, and a path without a scheme matches
    // none.
    EXPECT_FALSE(URL::parse("files:///tmp/a")->hasScheme("file"));
    EXPECT_FALSE(URL::parse("/tmp/a")->hasScheme("file"));
}

TEST(URL, PercentDecodingKeepsWhatIsNoEscape)
{
    // A percent sign that starts no escape is copied, and reading goes on at the very next
    // character: in "%%41" the first sign stays and "%41" still becomes "A". The decoded NUL is
    // kept, so the expected string is built with its length.
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/a%20b", "/tmp/a b"},
        {"%C3%A9t%c3%a9", "\xC3\xA9t\xC3\xA9"},
        {"%2F%00", std::string("/\0", 2)},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%zz%41", "%zzA"},
        {"%%41", "%A"},
    };
    for (const auto& [input, decoded] : cases)
        EXPECT_EQ(percentDecoded(input), decoded) << input;
}

TEST(URL, StrictPercentDecodingRefusesBadEscapesAndBytes)
{
    // A plus sign stays a plus, as this is not form decoding. "%FF" and "%C3" are proper escapes,
    // but the bytes they give are no valid UTF-8, so the whole text is refused. "100%" and "%4",
    // which the lenient decoder returns unchanged, give no value here.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"a%20b+c", "a b+c"},         {"%C3%A9t%c3%a9", "\u00E9t\u00E9"},
        {"no escapes", "no escapes"}, {"100%", std::nullopt},
        {"%4", std::nullopt},         {"%zz", std::nullopt},
        {"%FF", std::nullopt},        {"%C3", std::nullopt},
    };
    for (const auto& [input, decoded] : cases)
        EXPECT_EQ(strictlyPercentDecoded(input), decoded) << input;
}

} // namespace
} // namespace tavlo
