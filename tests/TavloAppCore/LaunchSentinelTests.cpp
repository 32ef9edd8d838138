// Which copy keeps the library when two start, the lock that keeps every other process away from
// it, and the marker files that tell a launch how the
// previous run ended.
#include "TavloAppCore/InstanceHandoff.h"
#include "TavloAppCore/LaunchSentinel.h"
#include "TavloAppCore/LibraryLock.h"
#include "TavloAppCore/VersionOrder.h"

#include "TestSupport/FileContents.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <variant>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using Decision = InstanceHandoff::Decision;
using testing::contentsOf;

// The lock is per open file, so a second taking in this process meets it as another process would.
TEST(LibraryLock, OneProcessHoldsALibraryAndTheOthersLearnWhichOne)
{
    // Declared first, so it is destroyed last, after the locks taken inside it.
    const testing::TemporaryDirectory folder;
    const fs::path support = folder / "Support";
    const LibraryLock::Holder first{4242, ":7", "alpha"};
    // The outer optional lets the test destroy the lock at a chosen moment, with reset() below,
    // instead of at the end of the scope. take() returns one of two things: a LibraryLock for the
    // process that may use the library, or the Holder record of the one already there.
    std::optional<std::variant<LibraryLock, LibraryLock::Holder>> held = LibraryLock::take(support, first);
    ASSERT_TRUE(std::holds_alternative<LibraryLock>(*held));
    EXPECT_TRUE(std::get<LibraryLock>(*held).isHeld());
    EXPECT_EQ(fs::status(support).permissions(), fs::perms::owner_all) << "a missing folder is made private";
    EXPECT_EQ(fs::status(support / LibraryLock::fileName).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // The first lock is still alive, so this taking is refused. What comes back is the record the
    // first holder wrote, equal in all its fields, and the refused caller's own record must not
    // have replaced it.
    const std::variant<LibraryLock, LibraryLock::Holder> refused = LibraryLock::take(support, LibraryLock::Holder{7, ":1", "beta"});
    ASSERT_TRUE(std::holds_alternative<LibraryLock::Holder>(refused));
    EXPECT_EQ(std::get<LibraryLock::Holder>(refused), first);

    held.reset();
    const LibraryLock::Holder next{99, "wayland-1", "beta"};
    const std::variant<LibraryLock, LibraryLock::Holder> taken = LibraryLock::take(support, next);
    ASSERT_TRUE(std::holds_alternative<LibraryLock>(taken)) << "the lock goes with its holder";
    // The lock file already existed here and still carried the first holder's record. Getting
    // exactly the new one back shows that the old text was replaced whole, with no remains of it
    // behind the new record.
    EXPECT_EQ(std::get<LibraryLock::Holder>(LibraryLock::take(support, first)), next) << "the record is the new holder's alone";
}

TEST(LibraryLock, AFolderThatCannotTakeTheLockFileIsNoReasonToRefuse)
{
    // No folder can be created below /proc/self, not even by root, so the lock file fails to open
    // whoever runs the test.
    const std::variant<LibraryLock, LibraryLock::Holder> taken =
        LibraryLock::take("/proc/self/no-such-folder/Support", LibraryLock::Holder::current());
    ASSERT_TRUE(std::holds_alternative<LibraryLock>(taken));
    // A LibraryLock in the variant means only that the launch may go on. isHeld() tells whether a
    // lock really backs it, so a caller that needs exclusive use has to ask both.
    EXPECT_FALSE(std::get<LibraryLock>(taken).isHeld());
}

TEST(InstanceHandoff, TheOlderBuildGivesWayAndUnknownVersionsTakeOver)
{
    struct Case {
        std::optional<std::string> mine;
        std::optional<std::string> running;
        Decision expected;
    };
    // Only a version known to be lower than the running one gives way. Equal versions, or one that
    // is unknown on either side, make the running copy quit. "2" against "10" and "1.0b2" against
    // "1.0b10" would come out the other way if compared as text, and "1.0" is older than "1.0.1"
    // because it ends first.
    const std::vector<Case> cases{
        {"1.10", "1.9", Decision::askRunningToQuit},       {"1.9", "1.10", Decision::quitThisInstance},
        {"1.10", "1.10", Decision::askRunningToQuit},      {std::nullopt, "2.0", Decision::askRunningToQuit},
        {"1.0", std::nullopt, Decision::askRunningToQuit}, {"2", "10", Decision::quitThisInstance},
        {"1.0", "1.0.1", Decision::quitThisInstance},      {"1.0b2", "1.0b10", Decision::quitThisInstance},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mine.value_or("none") + " against " + test.running.value_or("none"));
        EXPECT_EQ(InstanceHandoff::decide(test.mine, test.running), test.expected);
    }
}

TEST(VersionOrder, DigitRunsCompareByValueAndOtherCharactersByCodePoint)
{
    EXPECT_EQ(compareVersions("1.01", "1.1"), std::strong_ordering::equal);
    // Twenty nines are more than 64 bits can hold, and the other run is 10 to the power of 20, one
    // greater. Converting the runs to an integer type would overflow, so they have to be compared
    // as digits.
    EXPECT_EQ(compareVersions("1.99999999999999999999", "1.100000000000000000000"), std::strong_ordering::less);
    // 'a' is 97 and 'B' is 66, so the lower-case letter is greater; case is not folded.
    EXPECT_EQ(compareVersions("1.a", "1.B"), std::strong_ordering::greater);
    // An empty version is less than "0", not equal to a zero.
    EXPECT_EQ(compareVersions("", "0"), std::strong_ordering::less);
}

TEST(LaunchSentinel, TellsAnUncleanEndAndARestartOfTheMachine)
{
    testing::TemporaryDirectory folder;
    const LaunchSentinel sentinel = LaunchSentinel::inDirectory(folder.path());

    // First launch: the marker is there before anything is flushed, so a crash from now on is told.
    EXPECT_FALSE(sentinel.begin());
    EXPECT_TRUE(fs::exists(folder / ".running"));
    // With no boot record yet there is nothing to compare with, and that counts as no restart.
    EXPECT_FALSE(sentinel.machineRestartedSince(1'700'000'000));
    sentinel.makeDurable(1'700'000'000);
    EXPECT_EQ(contentsOf(folder / ".boot"), "1700000000");

    // It crashed: the next launch finds the marker; the machine did not restart.
    EXPECT_TRUE(sentinel.begin());
    // The record written by the previous launch equals the boot time given now, so the crash was
    // the program's own end and not the machine's.
    EXPECT_FALSE(sentinel.machineRestartedSince(1'700'000'000));
    sentinel.makeDurable(1'700'000'000);

    // A clean quit, then a launch after a restart.
    sentinel.end();
    sentinel.end(); // already gone: nothing to report
    EXPECT_FALSE(fs::exists(folder / ".running"));
    EXPECT_FALSE(sentinel.begin());
    // end() removed only the running marker. The boot record still says 1700000000, which differs
    // from 1700000500.
    EXPECT_TRUE(sentinel.machineRestartedSince(1'700'000'500));
    EXPECT_TRUE(sentinel.machineRestartedSince(1'700'000'500)) << "asking records nothing";
    // Only makeDurable() moves the record on, so a launch has to ask about a restart before
    // calling it; afterwards the answer is no.
    sentinel.makeDurable(1'700'000'500);
    EXPECT_EQ(contentsOf(folder / ".boot"), "1700000500");
    EXPECT_FALSE(sentinel.machineRestartedSince(1'700'000'500));
}

TEST(LaunchSentinel, ABootRecordThatIsNoIntegerCountsAsNoneAndIsOverwritten)
{
    testing::TemporaryDirectory folder;
    const LaunchSentinel sentinel = LaunchSentinel::inDirectory(folder.path());
    // Each text fails as an integer in its own way: no digits, a trailing space, an empty file,
    // and a number beyond 64 bits. If "12 " were read as 12, it would differ from 42 and be told
    // as a restart.
    for (const char* stored : {"not a number", "12 ", "", "99999999999999999999"}) {
        SCOPED_TRACE(stored);
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the sentinel reads it.
        std::ofstream(folder / ".boot", std::ios::trunc) << stored;
        EXPECT_FALSE(sentinel.machineRestartedSince(42));
        sentinel.makeDurable(42);
        EXPECT_EQ(contentsOf(folder / ".boot"), "42");
    }
}

TEST(LaunchSentinel, AnUnwritableFolderIsSwallowed)
{
    testing::TemporaryDirectory folder;
    // The folder is never created, so the marker and the boot record cannot be written. Each call
    // must come back without throwing, and begin() reports no earlier run.
    const LaunchSentinel sentinel = LaunchSentinel::inDirectory(folder / "missing");
    EXPECT_FALSE(sentinel.begin());
    EXPECT_FALSE(sentinel.machineRestartedSince(1));
    sentinel.makeDurable(1);
    sentinel.end();
    // The sentinel does not create its folder either; that is left to whoever owns it.
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

} // namespace
} // namespace tavlo
