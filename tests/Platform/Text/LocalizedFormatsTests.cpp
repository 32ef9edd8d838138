// Sizes, decimals, relative dates and character names as ICU writes them for a locale.
#include "Platform/Text/ByteCountText.h"
#include "Platform/Text/CharacterNames.h"
#include "Platform/Text/CountryName.h"
#include "Platform/Text/ListText.h"
#include "Platform/Text/LocalizedDecimal.h"
#include "Platform/Text/RelativeDateText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tavlo {
namespace {

// Each test here checks one formatting function against fixed strings, mostly by running a table
// of cases through a single call. The locale is passed in explicitly every time a function takes
// one, so the machine's own locale should not decide a result. Pairs of cases that share an amount
// and differ in locale, precision or width show which input changes the text. The expected strings
// are ICU's locale data as much as this program's logic, so an ICU update that rewords a phrase
// can fail a test without any change to the functions.
TEST(ByteCountText, PicksA1000BasedUnitItsPrecisionAndSpellsOutZero)
{
    struct Case {
        std::int64_t bytes;
        const char* locale;
        const char* text;
    };
    // The number of decimals grows with the unit: 12'499 bytes give "12 kB" with none, 12'400'000
    // give "12.4 MB" with one, 1'254'000'000 give "1.25 GB" with two. Trailing zeros are dropped,
    // hence "10 MB" and "1.2 GB". The tie 3.45 MB is written as 3.4, not rounded up. The largest
    // value stays in PB and is grouped instead.
    for (const Case& test :
         {Case{0, "en_US", "Zero kB"}, Case{0, "de_DE", "Null kB"}, Case{999, "en_US", "999 bytes"}, Case{1, "en_US", "1 byte"},
          Case{1000, "en_US", "1 kB"}, Case{12'499, "en_US", "12 kB"}, Case{3'450'000, "en_US", "3.4 MB"},
          Case{1'254'000'000, "en_US", "1.25 GB"}, Case{7'000'000'000'000, "en_US", "7 TB"}, Case{10'000'000, "en_US", "10 MB"},
          Case{12'400'000, "en_US", "12.4 MB"}, Case{1'200'000'000, "en_US", "1.2 GB"},
          Case{std::numeric_limits<std::int64_t>::max(), "en_US", "9,223.37 PB"}, Case{-2'000, "en_US", "-2 kB"},
          Case{3'450'000, "tr_TR", "3,4 MB"}}) {
        SCOPED_TRACE(test.bytes);
        EXPECT_EQ(byteCountText(test.bytes, Locale(test.locale)), test.text);
    }
}

TEST(LocalizedDecimal, KeepsExactlyTheFractionDigitsAsked)
{
    EXPECT_EQ(localizedDecimal(4.5, 1, Locale("en_US")), "4.5");
    EXPECT_EQ(localizedDecimal(4.54, 1, Locale("en_US")), "4.5");
    // The digit count is a minimum as well as a maximum: 21 gains a zero here, while 4.54 above
    // loses its last digit.
    EXPECT_EQ(localizedDecimal(21, 1, Locale("en_US")), "21.0");
    EXPECT_EQ(localizedDecimal(4.54, 1, Locale("tr_TR")), "4,5");
}

TEST(RelativeAmountText, NamesOrCountsTheAmount)
{
    using enum RelativeDatePresentation;
    using enum RelativeDateWidth;
    struct Case {
        std::int32_t amount;
        Calendar::Unit unit;
        RelativeDatePresentation presentation;
        RelativeDateWidth width;
        const char* locale;
        const char* text;
    };
    // A negative amount lies in the past. The named presentation uses a word where the locale has
    // one, as in "yesterday" for -1 day, and falls back to counting where it has none, as in "3
    // hr. ago" for -3 hours. The numeric one counts even where a word exists.
    for (const Case& test : {
             Case{-1, Calendar::Unit::day, named, wide, "en_US", "yesterday"},
             Case{-1, Calendar::Unit::day, numeric, wide, "en_US", "1 day ago"},
             Case{0, Calendar::Unit::day, named, wide, "en_US", "today"},
             Case{-3, Calendar::Unit::hour, named, abbreviated, "en_US", "3 hr. ago"},
             Case{-3, Calendar::Unit::hour, numeric, wide, "en_US", "3 hours ago"},
             Case{2, Calendar::Unit::month, numeric, wide, "en_US", "in 2 months"},
             Case{0, Calendar::Unit::second, named, abbreviated, "en_US", "now"},
             Case{-1, Calendar::Unit::day, named, wide, "tr_TR", "dün"},
             Case{-3, Calendar::Unit::day, numeric, wide, "tr_TR", "3 gün önce"},
         }) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(relativeAmountText(test.amount, test.unit, test.presentation, test.width, Locale(test.locale)), test.text);
    }
}

TEST(CharacterNames, WritesEachNameInBraces)
{
    EXPECT_EQ(characterNamesWritten("\U0001F600"), "\\N{GRINNING FACE}");
    // The function walks code points, not bytes: the two UTF-8 bytes of the second letter give one
    // name.
    EXPECT_EQ(characterNamesWritten("a\u00E9"), "\\N{LATIN SMALL LETTER A}\\N{LATIN SMALL LETTER E WITH ACUTE}");
}

TEST(CountryName, NamesTheRegionInTheLocalesLanguage)
{
    EXPECT_EQ(countryName("DE", Locale("en_US")), "Germany");
    EXPECT_EQ(countryName("DE", Locale("tr_TR")), "Almanya");
    // A code without a name in the locale comes back unchanged, so a caller gets the code instead
    // of an empty text.
    EXPECT_EQ(countryName("QQ", Locale("en_US")), "QQ");
}

TEST(ListText, JoinsByTypeAndWidth)
{
    const std::vector<std::string> three{"link", "from Firefox", "2 hr. ago"};
    EXPECT_EQ(listText(three, ListKind::conjunction, ListWidth::standard, Locale("en_US")), "link, from Firefox, and 2 hr. ago");
    EXPECT_EQ(listText(three, ListKind::disjunction, ListWidth::standard, Locale("en_US")), "link, from Firefox, or 2 hr. ago");
    const std::vector<std::string> two{"a", "b"};
    EXPECT_EQ(listText(two, ListKind::conjunction, ListWidth::standard, Locale("tr_TR")), "a ve b");
    EXPECT_EQ(listText(two, ListKind::disjunction, ListWidth::standard, Locale("tr_TR")), "a veya b");
    // The joining word needs at least two items: one item is returned as it is, and an empty list
    // gives an empty text.
    EXPECT_EQ(listText(std::vector<std::string>{"only"}, ListKind::conjunction, ListWidth::narrow, Locale("en_US")), "only");
    EXPECT_EQ(listText(std::vector<std::string>{}, ListKind::conjunction, ListWidth::standard, Locale("en_US")), "");
}

} // namespace
} // namespace tavlo
