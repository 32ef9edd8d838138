// Child processes: started without a shell, inheriting nothing, and never outliving their limit.
#include "Platform/Process/ChildProcess.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>

namespace tavlo {
namespace {

using testing::TemporaryDirectory;

// A file that cannot be opened reads as an empty string, just as an empty file does, so a missing
// file shows up as a failed comparison, or as an exception from std::stoi where a number is
// expected.
std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// The folder is where the child works: tests whose program writes files under relative names pass
// their temporary folder and look for the files there.
ChildProcess::Options within(std::chrono::milliseconds limit, std::filesystem::path folder = {})
{
    return ChildProcess::Options{limit, std::move(folder)};
}

TEST(ChildProcess, ReportsHowTheProgramEnded)
{
    EXPECT_TRUE(ChildProcess::run({"true"}, within(std::chrono::seconds(30))).succeeded());
    const ChildProcess::Outcome failed = ChildProcess::run({"sh", "-c", "exit 7"}, within(std::chrono::seconds(30)));
    EXPECT_EQ(failed.ending, ChildProcess::Outcome::Ending::exited);
    EXPECT_EQ(failed.exitCode, 7);
    // The shell puts its own number in place of $$, so it dies of SIGTERM itself. That is an
    // ending of its own, not an exit code such as 128 + 15 = 143.
    EXPECT_EQ(ChildProcess::run({"sh", "-c", "kill -TERM $$"}, within(std::chrono::seconds(30))).ending,
              ChildProcess::Outcome::Ending::signalled);
    // A program that is not found and an empty argument list are told by an exception, not by an
    // Outcome with a bad ending.
    EXPECT_THROW(ChildProcess::run({"tavlo-no-such-program"}, within(std::chrono::seconds(30))), ChildProcessError);
    EXPECT_THROW(ChildProcess::run({}, within(std::chrono::seconds(30))), ChildProcessError);
}

TEST(ChildProcess, ArgumentsReachTheProgramUnchangedAndNoShellReadsThem)
{
    const TemporaryDirectory folder;
    // Each piece would leave a trace if a shell read it: the semicolon would make pwned, the $()
    // pwned2 and the backticks pwned3, while quotes and runs of words would come out changed.
    const std::string hostile = "a b 'c' \"d\"; touch pwned $(touch pwned2) `touch pwned3`";
    const ChildProcess::Outcome outcome =
        ChildProcess::run({"python3", "-c", "import sys; open('arguments', 'w').write('\\n'.join(sys.argv[1:]))", hostile, "%u"},
                          within(std::chrono::seconds(30), folder.path()));
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_EQ(contentsOf(folder / "arguments"), hostile + "\n%u");
    for (const char* name : {"pwned", "pwned2", "pwned3"})
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
}

TEST(ChildProcess, InheritsNoDescriptorButTheStandardStreams)
{
    const TemporaryDirectory folder;
    const int kept = ::open((folder / "ours").c_str(), O_CREAT | O_WRONLY, 0600); // deliberately not close-on-exec
    ASSERT_GE(kept, 0);
    // The descriptor has to stay open until the run is over; had it been inherited, its number
    // would be one more line in the list.
    ChildProcess::run({"sh", "-c", "ls /proc/self/fd > descriptors"}, within(std::chrono::seconds(30), folder.path()));
    ::close(kept);
    // 0, 1, 2, and the one ls opens to list the folder.
    EXPECT_EQ(contentsOf(folder / "descriptors"), "0\n1\n2\n3\n");
}

TEST(ChildProcess, AProgramPastItsLimitIsKilledWithWhatItStarted)
{
    const TemporaryDirectory folder;
    // The shell notes the background sleep's number, then turns into a sleep itself. Killing the
    // direct child alone would leave the helper running. The limit also has to leave the shell
    // time to write the file.
    const ChildProcess::Outcome outcome = ChildProcess::run({"sh", "-c", "sleep 300 & echo $! > helper; exec sleep 300"},
                                                            within(std::chrono::milliseconds(500), folder.path()));
    EXPECT_EQ(outcome.ending, ChildProcess::Outcome::Ending::timedOut);
    const pid_t helper = std::stoi(contentsOf(folder / "helper"));
    // The background sleep was killed with the group. A killed process may still be on its way out
    // when the run returns, so wait for its end (its pidfd turns readable) rather than read its state.
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, helper, 0));
    // No such process means the helper has ended and been reaped already, which is as good a
    // result as seeing it end.
    if (handle < 0) {
        EXPECT_EQ(errno, ESRCH) << "the helper should be gone or ending";
        return;
    }
    pollfd ending{handle, POLLIN, 0};
    // Thirty seconds is far less than the 300 the helper would sleep, so an end seen here comes
    // from the kill.
    EXPECT_EQ(::poll(&ending, 1, 30'000), 1) << "the helper of a program past its limit was left running";
    ::close(handle);
}

} // namespace
} // namespace tavlo
