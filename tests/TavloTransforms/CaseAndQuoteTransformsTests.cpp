// Letter case under a case locale, title and sentence case, identifier styles, slugs and quotation
// marks.
#include "TransformTesting.h"

#include "TavloTransforms/CaseTransforms.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::TransformCase;

// Checks the letter-case, slug and quotation-mark transforms through tables of input and expected
// text, and the word splitter directly. The locale can come from three places: an argument after
// the colon in the transform name, the text itself, or the engine's own setting. Tables run
// through expectTransforms, while the engine setting is tested by building a separate
// TransformEngine and calling applying on it. The identifier styles depend on the same word
// boundaries that the test of CaseTransforms::words pins down one by one.
TEST(CaseTransforms, UpperAndLowerCaseFollowTheCaseLocale)
{
    // "kış için" holds ı and ş, so its plain i also becomes İ; "kis icin" holds no such letter and
    // gets I. In "şişe" the argument en overrides the ş, which gives ŞIŞE.
    const TransformCase cases[] = {
        // A text with one of ı İ ğ Ğ ş Ş is cased the Turkish way; without, i is a plain i.
        {"case.upper", "kış için", "KIŞ İÇİN"},
        {"case.upper", "kis icin", "KIS ICIN"},
        {"case.lower", "İSTANBUL IŞIK", "istanbul ışık"},
        {"case.lower", "ISTANBUL", "istanbul"},
        // The argument wins over the text.
        {"case.upper:tr", "iyi", "İYİ"},
        {"case.upper:tr_TR", "iyi", "İYİ"},
        {"case.upper:en", "şişe", "ŞIŞE"},
        {"case.lower:en", "IŞIK", "işik"},
        // Full mappings: one character may become two.
        {"case.lower", "Straße", "straße"},
        {"case.upper", "Straße", "STRASSE"},
        {"case.upper", "", ""},
    };
    testing::expectTransforms(cases);

    // "iyi" has none of the deciding letters and the first call passes no argument, so the result
    // İYİ can only come from the engine's "tr".
    const TransformEngine turkish(LinkCleaningRules::bundled(), "tr", "UTC");
    EXPECT_EQ(testing::applying(turkish, {"case.upper"}, "iyi"), testing::TransformResult("İYİ"));
    // The argument in the name also beats the engine's locale.
    EXPECT_EQ(testing::applying(turkish, {"case.upper:en"}, "iyi"), testing::TransformResult("IYI"));
}

TEST(CaseTransforms, TitleAndSentenceCase)
{
    // An apostrophe between letters keeps the word together, so "don't" becomes "Don't". After a
    // digit it does not, so the s of "90's" starts a new word and is raised, while the r of "3rd"
    // directly follows its digit and stays small. In sentence case a line break starts a sentence
    // just as '.', '!', '?' and '…' do. A number can fill that first place, so "apples" in "3
    // apples" stays small.
    const TransformCase cases[] = {
        {"case.title", "HELLO big WORLD", "Hello Big World"},
        {"case.title", "don't stop", "Don't Stop"},
        {"case.title", "don’t stop", "Don’t Stop"},
        {"case.title", "a well-known fact", "A Well-Known Fact"},
        {"case.title", "the 3rd time", "The 3rd Time"},
        {"case.title", "the 90's", "The 90'S"},
        {"case.title", "'quoted' words", "'Quoted' Words"},
        {"case.title", "ıspanak iç", "Ispanak İç"},
        {"case.sentence", "THIS IS LOUD. AND THIS! really?", "This is loud. And this! Really?"},
        {"case.sentence", "wait… what", "Wait… What"},
        {"case.sentence", "one\ntwo", "One\nTwo"},
        {"case.sentence", "done. 3 apples", "Done. 3 apples"},
        {"case.sentence", "he said. \"yes\" (ok)", "He said. \"Yes\" (ok)"},
        {"case.sentence", "...and then", "...And then"},
    };
    testing::expectTransforms(cases);
}

TEST(CaseTransforms, IdentifierStylesConvertEachLine)
{
    const TransformCase cases[] = {
        {"case.snake", "HTMLParser", "html_parser"},
        {"case.kebab", "HTMLParser", "html-parser"},
        {"case.constant", "HTMLParser", "HTML_PARSER"},
        {"case.camel", "HTMLParser", "htmlParser"},
        {"case.pascal", "HTMLParser", "HtmlParser"},
        {"case.camel", "hello world", "helloWorld"},
        {"case.camel", "don't stop", "dontStop"},
        {"case.snake", "page2Title and v2 API", "page2_title_and_v2_api"},
        {"case.kebab", "  --mixed__Separators--  ", "mixed-separators"},
        {"case.snake", "first line\r\nsecond line\r\n", "first_line\r\nsecond_line\r\n"},
        {"case.pascal", "one\n--- ***\ntwo", "One\n--- ***\nTwo"},
        {"case.constant", "kış ayı", "KIŞ_AYI"},
        {"case.constant:en", "kış ayı", "KIŞ_AYI"},
        {"case.constant", "iyi gün", "IYI_GÜN"},
        {"case.pascal:tr", "iyi gün", "İyiGün"},
    };
    testing::expectTransforms(cases);
}

TEST(CaseTransforms, WordsSplitAtHumpsAcronymsAndSeparators)
{
    using Words = std::vector<std::string>;
    EXPECT_EQ(CaseTransforms::words("fooBar"), (Words{"foo", "Bar"}));
    // A digit belongs to the word before it, and a capital after it starts the next one.
    EXPECT_EQ(CaseTransforms::words("page2Title"), (Words{"page2", "Title"}));
    // In a run of capitals followed by a small letter, the last capital opens the new word: HTML
    // and Parser, not HTMLP and arser.
    EXPECT_EQ(CaseTransforms::words("HTMLParser"), (Words{"HTML", "Parser"}));
    EXPECT_EQ(CaseTransforms::words("getURL"), (Words{"get", "URL"}));
    // A small letter after a digit does not split, in contrast to the capital in page2Title.
    EXPECT_EQ(CaseTransforms::words("3rd v2"), (Words{"3rd", "v2"}));
    // The apostrophe inside a word is dropped without splitting it, and quotes around a word
    // vanish.
    EXPECT_EQ(CaseTransforms::words("don't 'quote'"), (Words{"dont", "quote"}));
    EXPECT_EQ(CaseTransforms::words("Éclair—ÇAY"), (Words{"Éclair", "ÇAY"}));
    // U+0301 is a combining accent. It must stay with its base letter, and the hump is still found
    // when an accent stands between the small letter and the capital.
    EXPECT_EQ(CaseTransforms::words("e\u0301te\u0301E\u0301"), (Words{"e\u0301te\u0301", "E\u0301"}));
    EXPECT_EQ(CaseTransforms::words("!?"), Words{});
}

TEST(Slugify, KeepsLettersAndDigitsJoinedByHyphens)
{
    // Latin letters are reduced to plain ones (Ł to l, Þ to th, ß to ss) and full-width forms to
    // their ordinary ones, but Cyrillic is kept and only lowered. '&' turns into the word "and",
    // other punctuation only separates, and a text with no letter or digit gives an empty slug,
    // not an error.
    const TransformCase cases[] = {
        {"text.slugify", "Rock & Roll", "rock-and-roll"},
        {"text.slugify", "Straße", "strasse"},
        {"text.slugify", "Crème Brûlée, 2 pièces!", "creme-brulee-2-pieces"},
        {"text.slugify", "Ærø Łódź Þing İstanbul ıslak", "aero-lodz-thing-istanbul-islak"},
        {"text.slugify", "Ｆｕｌｌ　ｗｉｄｔｈ", "full-width"},
        {"text.slugify", "Привет, Мир", "привет-мир"},
        {"text.slugify", "  --Hello--  ", "hello"},
        {"text.slugify", "?!…", ""},
        {"text.slugify", "", ""},
    };
    testing::expectTransforms(cases);
}

TEST(QuoteTransforms, SmartQuotesFollowTheLanguage)
{
    // The character before a quote decides its direction: after a space, an opening bracket, a
    // hyphen or a slash it opens. After the full stop in 'ja.' the German style closes with ‘, but
    // after the letter in 'ja' the apostrophe rule comes first and gives ’. In "" the second quote
    // closes because it follows an opening one. A language without its own style, here ja, gets
    // the English marks.
    const TransformCase cases[] = {
        {"quotes.smart:de", "\"Wort\"", "„Wort“"},
        {"quotes.smart:de_CH", "sag 'ja.'", "sag ‚ja.‘"},
        {"quotes.smart:fr", "\"mot\"", "«mot»"},
        {"quotes.smart:pt-BR", "'x!'", "‹x!›"},
        {"quotes.smart", "\"word\"", "“word”"},
        {"quotes.smart:ja", "'word'", "‘word’"},
        // After a letter or number it is the apostrophe, in every style.
        {"quotes.smart:de", "it's the '90s 'ja'", "it’s the ‚90s ‚ja’"},
        {"quotes.smart", "rock 'n' roll's", "rock ‘n’ roll’s"},
        {"quotes.smart", "(\"a\") [\"b\"] -\"c\" /\"d\"", "(“a”) [“b”] -“c” /“d”"},
        {"quotes.smart", "\"\"", "“”"},
        {"quotes.smart", "a\"b", "a”b"},
        {"quotes.smart", "“already” \"mixed\"", "“already” “mixed”"},
        {"quotes.straight", "„Wort“ «mot» ‹x› ’ ″ ＂ 〝 ′", "\"Wort\" \"mot\" 'x' ' \" \" \" '"},
    };
    testing::expectTransforms(cases);

    // With no argument in the name the style comes from the engine's locale, where the region in
    // de_DE does not hinder the match to German.
    const TransformEngine german(LinkCleaningRules::bundled(), "de_DE", "UTC");
    EXPECT_EQ(testing::applying(german, {"quotes.smart"}, "\"x\""), testing::TransformResult("„x“"));
}

} // namespace
} // namespace tavlo
