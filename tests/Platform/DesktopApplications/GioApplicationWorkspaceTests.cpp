// The desktop's applications for a text file, from two desktop entries that open text/plain (with
// the folder's MIME cache) and a mimeapps.list that makes the second the default; launching one runs its Exec line with the
// file, as the desktop would.
#include "Platform/Desktop/GioApplicationWorkspace.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string contents(const fs::path& file)
{
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(GioApplicationWorkspace, OffersTheDefaultFromMimeappsAndLaunchesTheChosenEntryWithTheFile)
{
    testing::TemporaryDirectory desktop;
    const fs::path applications = desktop / "data" / "applications";
    const fs::path recorder = desktop / "record-arguments";
    const fs::path recorded = desktop / "out" / "arguments.txt";
    fs::create_directories(recorded.parent_path());
    write(recorder,
          "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + recorded.string() + ".part && mv " + recorded.string() + ".part " + recorded.string()
              + "\n");
    fs::permissions(recorder, fs::perms::owner_all);
    for (const char* name : {"first", "second"})
        write(applications / (std::string("tavlo-test-") + name + ".desktop"),
              std::string("[Desktop Entry]\nType=Application\nName=Test ") + name + "\nExec=" + recorder.string()
                  + " %F\nMimeType=text/plain;\n");
    // GIO learns which entries open a type from the folder's MIME cache, as a package install
    // leaves it.
    ASSERT_EQ(testing::runProcess({"update-desktop-database", applications.string()}).exitCode, 0);
    write(desktop / "config" / "mimeapps.list", "[Default Applications]\ntext/plain=tavlo-test-second.desktop\n");
    // The shared MIME database stays the system's; no system application is offered.
    setenv("XDG_DATA_HOME", (desktop / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (desktop / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", "/usr/share/tavlo-no-applications:/usr/share/mime/..", 1);
    setenv("XDG_CONFIG_DIRS", (desktop / "no-system-config").c_str(), 1);
    setenv("XDG_CURRENT_DESKTOP", "", 1);
    const fs::path notes = desktop / "notes.txt";
    write(notes, "plain words\n");

    GioApplicationWorkspace workspace;
    const std::optional<DesktopApplication> fallback = workspace.defaultApplication(notes);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(*fallback, (DesktopApplication{"Test second", applications / "tavlo-test-second.desktop"}));
    std::vector<DesktopApplication> listed = workspace.applications(notes);
    std::erase_if(listed, [&](const DesktopApplication& each) { return each.desktopFile.parent_path() != applications; });
    EXPECT_EQ(listed,
              (std::vector<DesktopApplication>{{"Test first", applications / "tavlo-test-first.desktop"},
                                               {"Test second", applications / "tavlo-test-second.desktop"}}));
    EXPECT_TRUE(workspace.applications(desktop / "missing.txt").empty());

    workspace.open({notes}, applications / "tavlo-test-first.desktop");
    ASSERT_TRUE(testing::waitInFolder(recorded.parent_path(), [&] { return fs::exists(recorded); }));
    EXPECT_EQ(contents(recorded), notes.string() + "\n");
}

} // namespace
} // namespace tavlo
