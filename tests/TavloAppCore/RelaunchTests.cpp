// Relaunching: a process that asks for it is followed, once it is gone, by its own program with
// its own arguments, less the links it was started with. The process is this test program itself, started again as a helper.
#include "TavloAppCore/Relaunch.h"

#include "Platform/Process/OwnProgram.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

constexpr const char* logVariable = "TAVLO_TEST_RELAUNCH_LOG";

std::vector<std::string> linesOf(const fs::path& file)
{
    std::ifstream input(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(input, line);)
        lines.push_back(line);
    return lines;
}

// The helper: writes its process id and arguments as one line; the first run asks for a relaunch.
TEST(RelaunchHelper, RecordsItselfAndRelaunchesOnce)
{
    const char* log = std::getenv(logVariable);
    if (log == nullptr)
        GTEST_SKIP() << "runs only as the helper of the relaunch test";
    const bool first = linesOf(log).empty();
    std::ostringstream line;
    line << ::getpid();
    for (const std::string& argument : OwnProgram::arguments())
        line << ' ' << argument;
    std::ofstream(log, std::ios::app) << line.str() << '\n';
    if (first)
        Relaunch::start();
}

// Waits for the log to hold `count` lines, woken by each write that closes it.
bool waitForLines(const fs::path& log, std::size_t count, std::chrono::seconds limit)
{
    const int watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, log.parent_path().c_str(), IN_CLOSE_WRITE);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool enough = linesOf(log).size() >= count;
    while (!enough && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{watch, POLLIN, 0};
        if (poll(&entry, 1, 1000) > 0) {
            char events[4096];
            [[maybe_unused]] const ssize_t ignored = read(watch, events, sizeof events);
        }
        enough = linesOf(log).size() >= count;
    }
    close(watch);
    return enough;
}

// A run started by a link (a pause of 30 minutes) is started again with its options, the folder
// named after --data-dir too, whatever it is called, but without the link: it ran once already.
TEST(Relaunch, TheProgramStartsAgainWithItsOptionsButNotItsLinksOnceTheOldProcessIsGone)
{
    testing::TemporaryDirectory folder;
    const fs::path log = folder / "runs.log";
    std::ofstream(log).close();
    const std::string self = OwnProgram::executable();
    const testing::ProcessResult helper =
        testing::runProcess({self, "--gtest_filter=RelaunchHelper.*", "tavlo://pause?minutes=30", "--data-dir", "tavlo:named like a link",
                             "an argument with spaces; and $HOME"},
                            {.environment = {{logVariable, log.string()}}});
    ASSERT_EQ(helper.exitCode, 0) << helper.output << helper.errorOutput;
    ASSERT_TRUE(waitForLines(log, 2, std::chrono::seconds(60)));

    const auto lines = linesOf(log);
    ASSERT_EQ(lines.size(), 2u);
    const std::size_t firstSpace = lines[0].find(' ');
    const std::size_t secondSpace = lines[1].find(' ');
    EXPECT_NE(lines[0].substr(0, firstSpace), lines[1].substr(0, secondSpace)) << "a new process";
    const std::string options = " --data-dir tavlo:named like a link an argument with spaces; and $HOME";
    EXPECT_EQ(lines[0].substr(firstSpace), " " + self + " --gtest_filter=RelaunchHelper.* tavlo://pause?minutes=30" + options);
    EXPECT_EQ(lines[1].substr(secondSpace), " " + self + " --gtest_filter=RelaunchHelper.*" + options);
}

TEST(Relaunch, TheScriptIsFixedAndEverythingElseIsAnArgument)
{
    const auto command = Relaunch::command(42, {"/opt/tavlo app", "--data-dir", "$(rm -rf ~)"});
    ASSERT_EQ(command.size(), 8u);
    EXPECT_EQ(command[0], "/bin/sh");
    EXPECT_EQ(command[1], "-c");
    EXPECT_EQ(command[2], Relaunch::command(7, {}).at(2));
    EXPECT_EQ(command[4], "42");
    EXPECT_EQ(command[5], "/opt/tavlo app");
    EXPECT_EQ(command[7], "$(rm -rf ~)");
}

} // namespace
} // namespace tavlo
