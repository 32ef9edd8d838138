// Integers as a locale writes and reads them, and initials capitalised under a locale's rules.
#include "Platform/Text/LocaleCaseMapper.h"
#include "Platform/Text/LocalizedInteger.h"
#include "Platform/Text/LocalizedIntegerParsing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace tavlo {
namespace {

// These tests cover writing an integer for a locale, reading it back, and capitalising the first
// character of a name. Writing and reading are tested apart with fixed strings and then chained,
// so that a mistake shared by both directions cannot hide in the round trip. The locale decides
// grouping, digits and minus sign in the first two, and the casing rules in the last.
TEST(LocalizedInteger, FollowsTheLocalesGroupingMinusAndDigits)
{
    struct Case {
        std::int64_t value;
        const char* locale;
        const char* text;
    };
    // The Arabic minus is preceded by an invisible direction mark, which is part of the expected
    // text and is easily lost in editing. The smallest 64-bit value has no positive counterpart in
    // the type, so writing it by negating first would overflow.
    for (const Case& test : {Case{1234, "en", "1,234"}, Case{1000, "en_US", "1,000"}, Case{100000, "en", "100,000"}, Case{9, "en", "9"},
                             Case{-12, "en", "-12"}, Case{1234, "de", "1.234"}, Case{1234, "ar-EG", "١٬٢٣٤"}, Case{-5, "ar-EG", "؜-٥"},
                             Case{std::numeric_limits<std::int64_t>::min(), "en", "-9,223,372,036,854,775,808"}}) {
        SCOPED_TRACE(test.locale);
        EXPECT_EQ(localizedInteger(test.value, Locale(test.locale)), test.text);
    }
}

TEST(LocalizedInteger, ReadsWhatTheLocaleWritesAndNothingThatIsNoWholeNumber)
{
    struct Case {
        const char* text;
        const char* locale;
        std::optional<std::int64_t> value;
    };
    // The same separator means different things: "1.500" is 1500 in German, but "1.5" in English
    // is a fraction and is refused. Surrounding spaces are accepted, while trailing letters, an
    // empty text and a number beyond 64 bits give no value.
    for (const Case& test :
         {Case{"1,500", "en", 1500}, Case{"1500", "en", 1500}, Case{" 42 ", "en", 42}, Case{"1.500", "de", 1500},
          Case{"١٬٢٣٤", "ar-EG", 1234}, Case{"-3", "en", -3}, Case{"1.5", "en", std::nullopt}, Case{"12a", "en", std::nullopt},
          Case{"", "en", std::nullopt}, Case{"99999999999999999999", "en", std::nullopt}}) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(parsedLocalizedInteger(test.text, Locale(test.locale)), test.value);
    }
    // The largest value checks that reading does not pass through a double, which cannot hold all
    // 19 digits.
    for (std::int64_t value : {std::int64_t{0}, std::int64_t{1'234'567}, std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_EQ(parsedLocalizedInteger(localizedInteger(value, Locale("tr")), Locale("tr")), value);
    }
}

TEST(LocaleCaseMapper, TitlecasedInitialIsTheFirstCharacterCapitalisedUnderTheLocale)
{
    struct Case {
        const char* locale;
        const char* name;
        const char* initial;
    };
    // The initial is a whole user-visible character, so a combining accent stays with its letter.
    // Titlecase differs from uppercase here: "ß" becomes "Ss" and not "SS", and the digraph "ǆ"
    // becomes "ǅ", with a small second half. A digit passes through unchanged.
    for (const Case& test :
         {Case{"tr", "istanbul", "İ"}, Case{"en", "istanbul", "I"}, Case{"en", "ßeta", "Ss"}, Case{"en", "", ""},
          Case{"en", "e\xCC\x81tude", "E\xCC\x81"}, Case{"en", "ǆungla", "ǅ"}, Case{"en", "7 days", "7"}, Case{"en", "Éa", "É"}}) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(LocaleCaseMapper(test.locale).titlecasedInitial(test.name), test.initial);
    }
}

} // namespace
} // namespace tavlo
