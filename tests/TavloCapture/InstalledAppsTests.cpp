// Naming the application behind a bundle identifier from .desktop files made at test time: the
// name sources in order, Hidden, sub-folder ids, folder order, and the cache.
#include "TavloCapture/InstalledApps.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

class InstalledAppsTest : public ::testing::Test {
protected:
    InstalledAppsTest()
    {
        write(home / "org.example.Editor.desktop",
              "[Desktop Entry]\nName=Editor\nName[tr]=Düzenleyici\nName[sr@latin]=Uređivač\nName[sr]=Уређивач\n"
              "Name[pt_BR]=Editor de texto\n");
        write(home / "org.example.Plain.desktop", "[Desktop Entry]\nName=Plain\n");
        write(home / "org.example.Nameless.desktop", "[Desktop Entry]\nExec=nameless\n");
        write(home / "org.example.Gone.desktop", "[Desktop Entry]\nName=Gone\nHidden=true\n");
        write(system / "org.example.Gone.desktop", "[Desktop Entry]\nName=Gone system-wide\n");
        write(home / "kde4" / "kate.desktop", "[Desktop Entry]\nName=Kate\n");
        write(home / "org.example.Both.desktop", "[Desktop Entry]\nName=Home\n");
        write(system / "org.example.Both.desktop", "[Desktop Entry]\nName=System\n");
        write(system / "org.example.System.desktop", "# comment\n[Other Group]\nName=Wrong\n[Desktop Entry]\nName = System\n");
        write(root / "outside.desktop", "[Desktop Entry]\nName=Outside\n");
    }

    static void write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    static std::string nameOf(const std::optional<AppIdentity>& identity) { return identity ? identity->displayName : "(none)"; }

    testing::TemporaryDirectory root;
    std::filesystem::path home = root / "home" / "applications";
    std::filesystem::path system = root / "system" / "applications";
};

TEST_F(InstalledAppsTest, NamesAnApplicationByItsFirstNameSource)
{
    struct Case {
        std::string id;
        std::string locale;
        std::string name;
    };
    const std::vector<Case> cases{
        {"org.example.Editor", "tr_TR", "Düzenleyici"},
        {"org.example.Editor", "sr_RS@latin", "Uređivač"},
        {"org.example.Editor", "sr_RS", "Уређивач"},
        {"org.example.Editor", "pt_BR", "Editor de texto"},
        {"org.example.Editor", "pt_PT", "Editor"},
        {"org.example.Editor", "", "Editor"},
        {"org.example.Plain", "tr_TR", "Plain"},
        {"org.example.Nameless", "tr_TR", "org.example.Nameless"},
        {"org.example.Gone", "", "(none)"},
        {"kde4-kate", "", "Kate"},
        {"org.example.Both", "", "Home"},
        {"org.example.System", "", "System"},
        {"org.example.editor", "", "(none)"},
        {"org.example.Missing", "", "(none)"},
        {"..-..-outside", "", "(none)"},
        {"../../outside", "", "(none)"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.id + " in " + testCase.locale);
        InstalledApps apps({home, system}, testCase.locale);
        const std::optional<AppIdentity> identity = apps.identity(testCase.id);
        EXPECT_EQ(nameOf(identity), testCase.name);
        if (identity) {
            EXPECT_EQ(identity->bundleID, testCase.id);
        }
    }
}

TEST_F(InstalledAppsTest, CachesMissesUntilTheCacheIsFull)
{
    InstalledApps apps({home, system}, "");
    EXPECT_EQ(nameOf(apps.identity("org.example.Later")), "(none)");
    write(home / "org.example.Later.desktop", "[Desktop Entry]\nName=Later\n");
    EXPECT_EQ(nameOf(apps.identity("org.example.Later")), "(none)") << "the miss is cached";

    for (int number = 0; number < 127; ++number)
        apps.identity("org.example.Other" + std::to_string(number));
    EXPECT_EQ(nameOf(apps.identity("org.example.Later")), "(none)") << "128 entries still fit";
    apps.identity("org.example.Other127");
    EXPECT_EQ(nameOf(apps.identity("org.example.Later")), "Later") << "the 129th identifier emptied the cache";
}

} // namespace
} // namespace tavlo
