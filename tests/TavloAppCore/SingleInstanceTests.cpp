// One copy per library, settled on a private session bus: the newcomer hands over to the same
// installation, gives way to a newer build, or asks an older one to quit and takes its place.
#include "TavloAppCore/InstanceService.h"
#include "TavloAppCore/SingleInstance.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Process/OwnProgram.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/DBusSession.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <sstream>

namespace tavlo {
namespace {

using Outcome = SingleInstance::Outcome;

const Duration callTimeout = Duration::seconds(5);
// Doubles as a switch: the helper test below serves only when this is set, and is skipped in an
// ordinary run.
constexpr const char* ownerVariable = "TAVLO_TEST_INSTANCE_OWNER";

// The order of the two must come from comparing numbers part by part: 10 is above 9, while
// compared as text "1.10" would sort before "1.9" and the roles would swap.
const InstanceIdentity oldBuild{"1.9", "/opt/old/tavlo-app"};
const InstanceIdentity newBuild{"1.10", "/opt/new/tavlo-app"};

// A running copy in another process, so that it can really end: it owns the name given in the
// variable (version, program file and name on three lines) until asked to quit.
TEST(InstanceOwnerHelper, ServesUntilAskedToQuit)
{
    const char* description = std::getenv(ownerVariable);
    if (description == nullptr)
        GTEST_SKIP() << "runs only as the running copy of the single-instance tests";
    std::istringstream lines(description);
    InstanceIdentity identity;
    // The identity's version is optional, so the line is read into a plain string first and
    // assigned afterwards.
    std::string version, name;
    std::getline(lines, version);
    std::getline(lines, identity.executable);
    std::getline(lines, name);
    identity.version = version;

    const auto connection = DBusConnection::open(DBusConnection::sessionBusAddress());
    // The test's own thread blocks on the future below, so the service is given a separate thread
    // to run on.
    ThreadPool main(1);
    std::promise<void> quit;
    InstanceService service(*connection, identity, main, {.reopen = [] {}, .quit = [&quit] { quit.set_value(); }});
    // Requested only after the service exists: the parent test waits for this name and then starts
    // its newcomer, which must find someone to answer.
    ASSERT_EQ(connection->requestName(name, false, callTimeout), DBusNameRequest::primaryOwner);
    // Ends at the quit request, or after a minute at the latest, so that a failed parent test does
    // not leave this process behind.
    quit.get_future().wait_for(std::chrono::seconds(60));
}

// Waits, without polling, for a process to end.
bool endsWithin(pid_t process, std::chrono::seconds limit)
{
    // A process that has already gone can't be opened; ESRCH then counts as ended, while every
    // other error counts as not ended.
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
    if (descriptor < 0)
        return errno == ESRCH;
    pollfd entry{descriptor, POLLIN, 0};
    // The descriptor becomes readable when the process ends. The limit is turned into
    // milliseconds, 60 s into 60000; a timeout (0) and an error (-1) both give false.
    const bool ended = poll(&entry, 1, static_cast<int>(limit.count() * 1000)) > 0;
    close(descriptor);
    return ended;
}

// Puts both sides on a private bus: startOwner plays the running copy, newcomer builds the context
// for the claim under test. The owner's handlers run on the fixture's main executor, so a test
// must let that run before it reads the counts.
class SingleInstanceTest : public testing::AppCoreTest {
protected:
    std::shared_ptr<DBusConnection> connect() { return DBusConnection::open(session.address()); }

    // A running copy in this process, counting what it is asked.
    struct Owner {
        // Declared before the service, which is built on a reference to it: members are destroyed
        // in reverse order, so the service goes first.
        std::shared_ptr<DBusConnection> connection;
        std::unique_ptr<InstanceService> service;
        int reopened = 0;
        int quitRequests = 0;
    };

    std::unique_ptr<Owner> startOwner(const InstanceIdentity& identity, const std::string& name)
    {
        auto owner = std::make_unique<Owner>();
        owner->connection = connect();
        // The handlers keep this plain pointer. It stays valid when the unique_ptr is returned, as
        // the Owner itself does not move, but the handlers must not run once the caller has
        // dropped the Owner.
        Owner* counts = owner.get();
        owner->service = std::make_unique<InstanceService>(
            *owner->connection, identity, main,
            InstanceService::Handlers{.reopen = [counts] { ++counts->reopened; }, .quit = [counts] { ++counts->quitRequests; }});
        EXPECT_EQ(owner->connection->requestName(name, false, callTimeout), DBusNameRequest::primaryOwner);
        return owner;
    }

    SingleInstance::Context newcomer(const InstanceIdentity& identity, const std::string& name, bool isolated = false,
                                     bool forwardsLinks = false)
    {
        // Kept in the fixture because the bus frees a name when its connection closes; tests can
        // then still ask who owns the name after the claim. A second call replaces the first
        // connection.
        newcomerConnection = connect();
        // The alert only counts and returns at once, as if it had been dismissed immediately.
        return SingleInstance::Context{newcomerConnection, name, isolated, forwardsLinks, identity, &clock, [this]() -> Task<void> {
                                           ++alerts;
                                           co_return;
                                       }};
    }

    // Lets what the bus delivered to the in-process owner run.
    void deliver(const std::function<bool()>& condition) { ASSERT_TRUE(runUntil(condition)); }

    testing::CapturedLog log;
    // Declared before the newcomer's connection, so the bus outlives that connection.
    testing::DBusSession session;
    std::shared_ptr<DBusConnection> newcomerConnection;
    int alerts = 0;
    const std::string name = std::string(SingleInstance::busName);
};

TEST_F(SingleInstanceTest, TheFirstCopyClaimsTheName)
{
    const auto result = run(SingleInstance::claim(newcomer(newBuild, name)));
    EXPECT_EQ(result.outcome, Outcome::launch);
    EXPECT_EQ(result.replaced, std::nullopt);
    // Asks the bus itself, so that the outcome is backed by real ownership of the name.
    EXPECT_EQ(newcomerConnection->nameOwner(name, callTimeout), newcomerConnection->uniqueName());
}

TEST_F(SingleInstanceTest, ASecondStartOfTheSameInstallationHandsOverAndEnds)
{
    const auto owner = startOwner(newBuild, name);
    const auto result = run(SingleInstance::claim(newcomer(newBuild, name)));
    EXPECT_EQ(result.outcome, Outcome::handedOver);
    ASSERT_TRUE(result.running);
    EXPECT_EQ(result.running->uniqueName(), owner->connection->uniqueName());
    // The claim can end before the owner has handled the message, so the count is waited for.
    deliver([&] { return owner->reopened == 1; });
    EXPECT_EQ(owner->quitRequests, 0);
    EXPECT_EQ(alerts, 0);
}

// A start that carries links (a tavlo: link opened from a browser or a terminal) hands them over
// and leaves the running copy as it was: asked to show itself, it would open Settings.
TEST_F(SingleInstanceTest, AStartWithLinksHandsOverWithoutAskingTheRunningCopyToShowItself)
{
    const auto owner = startOwner(newBuild, name);
    const auto result = run(SingleInstance::claim(newcomer(newBuild, name, false, true)));
    EXPECT_EQ(result.outcome, Outcome::handedOver);
    ASSERT_TRUE(result.running);
    EXPECT_EQ(result.running->uniqueName(), owner->connection->uniqueName());
    // A call that should not come gives nothing to wait for, so everything pending is run before
    // the counts are read.
    main.runUntilIdle();
    EXPECT_EQ(owner->reopened, 0);
    EXPECT_EQ(owner->quitRequests, 0);
}

TEST_F(SingleInstanceTest, AnOlderBuildShowsTheAlertAndQuits)
{
    const auto owner = startOwner(newBuild, name);
    const auto result = run(SingleInstance::claim(newcomer(oldBuild, name)));
    EXPECT_EQ(result.outcome, Outcome::quit);
    EXPECT_EQ(alerts, 1);
    main.runUntilIdle();
    EXPECT_EQ(owner->quitRequests, 0);
    // The refused newcomer has not taken the name from the running copy.
    EXPECT_EQ(owner->connection->nameOwner(name, callTimeout), owner->connection->uniqueName());
}

TEST_F(SingleInstanceTest, AnOwnerThatStaysMakesTheNewcomerLeaveAfterFiveSeconds)
{
    const auto owner = startOwner(oldBuild, name);
    // Held as pending instead of run to its end: the claim waits on the test clock, which moves
    // only when the test advances it.
    testing::Pending<SingleInstance::Result> claiming(main, SingleInstance::claim(newcomer(newBuild, name)));
    // The clock is moved only after the request has arrived, so that the five seconds are counted
    // from a wait that has begun.
    deliver([&] { return owner->quitRequests == 1; });
    // In steps of 0.1 s, 49 looks pass with the claim still waiting; the step to 5000 ms below
    // ends it.
    advance(Duration::milliseconds(4900), SingleInstance::quitPoll);
    EXPECT_FALSE(claiming.hasEnded());
    advance(Duration::milliseconds(100), SingleInstance::quitPoll);
    ASSERT_TRUE(claiming.hasEnded());
    EXPECT_EQ(claiming.result().outcome, Outcome::quit);
    EXPECT_EQ(log.messages().back(), "The running Tavlo did not quit; this instance leaves");
    EXPECT_EQ(owner->connection->nameOwner(name, callTimeout), owner->connection->uniqueName());
}

TEST_F(SingleInstanceTest, ANewerBuildAsksTheOlderToQuitAndTakesItsName)
{
    // Starts this same test program again, filtered to the helper test. A separate process is
    // needed because the newcomer's success depends on the old copy really ending.
    const pid_t owner = session.startService({OwnProgram::executable(), "--gtest_filter=InstanceOwnerHelper.*"},
                                             {{ownerVariable, *oldBuild.version + "\n" + oldBuild.executable + "\n" + name}});
    // Without this wait the newcomer could find the name free and launch without asking anyone to
    // quit.
    session.waitForName(name);

    testing::Pending<SingleInstance::Result> claiming(main, SingleInstance::claim(newcomer(newBuild, name)));
    // Either the claim has set its timer for the next look, or it has already finished; advancing
    // the clock before that would wake nothing.
    deliver([&] { return clock.pendingTimerCount() > 0 || claiming.hasEnded(); });
    // The process ends in real time, which the test clock does not govern, so this wait is a real
    // one.
    ASSERT_TRUE(endsWithin(owner, std::chrono::seconds(60)));
    // It looks again every 0.1 s (unless the old copy was gone at its first look).
    if (!claiming.hasEnded())
        advance(SingleInstance::quitPoll, SingleInstance::quitPoll);
    ASSERT_TRUE(claiming.hasEnded());
    EXPECT_EQ(claiming.result().outcome, Outcome::launch);
    EXPECT_EQ(claiming.result().replaced, owner) << "the start brings itself up, as the copy it replaced would have";
    EXPECT_EQ(alerts, 0);
    EXPECT_TRUE(runUntil([&] { return newcomerConnection->nameOwner(name, callTimeout) == newcomerConnection->uniqueName(); }));
    EXPECT_EQ(log.messages().back(), "Asking the running Tavlo (pid " + std::to_string(owner) + ") to quit");
}

TEST_F(SingleInstanceTest, IsolatedRunsMeetOnlyOnTheirOwnDataFolderAndNeverAskToQuit)
{
    ShellLaunchOptions first;
    first.dataDirectory = "/data/one";
    ShellLaunchOptions second;
    second.dataDirectory = "/data/two";
    const std::string firstName = SingleInstance::busNameFor(first);
    EXPECT_TRUE(firstName.starts_with("com.pemtar.Tavlo.Isolated.d")) << firstName;
    // A path has slashes, which a bus name may not contain; sixteen characters stand in its place,
    // and they differ between the two folders.
    EXPECT_EQ(firstName.size(), std::string("com.pemtar.Tavlo.Isolated.d").size() + 16);
    EXPECT_NE(SingleInstance::busNameFor(second), firstName);
    EXPECT_EQ(SingleInstance::busNameFor(ShellLaunchOptions()), "com.pemtar.Tavlo");

    // Another build on the same data folder: handed over all the same, no quit request.
    const auto owner = startOwner(oldBuild, firstName);
    // The builds are the same as in the replacing test above; only the isolated flag turns the
    // quit request into a handover.
    const auto result = run(SingleInstance::claim(newcomer(newBuild, firstName, true)));
    EXPECT_EQ(result.outcome, Outcome::handedOver);
    deliver([&] { return owner->reopened == 1; });
    EXPECT_EQ(owner->quitRequests, 0);

    // The first owner is still running, but under another name, so this claim meets nobody.
    const auto elsewhere = run(SingleInstance::claim(newcomer(newBuild, SingleInstance::busNameFor(second), true)));
    EXPECT_EQ(elsewhere.outcome, Outcome::launch);
}

} // namespace
} // namespace tavlo
