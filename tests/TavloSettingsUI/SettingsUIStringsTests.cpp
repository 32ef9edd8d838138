/*
 * Checks how the texts of the settings window are looked up, counted and filled in. A fixture
 * writes small tables for four languages to a temporary folder, and lookup goes from the locale's
 * language to English and then to the key itself. A counted text takes the same path, then picks
 * its form for one or other and has its placeholders replaced. Application names and the shipped
 * catalogue are checked without the fixture.
 */
#include "Platform/Text/Locale.h"
#include "Platform/Text/ResourceBundle.h"
#include "TavloSettingsUI/SettingsUIStrings.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

using testing::TemporaryDirectory;
using testing::writeContents;

// The members are constructed before SetUp writes the tables, so the tests need a table to be read
// when a text is asked for, not when the bundle or the strings are built.
class SettingsUIStringsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The json delimiter is needed because the closing bracket and quote in "Both (en)" would
        // end a plain raw string.
        write("en", R"json({
            "settings.only.en": "English only",
            "settings.both": "Both (en)",
            "settings.count %lld": {"one": "%lld clip", "other": "%lld clips"},
            "settings.other.only %lld": {"other": "%lld things"},
            "settings.two %lld %@": {"other": "%lld clips in “%@”"},
            "settings.positional %lld %@": {"other": "In “%2$@”: %1$lld"},
            "settings.plain %lld": "%lld plain"
        })json");
        write("de", R"json({
            "settings.both": "Beide (de)",
            "settings.count %lld": {"one": "ein Clip", "few": "%lld Clips (few)", "other": "%lld Clips"},
            "settings.positional %lld %@": {"other": "%1$lld in „%2$@“"}
        })json");
        // By the Russian plural rules 21 takes "one" and 2 takes "few". The three texts differ, so
        // a count that followed those rules would show at once.
        write("ru", R"json({"settings.count %lld": {"one": "%lld клип (one)", "few": "%lld клипа", "other": "%lld клипов"}})json");
        // A number is not a text: the whole French table is set aside.
        write("fr", R"({"settings.both": "Les deux", "settings.broken": 3})");
    }

    void write(const std::string& language, std::string_view json)
    {
        std::filesystem::create_directories(folder / language);
        writeContents(folder / language / "Localizable.json", json);
    }

    // The order of these three matters: each is initialised from the one before it.
    TemporaryDirectory folder;
    ResourceBundle bundle{folder.path()};
    SettingsUIStrings strings{bundle};
};

TEST_F(SettingsUIStringsTest, LooksInTheLanguageThenEnglishThenGivesTheKey)
{
    EXPECT_EQ(strings.string("settings.both", Locale("de_AT")), "Beide (de)");
    EXPECT_EQ(strings.string("settings.only.en", Locale("de_AT")), "English only");
    EXPECT_EQ(strings.string("settings.missing", Locale("de_AT")), "settings.missing");
    EXPECT_EQ(strings.string("settings.both", Locale("")), "Both (en)");
    EXPECT_EQ(strings.string("settings.both", Locale("fr_FR")), "Both (en)") << "a non-text value empties the table";
}

TEST_F(SettingsUIStringsTest, CountsAskForOneOrOtherOnlyWhateverTheLanguagesRules)
{
    // Just the value 1 takes "one"; 0, -1 and 21 take "other". Digits are grouped as the locale
    // does it, and a form without a placeholder, such as "ein Clip", leaves the number out.
    const std::vector<std::tuple<std::string, std::int64_t, std::string>> cases{
        {"en", 1, "1 clip"},    {"en", 0, "0 clips"},      {"en", 2, "2 clips"},          {"en", -1, "-1 clips"},
        {"en", 21, "21 clips"}, {"de_AT", 1, "ein Clip"},  {"de_AT", 2, "2 Clips"},       {"ru", 21, "21 клипов"},
        {"ru", 2, "2 клипов"},  {"ru", 1, "1 клип (one)"}, {"de", 12345, "12.345 Clips"}, {"en", 12345, "12,345 clips"},
    };
    for (const auto& [locale, count, expected] : cases) {
        SCOPED_TRACE(locale + " " + std::to_string(count));
        EXPECT_EQ(strings.formatCount("settings.count %lld", count, Locale(locale)), expected);
    }
    EXPECT_EQ(strings.formatCount("settings.other.only %lld", 1, Locale("en")), "1 things") << "no one: other";
    EXPECT_EQ(strings.formatCount("settings.plain %lld", 3, Locale("en")), "3 plain") << "no plural entry: the text";
    EXPECT_EQ(strings.formatCount("settings.absent %lld", 3, Locale("en")), "settings.absent 3");
    // A category asked for by name is returned even though counting passes over it. "many" has no
    // text here and falls back to "other", while a key without plural forms gives nullopt.
    EXPECT_EQ(strings.pluralVariant("settings.count %lld", "few", "ru"), "%lld клипа");
    EXPECT_EQ(strings.pluralVariant("settings.count %lld", "many", "ru"), "%lld клипов");
    EXPECT_EQ(strings.pluralVariant("settings.only.en", "other", "de"), std::nullopt);
}

TEST_F(SettingsUIStringsTest, FurtherArgumentsFollowTheCountAndPositionsKeepTheirOrder)
{
    EXPECT_EQ(strings.formatCount("settings.two %lld %@", 4, Locale("en"), {"Work"}), "4 clips in “Work”");
    // The count is argument 1 and "Work" argument 2, so a translation can swap them by position.
    EXPECT_EQ(strings.formatCount("settings.positional %lld %@", 1234, Locale("en"), {"Work"}), "In “Work”: 1,234");
    EXPECT_EQ(strings.formatCount("settings.positional %lld %@", 1234, Locale("de"), {"Arbeit"}), "1.234 in „Arbeit“");
    // Only %@ is filled and %% reduced to one %; %d stays, as does a %@ that has no argument left.
    EXPECT_EQ(fillObjectPlaceholders("100%% of %@, %d left", {"it"}), "100% of it, %d left");
    EXPECT_EQ(fillObjectPlaceholders("%@ and %@", {"one"}), "one and %@");
}

TEST(SettingsUIStringsAppName, KnownNamesThenTheLastSpecificComponent)
{
    // Outside the known names, the last component that is neither empty nor generic, like desktop
    // or Helper, is used. Hyphens and underscores become spaces and each word gets a capital, its
    // other letters kept: iTerm gives ITerm. Where no name results, as for a lone component or
    // "--", the whole identifier comes back.
    const std::vector<std::pair<std::string_view, std::string_view>> cases{
        {"com.1password.1password", "1Password"},
        {"org.keepassxc.keepassxc", "KeePassXC"},
        {"com.example.my-app", "My App"},
        {"com.example.foo.desktop", "Foo"},
        {"com.example.Helper", "Example"},
        {"org.mac", "org.mac"},
        {"tool", "tool"},
        {"com.example.iTerm", "ITerm"},
        {"com.example.--", "com.example.--"},
        {"org.gnome.text_editor", "Text Editor"},
        {"com..example..", "Example"},
        {"org.example.élan", "Élan"},
    };
    for (const auto& [identifier, name] : cases)
        EXPECT_EQ(SettingsUIStrings::appName(identifier), name) << identifier;
}

TEST(SettingsUIStringsCatalogue, ShipsEveryKeyInEnglishAndTheSampleInTurkish)
{
    const SettingsUIStrings& shipped = SettingsUIStrings::shared();
    EXPECT_EQ(shipped.string("settings.pane.pinboardsSnippets", Locale("tr_TR")), "Panolar ve Metin Parçaları");
    EXPECT_EQ(shipped.string("settings.pane.pinboardsSnippets", Locale("de_DE")), "Pinboards & Snippets");
    EXPECT_EQ(shipped.formatCount("settings.history.deleteCount %lld", 1, Locale("en_US")), "This deletes 1 clip.");
    EXPECT_EQ(shipped.formatCount("settings.history.deleteCount %lld", 2500, Locale("en_US")), "This deletes 2,500 clips.");
    EXPECT_EQ(shipped.string("settingsui.selftest.sample", Locale("tr")), "Ayarlar kataloğu Türkçe.");
}

} // namespace
} // namespace tavlo::settingsui
