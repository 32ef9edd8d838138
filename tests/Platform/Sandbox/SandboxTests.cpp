// The sandbox in a child process of the test: what it can still do (its descriptors, memory,
// threads, the files it listed before it entered, each opened afresh) and what it cannot (open
// anything else, write a listed file, make a socket, run a program, fork, map more than its address
// space, use more processor time than it was allowed, raise a limit, touch another process's
// limits). Each child writes what it saw to a pipe.
#include "Platform/Files/FileDescriptor.h"
#include "Platform/Sandbox/Landlock.h"
#include "Platform/Sandbox/PreopenedFiles.h"
#include "Platform/Sandbox/Sandbox.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace tavlo {
namespace {

using Report = std::map<std::string, std::string>;

// What a child wrote as "name=value" lines, and how it ended.
struct Outcome {
    // A name said twice keeps its last value, and at() throws for a name never said. Lines a child
    // should not live to write are therefore checked with count().
    Report report;
    // As waitpid gives it: to be read with WIFEXITED, WIFSIGNALED and WTERMSIG, not as an exit
    // code.
    int status = 0;
};

// Goes straight to the descriptor, so what was said before the kernel kills the child still
// reaches the parent. A name must not hold an equals sign, nor a value a line break.
void say(int pipe, const std::string& name, const std::string& value)
{
    writeAll(pipe, name + "=" + value + "\n");
}

// Takes the result of a call made in the argument itself, so that no other call comes between to
// change errno.
std::string errorOf(long result)
{
    return result >= 0 ? "ok" : std::strerror(errno);
}

// Entering the sandbox cannot be undone, so each body runs in a fork of the test and the test
// program stays free. The body reports through the pipe, as a failed expectation in the child
// would be lost to the parent.
Outcome inChild(const std::function<void(int)>& body)
{
    int ends[2];
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // The _exit that follows ends the child without the destructors and exit handlers it
        // inherited from the test program, which belong to the parent.
        body(ends[1]);
        ::_exit(0);
    }
    ::close(ends[1]);
    const FileDescriptor reading(ends[0]);
    // Read before waiting: a child that says more than the pipe holds would block, and a parent
    // already waiting would never empty it. The end of the stream comes only once the parent's own
    // writing end is closed as well.
    const std::optional<std::vector<std::uint8_t>> bytes = readAll(reading.get(), 1 << 20);
    Outcome outcome;
    ::waitpid(child, &outcome.status, 0);
    std::string text(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
    // With "a=1\nb=2\n" the first line ends at 3 and the next starts at 4; that one ends at 7, and
    // 8 is the size, so the loop stops. A last line cut off before its line break is still taken.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // Split at the first equals sign, so a value may hold others; a line without one is
        // dropped.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            outcome.report[line.substr(0, equals)] = line.substr(equals + 1);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return outcome;
}

// Reads at most 63 bytes, enough for the short files here. A refusal comes back as text with its
// reason, so one call tells the parent either what was read or why not.
std::string contents(const char* path)
{
    const int file = ::open(path, O_RDONLY);
    if (file < 0)
        return std::string("refused: ") + std::strerror(errno);
    char buffer[64] = {};
    const ssize_t got = ::read(file, buffer, sizeof buffer - 1);
    ::close(file);
    return got < 0 ? "unread" : std::string(buffer, static_cast<std::size_t>(got));
}

class SandboxTest : public ::testing::Test {
protected:
    // The files are made in the parent before any fork, where nothing is restricted yet.
    SandboxTest()
    {
        std::ofstream(folder / "listed.txt") << "listed content";
        std::ofstream(folder / "unlisted.txt") << "unlisted content";
    }

    testing::TemporaryDirectory folder;
};

TEST_F(SandboxTest, OnlyListedFilesOpenAndOnlyForReadingEachAtItsStart)
{
    const std::string listed = (folder / "listed.txt").string();
    const std::string unlisted = (folder / "unlisted.txt").string();
    const Outcome outcome = inChild([&](int pipe) {
        // Has to come before entering, while the file can still be opened.
        PreopenedFiles::add(listed);
        // The address space allowed, 1 GiB.
        Sandbox::enter(Sandbox::Settings{std::uint64_t{1} << 30});
        say(pipe, "listed", contents(listed.c_str()));
        const int first = ::open(listed.c_str(), O_RDONLY);
        char byte = 0;
        // Moves the first opener on by one byte. If both openers shared one position, the second
        // would read "isted content".
        const ssize_t read = ::read(first, &byte, 1);
        // A second opener starts at the beginning, whatever the first has read.
        say(pipe, "second", read == 1 ? contents(listed.c_str()) : "unread");
        say(pipe, "unlisted", contents(unlisted.c_str()));
        say(pipe, "write", errorOf(::open(listed.c_str(), O_WRONLY)));
        say(pipe, "create", errorOf(::open((listed + ".new").c_str(), O_WRONLY | O_CREAT, 0600)));
        say(pipe, "status", contents("/proc/self/status").empty() ? "" : "read");
    });
    ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.status;
    EXPECT_EQ(outcome.report.at("listed"), "listed content");
    EXPECT_EQ(outcome.report.at("second"), "listed content");
    EXPECT_EQ(outcome.report.at("unlisted"), std::string("refused: ") + std::strerror(EACCES));
    EXPECT_EQ(outcome.report.at("write"), std::strerror(EACCES));
    EXPECT_EQ(outcome.report.at("create"), std::strerror(EACCES));
    // Looked at by the parent, outside the sandbox, so the answer does not rest on what the child
    // could see.
    EXPECT_FALSE(std::filesystem::exists(listed + ".new"));
}

TEST_F(SandboxTest, NoSocketNoProgramNoTerminalButThreadsAndMemory)
{
    const Outcome outcome = inChild([&](int pipe) {
        Sandbox::enter(Sandbox::Settings{std::uint64_t{1} << 30});
        say(pipe, "socket", errorOf(::socket(AF_INET, SOCK_STREAM, 0)));
        say(pipe, "unix socket", errorOf(::socket(AF_UNIX, SOCK_STREAM, 0)));
        char* const arguments[] = {const_cast<char*>("/bin/true"), nullptr};
        // execv returns only when it fails. Had it worked, the child would have become the other
        // program and the later lines would be missing from the report.
        say(pipe, "exec", errorOf(::execv("/bin/true", arguments)));
        int waiting = 0;
        // A pipe normally answers this request, so the ENOTTY expected below comes from the
        // sandbox and not from the kind of descriptor.
        say(pipe, "ioctl", errorOf(::ioctl(pipe, FIONREAD, &waiting)));
        std::string fromThread;
        // Starting a thread and forking are close relatives in the kernel, so this shows that the
        // ban on one leaves the other working. The join comes before the string is read.
        std::thread([&] { fromThread = "ran"; }).join();
        say(pipe, "thread", fromThread);
        void* memory = ::mmap(nullptr, 64 << 20, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        say(pipe, "memory", memory == MAP_FAILED ? std::strerror(errno) : "mapped");
    });
    ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.status;
    EXPECT_EQ(outcome.report.at("socket"), std::strerror(EPERM));
    EXPECT_EQ(outcome.report.at("unix socket"), std::strerror(EPERM));
    EXPECT_EQ(outcome.report.at("exec"), std::strerror(EPERM));
    EXPECT_EQ(outcome.report.at("ioctl"), std::strerror(ENOTTY));
    EXPECT_EQ(outcome.report.at("thread"), "ran");
    EXPECT_EQ(outcome.report.at("memory"), "mapped");
}

TEST_F(SandboxTest, AForkEndsTheProcess)
{
    const Outcome outcome = inChild([&](int pipe) {
        Sandbox::enter(Sandbox::Settings{std::uint64_t{1} << 30});
        say(pipe, "entered", "yes");
        // The call itself should end the child. If it were merely refused, it would return -1 and
        // "forked" would be said; if it worked, the grandchild leaves at once without writing.
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            ::_exit(0);
        say(pipe, "forked", "yes");
    });
    // Shows that the child got through entering, so the signal below belongs to the fork.
    EXPECT_EQ(outcome.report.count("entered"), 1U);
    EXPECT_EQ(outcome.report.count("forked"), 0U);
    ASSERT_TRUE(WIFSIGNALED(outcome.status));
    EXPECT_EQ(WTERMSIG(outcome.status), SIGSYS);
}

TEST_F(SandboxTest, TheAddressSpaceEndsWhereTheSettingsSay)
{
    const Outcome outcome = inChild([&](int pipe) {
        // The limit counts what the test program has mapped already. 64 MiB more still fits under
        // 256, while 512 MiB could not fit even in an empty address space.
        Sandbox::enter(Sandbox::Settings{std::uint64_t{256} << 20});
        void* small = ::mmap(nullptr, 64 << 20, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        say(pipe, "small", small == MAP_FAILED ? std::strerror(errno) : "mapped");
        void* large = ::mmap(nullptr, std::size_t{512} << 20, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        say(pipe, "large", large == MAP_FAILED ? std::strerror(errno) : "mapped");
    });
    ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.status;
    EXPECT_EQ(outcome.report.at("small"), "mapped");
    EXPECT_EQ(outcome.report.at("large"), std::strerror(ENOMEM));
}

// One second of processor time, then the kernel ends the process: the one test here that waits
// for the clock, as the limit is the kernel's.
TEST_F(SandboxTest, WorkPastItsProcessorTimeIsEnded)
{
    const Outcome outcome = inChild([&](int pipe) {
        Sandbox::enter(Sandbox::Settings{std::uint64_t{1} << 30});
        Sandbox::limitProcessorTime(std::chrono::seconds(1));
        say(pipe, "limited", "yes");
        // The volatile counter makes each turn real work, so the compiler cannot remove the
        // endless loop.
        for (volatile std::uint64_t turns = 0;;)
            turns = turns + 1;
    });
    EXPECT_EQ(outcome.report.count("limited"), 1U);
    ASSERT_TRUE(WIFSIGNALED(outcome.status));
    // The signal of the soft limit; running into the hard one would show SIGKILL instead.
    EXPECT_EQ(WTERMSIG(outcome.status), SIGXCPU);
}

// Its limits can come down and never go up again, a hard one included, by whichever call; another
// process's limits it cannot even read: asking ends it.
TEST_F(SandboxTest, ItsLimitsOnlyComeDownAndAnotherProcesssAreOutOfReach)
{
    const Outcome outcome = inChild([&](int pipe) {
        Sandbox::enter(Sandbox::Settings{std::uint64_t{1} << 30});
        rlimit files{};
        ::getrlimit(RLIMIT_NOFILE, &files);
        // The values below depend on this: with both limits equal, one more on the soft limit is
        // already above the hard one.
        say(pipe, "hard is soft", files.rlim_cur == files.rlim_max ? "yes" : "no");
        // With both limits at 1024, this asks for 1025 under 1024, which is invalid for anyone,
        // hence EINVAL. The next asks for 1025 and 1025, a real raise, hence EPERM. Then 1023 and
        // 1023 is accepted, and going back to 1024 and 1024 is a raise again.
        const rlimit softUp{files.rlim_cur + 1, files.rlim_max};
        const rlimit bothUp{files.rlim_cur + 1, files.rlim_max + 1};
        const rlimit down{files.rlim_cur - 1, files.rlim_max - 1};
        rlimit back{};
        say(pipe, "setrlimit soft up", errorOf(::setrlimit(RLIMIT_NOFILE, &softUp)));
        say(pipe, "prlimit both up", errorOf(::prlimit(0, RLIMIT_NOFILE, &bothUp, nullptr)));
        // The process's own number means the same as zero, so it has to be let through to the same
        // answer and not end the child as a foreign number does.
        say(pipe, "own id, both up", errorOf(::prlimit(::getpid(), RLIMIT_NOFILE, &bothUp, nullptr)));
        say(pipe, "down", errorOf(::setrlimit(RLIMIT_NOFILE, &down)));
        say(pipe, "back up", errorOf(::prlimit(0, RLIMIT_NOFILE, &files, nullptr)));
        ::prlimit(0, RLIMIT_NOFILE, nullptr, &back);
        // Confirms that the refused attempt to go back changed neither limit.
        say(pipe, "read back", back.rlim_cur == down.rlim_cur && back.rlim_max == down.rlim_max ? "lowered" : "not lowered");
        // Said before the call that should end the child, so that the report shows how far it got;
        // the line after the call must be missing.
        say(pipe, "asking the parent", "now");
        ::prlimit(::getppid(), RLIMIT_NOFILE, nullptr, &back);
        say(pipe, "the parent's", "read");
    });
    EXPECT_EQ(outcome.report.at("hard is soft"), "yes");
    EXPECT_EQ(outcome.report.at("setrlimit soft up"), std::strerror(EINVAL));
    for (const char* raise : {"prlimit both up", "own id, both up", "back up"})
        EXPECT_EQ(outcome.report.at(raise), std::strerror(EPERM)) << raise;
    EXPECT_EQ(outcome.report.at("down"), "ok");
    EXPECT_EQ(outcome.report.at("read back"), "lowered");
    EXPECT_EQ(outcome.report.count("asking the parent"), 1U);
    EXPECT_EQ(outcome.report.count("the parent's"), 0U);
    ASSERT_TRUE(WIFSIGNALED(outcome.status));
    EXPECT_EQ(WTERMSIG(outcome.status), SIGSYS);
}

TEST_F(SandboxTest, LandlockAloneTakesTheFileSystemAway)
{
    const std::string unlisted = (folder / "unlisted.txt").string();
    const Outcome outcome = inChild([&](int pipe) {
        ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
        // Without the privilege to administer the system, the kernel lets a process restrict
        // itself this way only after it has given up gaining new privileges, so the prctl has to
        // come first. The sandbox is not entered here, so a refusal to open the file is Landlock's
        // own.
        say(pipe, "landlock", Landlock::forbidFileSystem() ? "yes" : "no");
        say(pipe, "open", contents(unlisted.c_str()));
    });
    ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.status;
    // Checked before the result of the open, which without Landlock would be the file's content
    // and not a refusal.
    if (outcome.report.at("landlock") == "no")
        GTEST_SKIP() << "this kernel has no Landlock";
    EXPECT_EQ(outcome.report.at("open"), std::string("refused: ") + std::strerror(EACCES));
}

} // namespace
} // namespace tavlo
