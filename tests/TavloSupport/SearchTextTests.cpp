// Search normalisation: indexed text and typed queries meet in one form.
#include "TavloSupport/SearchText.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Runs a table of texts through the one normalising function and compares exact results; composed
// and combining accents must meet in the same letters, the dotted and dotless Turkish letters both
// become a plain i, and ß grows to two letters.
TEST(SearchText, FoldsCaseDiacriticsWidthAndTheTurkishIs)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"İstanbul", "istanbul"}, {"ıstanbul", "istanbul"},
        {"ISTANBUL", "istanbul"}, {"DİYARBAKIR", "diyarbakir"},
        {"Crème", "creme"},       {"Cre\u0300me", "creme"},
        {"ＡＢＣ", "abc"},        {"Ｃｒèｍｅ １２", "creme 12"},
        {"Straße", "strasse"},    {"", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(SearchText::normalized(testCase.text), testCase.expected);
    }
}

} // namespace
} // namespace tavlo
