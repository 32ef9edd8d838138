// The stores behind the settings: in memory, and the preferences file of the user defaults.
#include "CapturedLog.h"
#include "PreferencesTesting.h"
#include "TavloSettings/InMemoryPreferenceStore.h"
#include "TavloSettings/UserDefaults.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tavlo {
namespace {

using Array = PropertyListValue::Array;
using Dictionary = PropertyListValue::Dictionary;
namespace fs = std::filesystem;

// Values are put in through one store object and read back through the same one or through a
// second one on the same folder, which has just the file to go by. The small helpers here read,
// write and inspect that file without UserDefaults, to prepare damaged contents or check the exact
// form on disk. The fixture gives its tests a folder that does not exist at first, plus a captured
// log for entries that cannot be read and writes that fail.
std::string readText(const fs::path& file)
{
    std::ifstream stream(file);
    std::stringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before a test opens the file again; the folder must already exist.
void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

mode_t modeOf(const fs::path& path)
{
    struct stat status { };
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits, leaving the permissions. The structure starts zeroed, so
    // a failed stat gives 0, not a random mode.
    return status.st_mode & 07777;
}

// One value of every kind the store keeps apart.
const std::vector<std::pair<std::string, PropertyListValue>>& everyKind()
{
    // The values sit close together on purpose: true, 1 and 12.0 must not turn into one another,
    // and infinity has no JSON number of its own. The date has odd milliseconds that rounding to
    // seconds would lose, and the innermost array is empty.
    static const std::vector<std::pair<std::string, PropertyListValue>> values{
        {"boolean", true},
        {"integer", 1},
        {"wholeReal", 12.0},
        {"real", -0.25},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"text", "a/b \"quoted\" ünïcode"},
        {"data", PropertyListValue::Data{0x00, 0xff, 0x10}},
        {"date", Timestamp(1'714'564'800'123)},
        {"array", Array{"x", 2, false}},
        {"dictionary", Dictionary{{"keyCode", 9}, {"nested", Dictionary{{"deep", Array{}}}}}},
    };
    return values;
}

TEST(InMemoryPreferenceStore, StoresCopiesAndRemovesOnNothing)
{
    InMemoryPreferenceStore store;
    for (const auto& [key, value] : everyKind())
        store.set(value, key);
    for (const auto& [key, value] : everyKind()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.object(key), value);
    }
    // Setting nothing and removing are two ways to the same end, and removing a key that was never
    // stored does no harm. Ten values less two leaves eight keys.
    store.set(std::nullopt, "boolean");
    store.removeObject("integer");
    store.removeObject("never stored");
    EXPECT_EQ(store.object("boolean"), std::nullopt);
    EXPECT_EQ(store.storedKeys().size(), everyKind().size() - 2);
}

class UserDefaultsTest : public ::testing::Test {
protected:
    // Two levels below the temporary root, so a first write has to create the parent folder as
    // well.
    fs::path folder() const { return root_ / "config" / "com.pemtar.Tavlo"; }
    fs::path file() const { return folder() / UserDefaults::fileName; }

    testing::TemporaryDirectory root_;
    testing::CapturedLog log_;
};

TEST_F(UserDefaultsTest, KeepsEveryKindOfValueApartAcrossInstances)
{
    {
        // The inner scope ends this instance before the file is reopened, so nothing can come from
        // its memory.
        UserDefaults defaults(folder());
        for (const auto& [key, value] : everyKind())
            defaults.set(value, key);
    }
    UserDefaults reopened(folder());
    for (const auto& [key, value] : everyKind()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(reopened.object(key), value);
    }
}

TEST_F(UserDefaultsTest, WritesAReadableTypedFilePrivately)
{
    UserDefaults defaults(folder());
    defaults.set(true, "launchAtLogin");
    defaults.set(12.0, "palettePaneWidth");
    defaults.set(250, "minimumPollInterval");

    // Parsed documents are compared, so spacing and key order in the file do not matter. The type
    // tag beside each value is what lets 12.0 come back as a real.
    const auto document = nlohmann::json::parse(readText(file()));
    EXPECT_EQ(document, nlohmann::json::parse(R"({
        "launchAtLogin": {"bool": true},
        "minimumPollInterval": {"integer": 250},
        "palettePaneWidth": {"real": 12.0}
    })"));
    // Both may be used by the owner alone, the folder with the search permission it needs.
    EXPECT_EQ(modeOf(file()), 0600u);
    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(UserDefaultsTest, ReadingCreatesNothing)
{
    UserDefaults defaults(folder());
    EXPECT_EQ(defaults.object("launchAtLogin"), std::nullopt);
    defaults.removeObject("launchAtLogin");
    // Looks at the parent folder, so even a partly created path would be noticed.
    EXPECT_FALSE(fs::exists(root_ / "config"));
}

TEST_F(UserDefaultsTest, SeesAndKeepsWhatAnotherProcessWrote)
{
    UserDefaults application(folder());
    application.set("pointer", "panelDisplay");
    // Both instances stay alive on one folder, standing in for two processes.
    UserDefaults tool(folder());
    tool.set(250, "minimumPollInterval");

    // The application's instance was opened before this value was written and still sees it.
    EXPECT_EQ(application.object("minimumPollInterval"), PropertyListValue(250));
    // This write must merge with the file: saving just what this instance had set would lose
    // minimumPollInterval.
    application.set(false, "soundsEnabled");
    EXPECT_EQ(UserDefaults(folder()).dictionaryRepresentation(),
              (Dictionary{{"panelDisplay", "pointer"}, {"minimumPollInterval", 250}, {"soundsEnabled", false}}));
}

TEST_F(UserDefaultsTest, AnUnreadableEntryReadsAsAbsentButStaysInTheFile)
{
    fs::create_directories(folder());
    // One good entry, one whose value does not fit its tag, and one with no tag at all.
    writeText(file(), R"({"textSize": {"string": "large"}, "broken": {"integer": "twelve"}, "bare": 5})");
    UserDefaults defaults(folder());
    EXPECT_EQ(defaults.object("textSize"), PropertyListValue("large"));
    EXPECT_EQ(defaults.object("broken"), std::nullopt);
    EXPECT_EQ(defaults.object("bare"), std::nullopt);
    // One message for each of the two unreadable entries.
    EXPECT_EQ(log_.messages().size(), 2u);

    defaults.set("small", "textSize");
    const auto document = nlohmann::json::parse(readText(file()));
    // Changing textSize rewrites the file, and entries the store could not read have to pass
    // through unchanged.
    EXPECT_EQ(document["broken"], nlohmann::json::parse(R"({"integer": "twelve"})"));
    EXPECT_EQ(document["bare"], 5);
    EXPECT_EQ(document["textSize"], nlohmann::json::parse(R"({"string": "small"})"));
}

TEST_F(UserDefaultsTest, ADamagedFileIsKeptAsideBeforeItIsReplaced)
{
    fs::create_directories(folder());
    // JSON that is cut off, valid JSON that is not an object, and 70 unclosed brackets. Each pass
    // first overwrites the good file left by the pass before.
    const std::vector<std::string> damaged{"{\"textSize\": ", "[1, 2]", std::string(70, '[')};
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        writeText(file(), text);
        UserDefaults defaults(folder());
        EXPECT_EQ(defaults.object("textSize"), std::nullopt);
        EXPECT_EQ(readText(file()), text) << "reading never repairs";

        defaults.set("small", "textSize");
        // The += appends to the file name without a separator, so the copy lies beside the
        // original. It holds the text of the current pass, so an older copy is replaced.
        EXPECT_EQ(readText(fs::path(file()) += ".damaged"), text);
        EXPECT_EQ(UserDefaults(folder()).object("textSize"), PropertyListValue("small"));
    }
}

TEST_F(UserDefaultsTest, DeeplyNestedValuesAreRefused)
{
    fs::create_directories(folder());
    // Each round wraps the value in one more array: after the first it is {"array": [{"integer":
    // 1}]}, and after the last it lies 100 arrays deep.
    std::string nested = R"({"integer": 1})";
    for (int level = 0; level < 100; ++level)
        nested = R"({"array": [)" + nested + "]}";
    writeText(file(), R"({"deep": )" + nested + R"(, "shallow": {"bool": false}})");
    UserDefaults defaults(folder());
    EXPECT_EQ(defaults.object("deep"), std::nullopt);
    // The refusal concerns one entry; its neighbour in the same file still reads.
    EXPECT_EQ(defaults.object("shallow"), PropertyListValue(false));
}

TEST_F(UserDefaultsTest, AFailedWriteIsLoggedNotThrown)
{
    // No process may create folders inside /proc, whatever its privileges.
    UserDefaults defaults("/proc/self/tavlo-preferences");
    defaults.set(2, "peekTileCount");
    // The value that could not be written is not kept in memory either, so a reader does not see a
    // setting that would be gone after a restart.
    EXPECT_EQ(defaults.object("peekTileCount"), std::nullopt);
    // Has to stop the test when the log is empty, because back() needs an element.
    ASSERT_FALSE(log_.messages().empty());
    EXPECT_NE(log_.messages().back().find("peekTileCount"), std::string::npos);
}

TEST(UserDefaultsFolder, FollowsXDGConfigHomeAndFallsBackToHome)
{
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    // The copy is taken before setenv, which may invalidate the pointer. Afterwards the pointer
    // serves as a mere sign that the variable was set.
    const std::string saved = savedConfig ? savedConfig : "";
    ::setenv("XDG_CONFIG_HOME", "/config/home", 1);
    EXPECT_EQ(UserDefaults::domainFolder("com.pemtar.Tavlo"), fs::path("/config/home/com.pemtar.Tavlo"));
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    const fs::path home = std::getenv("HOME");
    // A relative path is passed over, and the folder is then found under .config in the home
    // folder.
    EXPECT_EQ(UserDefaults::domainFolder("com.pemtar.Tavlo"), home / ".config" / "com.pemtar.Tavlo");
    if (savedConfig)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace tavlo
