// The application's desktop entry: valid by the desktop's own checker, and what the desktop names
// as the handler of "tavlo" links once it is installed.
#include "TestSupport/RunProcess.h"
#include "TestSupport/SourceTree.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tavlo {
namespace {

const std::filesystem::path entry = testing::sourceTree() / "src/TavloAutomation/com.pemtar.Tavlo.desktop";

TEST(DesktopEntry, IsValidAndHandlesTavloLinks)
{
    const testing::ProcessResult validation = testing::runProcess({"desktop-file-validate", entry.string()});
    EXPECT_EQ(validation.exitCode, 0) << validation.output << validation.errorOutput;

    testing::TemporaryDirectory dataHome;
    const std::filesystem::path applications = dataHome.path() / "applications";
    std::filesystem::create_directories(applications);
    std::filesystem::copy_file(entry, applications / entry.filename());
    testing::standardOutputOf({"update-desktop-database", applications.string()});
    // The desktop offers only entries whose program it finds; a stand-in takes the installed one's
    // place.
    const std::filesystem::path programs = dataHome.path() / "bin";
    std::filesystem::create_directories(programs);
    std::ofstream(programs / "tavlo-app") << "#!/bin/sh\n";
    std::filesystem::permissions(programs / "tavlo-app", std::filesystem::perms::owner_all);

    const testing::ProcessOptions isolated{
        .input = "",
        .environment = {{"XDG_DATA_HOME", dataHome.path().string()},
                        {"XDG_DATA_DIRS", (dataHome.path() / "none").string()},
                        {"XDG_CONFIG_HOME", (dataHome.path() / "config").string()},
                        {"PATH", programs.string() + ":" + std::getenv("PATH")}},
    };
    const testing::ProcessResult handler = testing::runProcess({"gio", "mime", "x-scheme-handler/tavlo"}, isolated);
    EXPECT_EQ(handler.exitCode, 0) << handler.errorOutput;
    EXPECT_NE(handler.output.find("Default application for “x-scheme-handler/tavlo”: com.pemtar.Tavlo.desktop"), std::string::npos)
        << handler.output;
}

} // namespace
} // namespace tavlo
