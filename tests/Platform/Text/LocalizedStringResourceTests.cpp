// Localised strings: where a key's text is looked up, how translations may place their arguments,
// and what happens to translations and tables that cannot be used.
#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/ResourceBundle.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tavlo {
namespace {

using Argument = LocalizationValue::Argument;

// The fixture writes JSON tables into a temporary bundle, and the tests resolve keys against them.
// A lookup goes from key and locale to a table, from there to a plural variant if the entry has
// any, and finally to the arguments put into the chosen text. When a step finds nothing usable,
// the result comes from a later table or from the default value, which is why many cases expect
// the default's wording. Tables are written before the first lookup through a bundle, and tests
// that rewrite a table in a loop open a new bundle each time.
class LocalizedStringResourceTest : public ::testing::Test {
protected:
    // Writes the table "Localizable" of a localisation.
    void writeTable(const std::string& localization, const std::string& json)
    {
        // The stream below does not create missing folders and would fail silently, leaving the
        // test without its table.
        std::filesystem::create_directories(folder_ / "Test.bundle" / localization);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read straight after. Opening it again replaces the earlier content,
        // which the looping tests use.
        std::ofstream(folder_ / "Test.bundle" / localization / "Localizable.json") << json;
    }

    std::string resolve(const std::string& key, LocalizationValue defaultValue, const char* locale = "tr_TR")
    {
        return LocalizedStringResource(key, std::move(defaultValue), Locale(locale), bundle_, "A comment.").resolve();
    }

    // Must stay declared before the bundle: members are initialised in order of declaration, and
    // the bundle's path is built from this folder.
    testing::TemporaryDirectory folder_;
    ResourceBundle bundle_{folder_ / "Test.bundle"};
};

TEST_F(LocalizedStringResourceTest, LooksInTheLocaleThenItsLanguageThenEnglish)
{
    writeTable("tr_TR", R"({"everywhere": "tr_TR"})");
    writeTable("tr", R"({"everywhere": "tr", "language": "tr"})");
    writeTable("en", R"({"everywhere": "en", "language": "en", "english": "en"})");
    EXPECT_EQ(resolve("everywhere", "default"), "tr_TR");
    EXPECT_EQ(resolve("language", "default"), "tr");
    EXPECT_EQ(resolve("english", "default"), "en");
    EXPECT_EQ(resolve("nowhere", "default"), "default");
    EXPECT_EQ(resolve("everywhere", "default", "tr"), "tr");
    // German has no table here, so the search ends at English although Turkish tables exist.
    EXPECT_EQ(resolve("everywhere", "default", "de_DE"), "en");
}

TEST_F(LocalizedStringResourceTest, DefaultsFormatTheirArgumentsAndKeepLiteralPercents)
{
    // Literal pieces and arguments alternate. The last argument is a text that looks like a
    // specifier, to show that argument text is inserted and not formatted again.
    const LocalizationValue value({"100% of ", LocalizationValue::count(-3), " by ", LocalizationValue::text("%lld")});
    // The format doubles the literal percent sign and puts %lld for a count and %@ for a text.
    // Translations have to match these kinds.
    EXPECT_EQ(value.format(), "100%% of %lld by %@");
    EXPECT_EQ(resolve("missing", value), "100% of -3 by %lld");
}

TEST_F(LocalizedStringResourceTest, TranslationsUseEachArgumentOnceWithItsKind)
{
    struct Case {
        const char* translation;
        const char* expected;
    };
    const testing::CapturedLog quiet;
    // The default is "%lld of %@" with 3 and "x", which reads "3 of x".
    const Case cases[] = {
        {"%lld / %@", "3 / x"},
        {"%2$@: %1$lld", "x: 3"},
        {"%%%lld%% %@", "%3% x"},
        {"%@ / %lld", "3 of x"}, // kinds in the wrong places
        {"%lld", "3 of x"}, // an argument left out
        {"%1$lld %1$lld %2$@", "3 of x"}, // an argument used twice
        {"%3$@ %1$lld", "3 of x"}, // no third argument
        {"%0$lld %2$@", "3 of x"}, // positions count from 1
        {"%1$lld %@", "3 of x"}, // positional and sequential mixed
        {"%d of %@", "3 of x"}, // a specifier of another kind
        {"%lld of %@ %", "3 of x"}, // a lone % at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        writeTable("tr_TR", std::string(R"({"k": ")") + c.translation + R"("})");
        // A new bundle for every case, so that a table read for an earlier translation cannot
        // answer for this one.
        ResourceBundle fresh(folder_ / "Test.bundle");
        // If the translation is refused, this value's own wording appears. Its " of " is what
        // tells a refusal, "3 of x", from an accepted "3 / x".
        const LocalizationValue value({LocalizationValue::count(3), " of ", LocalizationValue::text("x")});
        EXPECT_EQ(LocalizedStringResource("k", value, Locale("tr_TR"), fresh, "").resolve(), c.expected);
    }
}

TEST_F(LocalizedStringResourceTest, UnusableTablesAreSkippedAndNamed)
{
    struct Case {
        const char* table;
        const char* reason;
    };
    // One bad entry spoils the whole table: in the third case "k" is a proper text, yet the number
    // under "n" makes the lookup move on to English. The first table lacks its closing brace. The
    // last three show that the message names the path of nested variants down to the faulty one.
    const Case cases[] = {
        {R"({"k": "Türkçe")", "not valid JSON"},
        {R"(["k", "Türkçe"])", "not a JSON object"},
        {R"({"k": "Türkçe", "n": 1})", "\"n\" is not a text"},
        {R"({"k": {"one": "%lld dosya"}})", "have no \"other\""},
        {R"({"k": {"single": "%lld dosya", "other": "%lld dosya"}})", "name \"single\", which is none of"},
        {R"({"k": {"one": 1, "other": "%lld dosya"}})", "variant \"one\" of \"k\" is neither a text"},
        {R"({"k": {"one": {"one": "%lld satır"}, "other": "%lld satır"}})", "under \"one\" have no \"other\""},
        {R"({"k": {"other": {"one": 2, "other": "x"}}})", "\"other\", \"one\" of \"k\" is not a text"},
    };
    writeTable("en", R"({"k": "English"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const testing::CapturedLog log;
        writeTable("tr", c.table);
        ResourceBundle fresh(folder_ / "Test.bundle");
        EXPECT_EQ(LocalizedStringResource("k", "default", Locale("tr"), fresh, "").resolve(), "English");
        const std::vector<std::string> messages = log.messages("ui");
        // One message per unusable table. This is an assertion that stops the test, because the
        // lines below index the first message.
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_NE(messages[0].find("tr/Localizable.json"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(c.reason), std::string::npos) << messages[0];
    }
}

TEST_F(LocalizedStringResourceTest, PluralVariantsFollowTheRulesOfTheTableThatHoldsThem)
{
    // Russian picks the variant by the last digits: 101 ends in 1 and takes "one", 22 ends in 2
    // and takes "few", but 11 is an exception and takes "many". A rule that compared the count
    // with 1 would fail on 101.
    writeTable("ru", R"({"files": {"one": "%lld файл", "few": "%lld файла", "many": "%lld файлов", "other": "%lld файла"},
                         "fixed": {"one": "один", "other": "другое"}})");
    writeTable("en", R"({"english": {"one": "%lld file", "other": "%lld files"}})");
    // The " files" here belongs to the default wording alone. A translation takes over the count
    // and supplies its own words.
    const auto files = [](std::int64_t count) { return LocalizationValue({LocalizationValue::count(count), " files"}); };
    EXPECT_EQ(resolve("files", files(11), "ru_RU"), "11 файлов");
    EXPECT_EQ(resolve("files", files(22), "ru_RU"), "22 файла");
    EXPECT_EQ(resolve("files", files(101), "ru_RU"), "101 файл");
    // Russian would call 21 "one", but the text found is English and follows English rules.
    EXPECT_EQ(resolve("english", files(21), "ru_RU"), "21 files");
    EXPECT_EQ(resolve("english", files(1), "ru_RU"), "1 file");
    // A text without a count takes "other".
    EXPECT_EQ(resolve("fixed", "fixed", "ru"), "другое");
}

TEST_F(LocalizedStringResourceTest, CountsAreWrittenWithTheDigitsAndGroupingOfTheLocale)
{
    writeTable("tr", R"({"clips": "%lld klip"})");
    const auto clips = [](std::int64_t count) { return LocalizationValue({LocalizationValue::count(count), " clips"}); };
    // No table matches an American locale here, since the search does not reach Turkish. The
    // default is used and is still grouped the American way.
    EXPECT_EQ(resolve("clips", clips(10'000), "en_US"), "10,000 clips");
    EXPECT_EQ(resolve("clips", clips(1'234'567), "tr_TR"), "1.234.567 klip");
    EXPECT_EQ(resolve("missing", clips(10'000), "de_DE"), "10.000 clips") << "the default too";
    EXPECT_EQ(resolve("missing", clips(999), "en_US"), "999 clips");
}

TEST_F(LocalizedStringResourceTest, NestedVariantsFollowTheSecondCount)
{
    // The outer variants are chosen by the first count and the inner ones by the second. For 2
    // rows and 1 column that is "other", then "one", giving "2 rows × 1 column".
    writeTable("en", R"({"size": {"one": {"one": "%lld row × %lld column", "other": "%lld row × %lld columns"},
                                  "other": {"one": "%lld rows × %lld column", "other": "%lld rows × %lld columns"}}})");
    const auto size = [](std::int64_t rows, std::int64_t columns) {
        return LocalizationValue({LocalizationValue::count(rows), " rows × ", LocalizationValue::count(columns), " columns"});
    };
    EXPECT_EQ(resolve("size", size(1, 1), "en_US"), "1 row × 1 column");
    EXPECT_EQ(resolve("size", size(1, 3), "en_US"), "1 row × 3 columns");
    EXPECT_EQ(resolve("size", size(2, 1), "en_US"), "2 rows × 1 column");
    // English treats zero as "other", on both levels.
    EXPECT_EQ(resolve("size", size(0, 0), "en_US"), "0 rows × 0 columns");
}

TEST_F(LocalizedStringResourceTest, OnlyThePluralCountMayBeLeftOut)
{
    const testing::CapturedLog quiet;
    // The "one" variant of "minutes" spells the count as a word and leaves out its number. It must
    // then write %2$@, because a plain %@ would not say that the text is the second argument.
    writeTable("tr", R"({"minutes": {"one": "bir dakika, %2$@", "other": "%lld dakika, %@"},
                         "plain": "dakika, %@",
                         "lostText": {"one": "bir dakika", "other": "%lld dakika"},
                         "locked": "%lld klip kilitli"})");
    const auto minutes = [](std::int64_t count) {
        return LocalizationValue({LocalizationValue::count(count), " minutes, ", LocalizationValue::text("x")});
    };
    EXPECT_EQ(resolve("minutes", minutes(1)), "bir dakika, x");
    EXPECT_EQ(resolve("minutes", minutes(3)), "3 dakika, x");
    // The refused translation falls back to the default, which has no plural variants.
    EXPECT_EQ(resolve("plain", minutes(3)), "3 minutes, x"); // a single text must show the count
    // The same fallback for a lost text: "1 minutes" shows that the default's words are used as
    // they stand, even for a count of one.
    EXPECT_EQ(resolve("lostText", minutes(1)), "1 minutes, x"); // a variant must show every other argument
    // A count the English text does not show still reaches a translation that shows it.
    LocalizationValue locked("This clip is locked.");
    // The count becomes an argument that the default's own text has no place for. The Turkish text
    // can therefore use %lld, while the default below reads the same as without it.
    locked.addUnshownCount(1);
    EXPECT_EQ(resolve("locked", locked), "1 klip kilitli");
    EXPECT_EQ(resolve("missing", locked), "This clip is locked.");
}

} // namespace
} // namespace tavlo
