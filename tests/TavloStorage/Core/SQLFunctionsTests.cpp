// The library's SQL functions and the typed-domain normalisation that meets tavlo_host.
#include "TavloStorage/LibraryFixture.h"
#include "TavloStorage/NormalizedDomain.h"
#include "TavloStorage/RegexMatchMemo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tavlo {
namespace {

using testing::LibraryFixture;

// The value of one SQL expression, as optional text (NULL gives none).
std::optional<std::string> evaluate(LibraryFixture& library, const std::string& expression)
{
    return library.read([expression](Connection& connection) {
        Statement statement = connection.query("SELECT " + expression);
        statement.step();
        if (statement.isNull(0))
            return std::optional<std::string>();
        return std::optional<std::string>(statement.columnType(0) == DatabaseValueType::integer ? std::to_string(statement.int64(0))
                                                                                                : statement.text(0));
    });
}

TEST(SQLFunctions, HostIsLowerCasedWithoutOneLeadingWwwOrNullWithoutAHost)
{
    LibraryFixture library;
    struct Case {
        const char* argument;
        std::optional<std::string> host;
    };
    const Case cases[] = {
        {"'HTTPS://WwW.Example.COM:8443/path/to?q=1#top'", "example.com"},
        {"'https://user:secret@Docs.Example.org/'", "docs.example.org"},
        {"'https://www.www.example.com'", "www.example.com"},
        {"'https://www.'", ""},
        {"'//example.com/path'", "example.com"},
        {"'example.com/path'", std::nullopt},
        {"'file:///tmp/a.txt'", std::nullopt},
        {"'not a url'", std::nullopt},
        {"NULL", std::nullopt},
        {"42", std::nullopt},
        {"CAST('https://www.example.com/a' AS BLOB)", "example.com"},
        {"x'68747470733A2F2FFF'", std::nullopt}, // "https://" and a byte that is no UTF-8
        // Names beyond ASCII, written as such, percent-encoded or in the DNS's form, meet in that form.
        {"'https://shop.bücher.de/x'", "shop.xn--bcher-kva.de"},
        {"'https://WWW.BÜCHER.de'", "xn--bcher-kva.de"},
        {"'https://b%C3%BCcher.de/'", "xn--bcher-kva.de"},
        {"'https://shop.XN--BCHER-KVA.de/x'", "shop.xn--bcher-kva.de"},
        {"'https://faß.de/'", "xn--fa-hia.de"},
        {"'https://ｅｘａｍｐｌｅ．com/'", "example.com"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.argument);
        EXPECT_EQ(evaluate(library, std::string("tavlo_host(") + testCase.argument + ")"), testCase.host);
    }
}

TEST(SQLFunctions, RegexpMatchesAnywhereIgnoringCaseAndGivesZeroForWhatItCannotUse)
{
    LibraryFixture library;
    struct Case {
        const char* pattern;
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"'^ab'", "'ABC'", "1"},
        {"'b'", "'abc'", "1"},
        {"'x'", "'abc'", "0"},
        {"'('", "'abc'", "0"},
        {"NULL", "'abc'", "0"},
        {"'a'", "NULL", "0"},
        {"'1'", "1", "0"},
        {"CAST('b' AS BLOB)", "CAST('abc' AS BLOB)", "1"},
        {"'a'", "x'61FF'", "0"},
        // Catastrophic backtracking runs out of time and counts as no match.
        {"'(a+)+$'", "'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!'", "0"},
    };
    // The second round is answered from what the first remembered.
    for (const char* round : {"first", "again"}) {
        for (const Case& testCase : cases) {
            SCOPED_TRACE(std::string(round) + ": " + testCase.pattern + " ~ " + testCase.text);
            EXPECT_EQ(evaluate(library, std::string("tavlo_regexp(") + testCase.pattern + ", " + testCase.text + ")"), testCase.result);
        }
    }
    // Only definite answers are remembered: a search that ran out of time is tried again next time.
    EXPECT_EQ(RegexMatchMemo::shared().find("(a+)+$", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!"), std::nullopt);
    EXPECT_EQ(RegexMatchMemo::shared().find("^ab", "ABC"), true);
}

TEST(SQLFunctions, RememberedRegexAnswersArePerPatternAndWholeTextAndBounded)
{
    RegexMatchMemo memo;
    memo.store("b", "abc", true);
    memo.store("x", "abc", false);
    EXPECT_EQ(memo.find("b", "abc"), true);
    EXPECT_EQ(memo.find("x", "abc"), false);
    EXPECT_EQ(memo.find("b", "abcd"), std::nullopt) << "an edited text is tested again";
    EXPECT_EQ(memo.find("c", "abc"), std::nullopt);

    memo.store("b", std::string(RegexMatchMemo::capacityBytes, 'a'), true);
    EXPECT_EQ(memo.find("b", std::string(RegexMatchMemo::capacityBytes, 'a')), std::nullopt) << "a text larger than the memo";
    EXPECT_EQ(memo.find("b", "abc"), true) << "kept no text larger than the memo, and emptied nothing for it";

    const std::string large(RegexMatchMemo::capacityBytes / 4, 'a');
    for (char last = 'a'; last < 'g'; ++last)
        memo.store("b", large + last, false);
    EXPECT_LE(memo.byteCount(), RegexMatchMemo::capacityBytes);
    EXPECT_EQ(memo.find("b", "abc"), std::nullopt) << "emptied whole once full";
    EXPECT_EQ(memo.find("b", large + 'f'), false);
}

TEST(SQLFunctions, RememberedRegexAnswersAreForExactlyTheTextAskedInWhateverOrder)
{
    RegexMatchMemo memo;
    for (const auto& [text, matched] : {std::pair{"alpha", true}, {"beta", false}, {"", true}, {"alphabet", false}, {"gamma", true}})
        memo.store("p", text, matched);
    memo.store("p", "beta", true);
    memo.store("q", "alpha", false);

    using Ask = std::tuple<const char*, const char*, std::optional<bool>>;
    const std::pair<const char*, std::vector<Ask>> orders[] = {
        {"as stored", {{"p", "alpha", true}, {"p", "beta", false}, {"p", "", true}, {"p", "alphabet", false}, {"p", "gamma", true}}},
        {"backwards", {{"p", "gamma", true}, {"p", "alphabet", false}, {"p", "", true}, {"p", "beta", false}, {"p", "alpha", true}}},
        {"near misses between",
         {{"p", "alpha", true},
          {"p", "alph", std::nullopt},
          {"p", "beta", false},
          {"p", "betA", std::nullopt},
          {"p", "", true},
          {"p", "alphabets", std::nullopt},
          {"p", "alphabet", false},
          {"p", "gamma ", std::nullopt},
          {"p", "gamma", true}}},
        {"repeated", {{"p", "alpha", true}, {"p", "alpha", true}, {"p", "beta", false}, {"p", "beta", false}}},
        {"one asked again amid the run",
         {{"p", "alpha", true},
          {"p", "beta", false},
          {"p", "alpha", true},
          {"p", "", true},
          {"p", "gamma", true},
          {"p", "alphabet", false}}},
        {"two patterns in turn", {{"p", "alpha", true}, {"q", "alpha", false}, {"p", "beta", false}, {"q", "beta", std::nullopt}}},
    };
    for (const auto& [order, asks] : orders) {
        for (const auto& [pattern, text, answer] : asks) {
            SCOPED_TRACE(std::string(order) + ": " + pattern + " ~ '" + text + "'");
            EXPECT_EQ(memo.find(pattern, text), answer);
        }
    }
}

TEST(SQLFunctions, PatternCacheIsEmptiedWholeWhenFull)
{
    LibraryFixture library;
    int next = 0;
    auto useNewPattern = [&] { evaluate(library, "tavlo_regexp('cache-" + std::to_string(next++) + "', 'x')"); };
    // Other tests of this process may have filled the cache partly: use new patterns until it is
    // emptied, which leaves only the last one.
    for (int attempt = 0; attempt < 65 && TavloDatabase::regexCacheCount() != 1; ++attempt)
        useNewPattern();
    ASSERT_EQ(TavloDatabase::regexCacheCount(), 1u);
    for (int pattern = 0; pattern < 63; ++pattern)
        useNewPattern();
    EXPECT_EQ(TavloDatabase::regexCacheCount(), 64u);
    evaluate(library, "tavlo_regexp('cache-" + std::to_string(next - 1) + "', 'x')");
    EXPECT_EQ(TavloDatabase::regexCacheCount(), 64u) << "a cached pattern is no new entry";
    useNewPattern();
    EXPECT_EQ(TavloDatabase::regexCacheCount(), 1u);
    evaluate(library, "tavlo_regexp('(', 'x')");
    EXPECT_EQ(TavloDatabase::regexCacheCount(), 1u) << "a pattern that does not compile is not cached";
}

TEST(SQLFunctions, TypedDomainMeetsTheStoredHost)
{
    struct Case {
        const char* typed;
        const char* domain;
    };
    const Case cases[] = {
        {"  WWW.Example.com:8080/path ", "example.com"},
        {"\texample.org\t", "example.org"},
        {"example.com...", "example.com"},
        {"www.", ""},
        {"www...", ""},
        {"https://", ""},
        {"...", ""},
        {"", ""},
        {"HTTPS://www.Example.com/a?b=c", "example.com"},
        {" Bücher.de/katalog", "xn--bcher-kva.de"},
        {"www.XN--BCHER-KVA.DE", "xn--bcher-kva.de"},
        {"https://shop.bücher.de/x", "shop.xn--bcher-kva.de"},
        {"bücher.de...", "xn--bcher-kva.de"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.typed);
        EXPECT_EQ(normalizedDomain(testCase.typed), testCase.domain);
    }
    EXPECT_EQ(normalizedDomain("https://www.example.com/a"), TavloDatabase::host("https://www.example.com/a"));
}

} // namespace
} // namespace tavlo
