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

class LocalizedStringResourceTest : public ::testing::Test {
protected:
    // Writes the table "Localizable" of a localisation.
    void writeTable(const std::string& localization, const std::string& json)
    {
        std::filesystem::create_directories(folder_ / "Test.bundle" / localization);
        std::ofstream(folder_ / "Test.bundle" / localization / "Localizable.json") << json;
    }

    std::string resolve(const std::string& key, LocalizationValue defaultValue, const char* locale = "tr_TR")
    {
        return LocalizedStringResource(key, std::move(defaultValue), Locale(locale), bundle_, "A comment.").resolve();
    }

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
    EXPECT_EQ(resolve("everywhere", "default", "de_DE"), "en");
}

TEST_F(LocalizedStringResourceTest, DefaultsFormatTheirArgumentsAndKeepLiteralPercents)
{
    const LocalizationValue value({"100% of ", LocalizationValue::count(-3), " by ", LocalizationValue::text("%lld")});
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
        {"%@ / %lld", "3 of x"},         // kinds in the wrong places
        {"%lld", "3 of x"},               // an argument left out
        {"%1$lld %1$lld %2$@", "3 of x"}, // an argument used twice
        {"%3$@ %1$lld", "3 of x"},        // no third argument
        {"%0$lld %2$@", "3 of x"},        // positions count from 1
        {"%1$lld %@", "3 of x"},          // positional and sequential mixed
        {"%d of %@", "3 of x"},           // a specifier of another kind
        {"%lld of %@ %", "3 of x"},       // a lone % at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        writeTable("tr_TR", std::string(R"({"k": ")") + c.translation + R"("})");
        ResourceBundle fresh(folder_ / "Test.bundle");
        const LocalizationValue value({LocalizationValue::count(3), " of ", LocalizationValue::text("x")});
        EXPECT_EQ(LocalizedStringResource("k", value, Locale("tr_TR"), fresh, "").resolve(), c.expected);
    }
}

TEST_F(LocalizedStringResourceTest, UnusableTablesAreSkippedAndNamed)
{
    const testing::CapturedLog log;
    writeTable("en", R"({"k": "English"})");
    for (const char* broken : {R"({"k": "Türkçe")", R"(["k", "Türkçe"])", R"({"k": "Türkçe", "n": 1})"}) {
        SCOPED_TRACE(broken);
        writeTable("tr", broken);
        ResourceBundle fresh(folder_ / "Test.bundle");
        EXPECT_EQ(LocalizedStringResource("k", "default", Locale("tr"), fresh, "").resolve(), "English");
    }
    const std::vector<std::string> messages = log.messages("ui");
    ASSERT_EQ(messages.size(), 3U);
    EXPECT_NE(messages[0].find("tr/Localizable.json"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("not valid JSON"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("not a JSON object"), std::string::npos) << messages[1];
    EXPECT_NE(messages[2].find("\"n\" is not a text"), std::string::npos) << messages[2];
}

} // namespace
} // namespace tavlo
