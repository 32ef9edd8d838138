// The login item as the desktop reads it: the entry passes the desktop's own checker, and its Exec
// line starts exactly the program it names under the short PATH of a login session, whether the
// line is run by sh -c (after the key file's escapes and field codes are undone, as a session
// manager does first) or by GLib's own launcher. Then how it is written: private, in one step,
// never through a link planted at its name.
#include "Platform/Desktop/AutostartEntry.h"

#include "TestSupport/DesktopExecCommand.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

constexpr const char* loginPath = "/usr/local/bin:/usr/bin:/bin";

std::string contents(const fs::path& file)
{
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), {});
}

TEST(AutostartEntry, StartsExactlyTheProgramItNamesAsTheDesktopReadsIt)
{
    struct Case {
        std::string folder;
        // GLib looks for the program under its Exec text before it reads "%%" as "%", so a '%' in
        // the path keeps GNOME's launcher from starting it; the line is still the one the format
        // asks for, which other session managers start.
        bool glibStartsIt = true;
    };
    const std::vector<Case> cases{
        {"plain"},
        {"with blanks"},
        {R"(quote " dollar $HOME backslash \ backtick ` and 'single')"},
        {"semicolon; ampersand & pipe | hash # star * tilde ~"},
        {"percent 100% and %u", false},
    };
    for (const auto& [name, glibStartsIt] : cases) {
        SCOPED_TRACE(name);
        testing::TemporaryDirectory folder;
        const fs::path program = folder / name / "tavlo-app";
        fs::create_directories(program.parent_path());
        std::ofstream(program) << "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$#\" > \"$STARTED\"\n";
        fs::permissions(program, fs::perms::owner_all);
        const AutostartEntry entry(folder / "config" / "autostart" / "com.pemtar.Tavlo.desktop");
        entry.enable(program);

        const testing::ProcessResult validation = testing::runProcess({"desktop-file-validate", entry.file().string()});
        EXPECT_EQ(validation.exitCode, 0) << validation.output << validation.errorOutput;
        EXPECT_EQ(validation.output, "");

        const fs::path byShell = folder / "by shell";
        const testing::ProcessResult shell = testing::runProcess({"/bin/sh", "-c", testing::desktopExecCommand(contents(entry.file()))},
                                                                 {.environment = {{"PATH", loginPath}, {"STARTED", byShell.string()}}});
        EXPECT_EQ(shell.exitCode, 0) << shell.errorOutput;
        EXPECT_EQ(contents(byShell), program.string() + "|0");

        if (!glibStartsIt)
            continue;
        const fs::path byLauncher = folder / "by launcher";
        const testing::ProcessResult launcher = testing::runProcess(
            {"gio", "launch", entry.file().string()}, {.environment = {{"PATH", loginPath}, {"STARTED", byLauncher.string()}}});
        EXPECT_EQ(launcher.exitCode, 0) << launcher.errorOutput;
        EXPECT_TRUE(testing::waitInFolder(folder.path(), [&] { return contents(byLauncher) == program.string() + "|0"; }))
            << contents(byLauncher);
    }
}

TEST(AutostartEntry, IsWrittenPrivatelyInOneStepInPlaceOfALinkAtItsName)
{
    testing::TemporaryDirectory folder;
    const fs::path autostart = folder / "config" / "autostart";
    const AutostartEntry entry(autostart / "com.pemtar.Tavlo.desktop");
    entry.enable("/usr/bin/tavlo-app");
    EXPECT_EQ(fs::status(autostart).permissions(), fs::perms::owner_all) << "a folder made for it is private";
    EXPECT_EQ(contents(entry.file()), AutostartEntry::text("/usr/bin/tavlo-app"));

    // A link planted at the entry's name is replaced, and what it pointed at is left alone.
    const fs::path victim = folder / "victim";
    std::ofstream(victim) << "someone's file";
    fs::remove(entry.file());
    fs::create_symlink(victim, entry.file());
    entry.enable("/usr/bin/tavlo-app");
    EXPECT_EQ(contents(victim), "someone's file");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry.file())));
    EXPECT_EQ(fs::status(entry.file()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // The same entry again is left untouched; another program replaces it whole, leaving no
    // temporary file beside it.
    struct stat before { };
    ASSERT_EQ(::stat(entry.file().c_str(), &before), 0);
    entry.enable("/usr/bin/tavlo-app");
    struct stat again { };
    ASSERT_EQ(::stat(entry.file().c_str(), &again), 0);
    EXPECT_EQ(again.st_ino, before.st_ino);
    entry.enable("/opt/tavlo/bin/tavlo-app");
    EXPECT_EQ(contents(entry.file()), AutostartEntry::text("/opt/tavlo/bin/tavlo-app"));
    EXPECT_EQ(std::distance(fs::directory_iterator(autostart), fs::directory_iterator()), 1);

    entry.disable();
    EXPECT_FALSE(fs::exists(fs::symlink_status(entry.file())));
    entry.disable();
}

TEST(AutostartEntry, RefusesAProgramPathNoEntryCanCarryAndKeepsTheOldEntry)
{
    testing::TemporaryDirectory folder;
    const AutostartEntry entry(folder / "autostart" / "com.pemtar.Tavlo.desktop");
    entry.enable("/usr/bin/tavlo-app");
    for (const fs::path& program : {fs::path("tavlo-app"), fs::path("/tmp/two\nlines/tavlo-app"), fs::path("/tmp/tab\there/tavlo-app")}) {
        SCOPED_TRACE(program.string());
        EXPECT_THROW(entry.enable(program), std::invalid_argument);
        EXPECT_EQ(contents(entry.file()), AutostartEntry::text("/usr/bin/tavlo-app"));
    }
}

} // namespace
} // namespace tavlo
