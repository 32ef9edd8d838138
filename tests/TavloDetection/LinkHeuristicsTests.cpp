// Links and e-mail addresses: whole texts, their normal forms, and extraction from running text.
#include "TavloDetection/LinkHeuristics.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(LinkHeuristics, ReadsAWholeTextAsOneLink)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"HTTPS://Example.COM/Path?Q=A", "https://example.com/Path?Q=A"},
        {"tavlo.org", "https://tavlo.org"},
        {"example.abc", std::nullopt}, // an unlisted ending needs a path
        {"example.abc/docs", "https://example.abc/docs"},
        {"readme.md", std::nullopt},
        {"notes.txt", std::nullopt},
        {"www.readme.md", std::nullopt},
        {"localhost:8080", std::nullopt}, // a word and a port read as an unlisted scheme
        {"example.com:8080/x", "https://example.com:8080/x"},
        {"example.com:123456/x", std::nullopt},
        {"MAILTO:Ada@Example.com?subject=Hi", "mailto:Ada@Example.com?subject=Hi"},
        {"mailto:nobody", std::nullopt},
        {"tel:+905321234567", "tel:+905321234567"},
        {"file:///etc/hosts", std::nullopt},
        {"myapp://open", "myapp://open"},
        {"https://a.com/x y", std::nullopt},
        {"www.example.com", "https://www.example.com"},
    };
    for (const auto& [text, link] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LinkHeuristics::link(text), link);
    }
    EXPECT_EQ(LinkHeuristics::link("https://" + std::string(8192, 'a')), std::nullopt);
}

TEST(LinkHeuristics, ReadsAWholeTextAsOneAddress)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Ada.Lovelace+notes@Mail.Dept.Example.COM", "ada.lovelace+notes@mail.dept.example.com"},
        {".ada@example.com", std::nullopt},
        {"ada@b@example.com", std::nullopt},
        {"ada@localhost", std::nullopt},
        {std::string(65, 'a') + "@example.com", std::nullopt},
        {std::string(64, 'a') + "@example.com", std::string(64, 'a') + "@example.com"},
        {"a@b.c", std::nullopt}, // 5 bytes
    };
    for (const auto& [text, email] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LinkHeuristics::email(text), email);
    }
}

TEST(LinkHeuristics, ExtractsLinksAndAddressesFromRunningText)
{
    const LinkHeuristics::Extracted found =
        LinkHeuristics::extract("See www.Example.com), mail ada@example.com. Or <HTTP://Host.io/a_(b)>; ftp://x "
                                "and https://a.com/x.",
                                8);
    EXPECT_EQ(found.links, (std::vector<std::string>{"https://www.example.com", "http://host.io/a_(b)", "https://a.com/x"}));
    EXPECT_EQ(found.emails, (std::vector<std::string>{"ada@example.com"}));

    const LinkHeuristics::Extracted limited = LinkHeuristics::extract("https://a.com https://b.com x@example.com y@example.com", 1);
    EXPECT_EQ(limited.links, (std::vector<std::string>{"https://a.com"}));
    EXPECT_EQ(limited.emails, (std::vector<std::string>{"x@example.com"}));
}

} // namespace
} // namespace tavlo
