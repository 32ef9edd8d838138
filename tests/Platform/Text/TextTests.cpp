// Characters, case mapping, folding, normalisation, collation, trimming, C-locale numbers and UTF-8
// repair.
#include "Platform/Text/CLocaleNumber.h"
#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/Collator.h"
#include "Platform/Text/Folding.h"
#include "Platform/Text/Normalization.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tavlo {
namespace {

// These tests cover the text primitives: cutting by user-visible characters, case mapping,
// folding, normalisation, sorting, trimming, number reading and UTF-8 handling. The functions take
// and return UTF-8, so many cases use characters of several bytes, or ill-formed bytes, to catch
// code that works byte by byte. Apart from the collators, which are built for a named locale, the
// calls take no locale. The tests share no state and can run in any order.
TEST(Characters, CountAndCutWholeGraphemeClusters)
{
    struct Case {
        std::string text;
        std::size_t count;
        std::string firstTwo;
    };
    // The text with mixed line breaks splits into a, CR, CR LF, LF, CR and b, which makes six; its
    // first two characters end before the CR LF pair. Asking for two characters of an empty text
    // gives an empty text.
    const Case cases[] = {
        {"", 0, ""},
        {"abc", 3, "ab"},
        {"e\u0301te\u0301", 3, "e\u0301t"}, // decomposed accents stay with their letter
        {"\U0001F44D\U0001F3FD!", 2, "\U0001F44D\U0001F3FD!"}, // skin-tone modifier joins the emoji
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467x", 2, "\U0001F468\u200D\U0001F469\u200D\U0001F467x"},
        {"\r\nab", 3, "\r\na"}, // CR LF is one character
        {"a\r\r\n\n\rb", 6, "a\r"}, // and only CR then LF
        {"\U0001F1F9\U0001F1F7\U0001F1E9\U0001F1EA", 2, "\U0001F1F9\U0001F1F7\U0001F1E9\U0001F1EA"}, // flags pair up
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(characterCount(testCase.text), testCase.count);
        EXPECT_EQ(characterPrefix(testCase.text, 2), testCase.firstTwo);
    }
}

TEST(Characters, IteratorYieldsEachCharacterInOrder)
{
    std::string text = "a\u0308b\U0001F44D\U0001F3FD";
    std::vector<std::string> seen;
    CharacterIterator characters(text);
    // An empty optional marks the end of the text. The pieces are copied into strings of their own
    // for the comparison.
    while (auto character = characters.next())
        seen.emplace_back(*character);
    EXPECT_EQ(seen, (std::vector<std::string>{"a\u0308", "b", "\U0001F44D\U0001F3FD"}));
}

TEST(CaseMapping, IsTheSameInEveryLocale)
{
    // Plain "I" becomes "i" with a dot, as Turkish rules would not have it. The last sigma of a
    // word gets its final form "ς", so lowercasing has to look at neighbouring letters.
    EXPECT_EQ(lowercased("ISTANBUL Straße ΣΑΣ"), "istanbul straße σας");
    // The result can be longer than the input: "ß" becomes two letters, so mapping in place
    // character by character would not work.
    EXPECT_EQ(uppercased("istanbul straße"), "ISTANBUL STRASSE");
    EXPECT_EQ(caseFolded("Straße MASSE"), "strasse masse");
}

TEST(Folding, EachOptionFoldsOnlyItsOwnDifferences)
{
    struct Case {
        std::string text;
        FoldingOptions options;
        std::string expected;
    };
    const FoldingOptions all{true, true, true};
    // "Crème" folded for case keeps its accent, and the first case keeps its capitals, so no
    // option does another's work. The row with "²" rules out a full compatibility mapping, which
    // would turn it into a plain 2.
    const Case cases[] = {
        {"Crème Brûlée", {.diacriticInsensitive = true}, "Creme Brulee"},
        {"Crème", {.caseInsensitive = true}, "crème"},
        {"ＡＢＣ１２３", {.widthInsensitive = true}, "ABC123"},
        {"ｶﾞｷﾞ", {.widthInsensitive = true}, "ガギ"}, // half-width katakana and voiced mark recompose
        {"x² ½", all, "x² ½"}, // superscripts and fractions are not width forms
        {"ＣＲÈＭＥ", all, "creme"},
        {"e\u0301", {}, "\u00E9"}, // the result is composed
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(folded(testCase.text, testCase.options), testCase.expected);
    }
}

// Text of ASCII alone is folded without ICU; beside a character outside ASCII the same byte goes
// through ICU, and must come out the same.
TEST(Folding, AsciiFoldsAsUnicodeFoldingDoes)
{
    // All 128 ASCII values are included, NUL too, so the text has to be handled by its length and
    // not as a C string.
    std::string ascii;
    for (int byte = 0; byte < 0x80; ++byte)
        ascii.push_back(static_cast<char>(byte));
    const FoldingOptions optionSets[] = {
        {}, {.caseInsensitive = true}, {.diacriticInsensitive = true, .widthInsensitive = true}, {true, true, true}};
    // The leading "é" takes the whole text off the ASCII path. The expected value folds the two
    // parts separately and joins them, so a difference between the paths for some byte shows up
    // here.
    for (const FoldingOptions& options : optionSets)
        EXPECT_EQ(folded("\u00E9" + ascii, options), folded("\u00E9", options) + folded(ascii, options));
}

TEST(Normalization, ComposesDecomposesAndMapsCompatibilityForms)
{
    EXPECT_EQ(normalized("e\u0301", NormalizationForm::nfc), "\u00E9");
    EXPECT_EQ(normalized("\u00E9", NormalizationForm::nfd), "e\u0301");
    // The compatibility form splits the ligature into two letters and maps the full-width capitals
    // to ASCII; the canonical forms above would leave both alone.
    EXPECT_EQ(normalized("ﬁ ＡＢＣ", NormalizationForm::nfkc), "fi ABC");
}

TEST(UnicodeProperties, WhiteSpaceAndNewlines)
{
    for (char32_t blank : {U' ', U'\t', U'\u00A0', U'\u3000', U'\u2028', U'\f'})
        EXPECT_TRUE(isWhiteSpace(blank)) << static_cast<unsigned>(blank);
    // The zero-width space is not white space in Unicode, despite its name, so trimming by this
    // property leaves it in place.
    for (char32_t other : {U'a', U'\u200B', U'_'})
        EXPECT_FALSE(isWhiteSpace(other)) << static_cast<unsigned>(other);
    // The classes overlap: form feed and the line separator count as both white space and newline,
    // while a plain space below is no newline.
    for (char32_t newline : {U'\n', U'\v', U'\f', U'\r', U'\u0085', U'\u2028', U'\u2029'})
        EXPECT_TRUE(isNewline(newline)) << static_cast<unsigned>(newline);
    EXPECT_FALSE(isNewline(U' '));
    EXPECT_TRUE(isLetter(U'ç'));
    // An Arabic-Indic digit is a decimal digit without being a letter, so digit checks must not be
    // limited to 0 to 9.
    EXPECT_FALSE(isLetter(U'٣'));
    EXPECT_TRUE(isDecimalDigit(U'٣'));
}

TEST(Collator, SortsNumbersByValueAndIgnoresCaseFirst)
{
    std::vector<std::string> names = {"tag 10", "Tag 2", "Alpha", "tag 1"};
    Collator collator("en-US");
    // The collator serves directly as the "less than" of the sort, so it must give a strict
    // ordering.
    std::ranges::sort(names, [&](const std::string& left, const std::string& right) { return collator(left, right); });
    // "Tag 2" stands between "tag 1" and "tag 10": the number decides before letter case does, and
    // 2 comes before 10 by value, not by digit.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "tag 1", "Tag 2", "tag 10"}));
}

TEST(Collator, SecondaryStrengthIgnoresCaseAndWidthButNotAccents)
{
    const Collator secondary("en", Collator::Strength::secondary);
    const Collator tertiary("en", Collator::Strength::tertiary);
    // The last variant is written with full-width letters. Secondary strength treats all three as
    // equal to "item 2", and tertiary tells every one of them apart.
    for (std::string_view variant : {"Item 2", "ITEM 2", "ｉｔｅｍ 2"}) {
        EXPECT_EQ(secondary.compare("item 2", variant), std::weak_ordering::equivalent) << variant;
        EXPECT_NE(tertiary.compare("item 2", variant), std::weak_ordering::equivalent) << variant;
    }
    EXPECT_EQ(secondary.compare("ítem", "item"), std::weak_ordering::greater);
    // Numbers compare by value at this strength too. By characters alone "2" would come after
    // "10".
    EXPECT_EQ(secondary.compare("item 2", "Item 10"), std::weak_ordering::less);
}

TEST(Trimming, RemovesOnlyTheChosenClassAtTheEnds)
{
    // The double space inside survives, because trimming stops at the first character from each
    // end that is not in the class. The no-break space and line separator take several bytes, so
    // the ends are examined by code point.
    EXPECT_EQ(trimmed(" \u00A0\tinner  text\u2028\r\n", isWhiteSpace), "inner  text");
    EXPECT_EQ(trimmed("\t\u3000line\u00A0 ", isSpaceOrTab), "line");
    // Line breaks are not in this class, so they stay, and they also shield whatever lies behind
    // them.
    EXPECT_EQ(trimmed("\nline\r", isSpaceOrTab), "\nline\r");
    EXPECT_EQ(trimmed("  ", isWhiteSpace), "");
    // A byte that is no valid UTF-8 counts as text to keep, and the spaces around it are still
    // removed.
    EXPECT_EQ(trimmed(" \xFF ", isWhiteSpace), "\xFF");
}

TEST(CLocaleNumber, ReadsTheWholeTextAsStrtodDoes)
{
    // Leading space and hexadecimal are accepted as strtod accepts them, but the number must reach
    // the end of the text: "2 " and "1.5.1" are refused for what is left over. The comma is no
    // decimal sign, whatever the user's locale.
    const std::pair<std::string_view, std::optional<double>> cases[] = {
        {"1300819380", 1300819380.0}, {"-1.5e3", -1500.0},  {"0x10", 16.0},        {" 2", 2.0},
        {"", std::nullopt},           {"2 ", std::nullopt}, {"1,5", std::nullopt}, {"1.5.1", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(cLocaleDouble(text), value) << text;
    // A number too large for a double is read as infinity and not refused, so a caller that needs
    // a finite value must check for it.
    EXPECT_TRUE(std::isinf(*cLocaleDouble("1e999")));
    // The length is given because the text contains a NUL, where strtod would stop and report 1.
    // The literal is split so that the 2 is not taken as part of the octal escape.
    EXPECT_FALSE(cLocaleDouble(std::string_view("1\0"
                                                "2",
                                                3)));
}

TEST(UTF8, AppendsEachScalarInItsEncoding)
{
    std::string text;
    // One scalar for each encoded length, from one byte to four. Appending to the same string also
    // shows that earlier text is kept.
    for (char32_t scalar : {U'A', U'\u00E9', U'\u20AC', U'\U0001F600'})
        appendUTF8(text, scalar);
    EXPECT_EQ(text, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(UTF8, ValidatesAndRepairsIllFormedBytes)
{
    EXPECT_TRUE(isValidUTF8("plain ascii, çay, \U0001F44D"));
    // A lead byte with nothing after it, a byte that cannot occur in UTF-8, and a surrogate
    // written in three bytes. The last has the right shape but encodes no Unicode scalar. The
    // literal is split so that "b" is not read as part of the hexadecimal escape.
    for (std::string_view bad : {std::string_view("\xC3"),
                                 std::string_view("a\xFF"
                                                  "b"),
                                 std::string_view("\xED\xA0\x80")})
        EXPECT_FALSE(isValidUTF8(bad));
    // The bad byte is replaced and the text around it is kept, so repair does not cut the text
    // short.
    EXPECT_EQ(repairedUTF8("a\xFF"
                           "b"),
              "a\uFFFD"
              "b");
    EXPECT_EQ(repairedUTF8("çay"), "çay");
    EXPECT_EQ(firstCodePoint("\u00E9t\u00E9"), U'\u00E9');
    // An ill-formed start gives the replacement character, the same one that repair writes.
    EXPECT_EQ(firstCodePoint("\xFF"), U'\uFFFD');
}

} // namespace
} // namespace tavlo
