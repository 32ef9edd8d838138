// Telling one process apart from later ones with its number, reading the machine's boot time, and
// this program's own file and arguments, all from /proc.
#include "Platform/Process/BootTime.h"
#include "Platform/Process/OwnProgram.h"
#include "Platform/Process/ProcessIdentity.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

// POSIX leaves this declaration to the program; the spawned child gets this process's environment
// through it.
extern char** environ;

namespace tavlo {
namespace {

TEST(ProcessIdentity, AProcessRunsUntilItEndsEvenBeforeItIsReaped)
{
    // A command name with spaces and parentheses, as /proc/<pid>/stat shows it in the middle.
    testing::TemporaryDirectory folder;
    // Splitting the line at spaces, or ending the name at its first closing parenthesis, would
    // take the wrong field for the start time.
    const std::filesystem::path program = folder / "a) b (c";
    std::filesystem::create_symlink("/bin/sleep", program);
    char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("60"), nullptr};
    pid_t child = -1;
    // The call returns the error number itself instead of setting errno, so zero is success.
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ), 0);

    const auto identity = ProcessIdentity::of(child);
    ASSERT_TRUE(identity);
    EXPECT_GT(identity->startTicks, 0u);
    EXPECT_TRUE(identity->isRunning());
    EXPECT_EQ(ProcessIdentity::of(child), identity);

    // The pidfd turns readable when the child ends but does not reap it, which holds open the
    // moment between the two. In that moment /proc still lists the child with the same start time,
    // so comparing start times alone would call it running.
    const int watch = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    ASSERT_GE(watch, 0);
    kill(child, SIGKILL);
    pollfd ended{watch, POLLIN, 0};
    ASSERT_EQ(poll(&ended, 1, 60'000), 1);
    close(watch);
    EXPECT_FALSE(identity->isRunning()) << "ended, though not reaped yet";
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(identity->isRunning());
    // Once reaped, the number belongs to no process, so there is no identity to give.
    EXPECT_EQ(ProcessIdentity::of(child), std::nullopt);

    EXPECT_TRUE(ProcessIdentity::current().isRunning());
    // The same number with another start time stands for a later process that was given the number
    // again.
    EXPECT_NE(ProcessIdentity::current(), (ProcessIdentity{::getpid(), ProcessIdentity::current().startTicks + 1}));
    EXPECT_EQ(ProcessIdentity::of(0), std::nullopt);
}

TEST(BootTime, IsAMomentInThePast)
{
    const auto boot = machineBootTime();
    ASSERT_TRUE(boot);
    EXPECT_GT(*boot, 0);
    EXPECT_LE(*boot, static_cast<std::int64_t>(std::time(nullptr)));
    // Two readings must agree; a time worked out as the clock less the uptime could differ by a
    // second.
    EXPECT_EQ(machineBootTime(), boot);
}

TEST(OwnProgram, NamesItsFileAndArguments)
{
    EXPECT_TRUE(std::filesystem::is_regular_file(OwnProgram::executable()));
    EXPECT_EQ(OwnProgram::executableToStart(), OwnProgram::executable());
    const auto arguments = OwnProgram::arguments();
    ASSERT_FALSE(arguments.empty());
    // File names are compared, not paths, since the first argument may be relative to where the
    // program was started.
    EXPECT_EQ(std::filesystem::path(arguments.front()).filename(), std::filesystem::path(OwnProgram::executable()).filename());
}

} // namespace
} // namespace tavlo
