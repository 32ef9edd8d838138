// The link title scanner: which HTML yields the single anchor's text, and which gives none.
#include "TavloStorage/HTMLAnchorTitle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavlo {
namespace {

// Checks the anchor title scanner through two static calls: title(), which takes an HTML string
// and gives an optional text, and decodeEntities(), which gives text back with its character
// references resolved. Two tests run tables of input and expected result, and the third builds
// inputs on either side of each size limit. The tests share no state and can run in any order.
struct TitleCase {
    const char* name;
    std::string html;
    std::optional<std::string> title;
};

TEST(HTMLAnchorTitle, FindsTheTextOfTheOneAnchor)
{
    // The tag alone passes 4,100 bytes while the whole input stays far below 65,536, so the input
    // limit cannot be what rejects it.
    const std::string longTag = "<a " + std::string(4'100, ' ') + "href=\"https://e.x\">Title</a>";
    // References in the target are decoded before it is compared with the text: a=1&amp;b=2
    // becomes a=1&b=2, equals the text and so gives no title.
    const TitleCase cases[] = {
        {"entity in text", "<a href=\"https://e.x\">Salt &amp; Pepper</a>", "Salt & Pepper"},
        {"text repeating the target", "<a href=\"https://e.x/?a=1&amp;b=2\">https://e.x/?a=1&b=2</a>", std::nullopt},
        {"two anchors", "<a href=\"https://e.x\">A</a><a href=\"https://e.x\">A</a>", std::nullopt},
        {"capital tag, single quotes", "<A HREF='https://e.x'>Home</A>", "Home"},
        {"data-href is no href", "<a data-href=\"https://e.x\">Home</a>", std::nullopt},
        {"inner markup collapses", "<a href=\"https://e.x\"><b>Bold</b><br>  word</a>", "Bold word"},
        {"tag without attributes", "<a>Home</a>", std::nullopt},
        {"element whose name begins with a", "<abbr title=\"x\">Home</abbr>", std::nullopt},
        {"unclosed quote", "<a href=\"https://e.x>Home</a>", std::nullopt},
        {"opening tag too long", longTag, std::nullopt},
        {"nbsp disappears", "<a href=\"https://e.x\">&nbsp;Home&nbsp;</a>", "Home"},
        {"no closing tag", "<a href=\"https://e.x\">Home", std::nullopt},
        {"only white space", "<a href=\"https://e.x\"> \t </a>", std::nullopt},
    };
    for (const TitleCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A missing title differs from an empty one: an optional holding "" would fail the rows
        // that expect nullopt.
        EXPECT_EQ(HTMLAnchorTitle::title(testCase.html), testCase.title);
    }
}

TEST(HTMLAnchorTitle, EnforcesItsSizeLimits)
{
    const std::string opening = "<a href=\"https://e.x\">";
    const std::string closing = "</a>";
    // Vertical tab counts as a visible byte of markup but is white space between words, so these
    // anchors reach the visible-byte limit with a short title.
    const std::string visibleAtLimit = opening + std::string(20'475, '\v') + "Title" + closing;
    // 20,475 tabs and the 5 letters of Title make 20,480 bytes, the most accepted; one more tab
    // gives none.
    EXPECT_EQ(HTMLAnchorTitle::title(visibleAtLimit), "Title");
    const std::string tooVisible = opening + std::string(20'476, '\v') + "Title" + closing;
    EXPECT_FALSE(HTMLAnchorTitle::title(tooVisible));

    std::string atInputLimit = opening + "Title" + closing;
    // The anchor takes 31 bytes, so 65,505 spaces follow it.
    atInputLimit += std::string(65'536 - atInputLimit.size(), ' ');
    EXPECT_EQ(HTMLAnchorTitle::title(atInputLimit), "Title");
    EXPECT_FALSE(HTMLAnchorTitle::title(atInputLimit + " "));

    EXPECT_EQ(HTMLAnchorTitle::title(opening + std::string(2'048, 'x') + closing), std::string(2'048, 'x'));
    // An overlong title is refused, not cut to 2,048 bytes.
    EXPECT_FALSE(HTMLAnchorTitle::title(opening + std::string(2'049, 'x') + closing));
}

TEST(HTMLAnchorTitle, DecodesReferencesOrLeavesThemAsWritten)
{
    // Surrogates such as D800 and values above 10FFFF are no characters, so they stay as written.
    // Names are case-sensitive, though the hexadecimal x is not.
    const std::pair<const char*, const char*> cases[] = {
        {"&#x41;&#X41;&#65;", "AAA"},
        {"&#xD800;", "&#xD800;"},
        {"&#x110000;", "&#x110000;"},
        {"&#99999999999;", "&#99999999999;"},
        {"&AMP;", "&AMP;"},
        {"&&amp;", "&&"},
        {"& no semicolon nearby;", "& no semicolon nearby;"},
        {"&#;&#x;", "&#;&#x;"},
        {"&lt;b&gt; &quot;&apos;", "<b> \"'"},
        {"plain", "plain"},
    };
    for (const auto& [text, decoded] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HTMLAnchorTitle::decodeEntities(text), decoded);
    }
}

} // namespace
} // namespace tavlo
