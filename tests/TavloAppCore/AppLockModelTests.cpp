/*
 * Exercises the application lock with a real authenticator over scripted authentication contexts,
 * in-memory preferences and a clock moved by hand. The fixture starts locked with a timeout of one
 * minute. A test sets the script, runs unlock, ensureUnlocked or setEnabled to its end on the main
 * executor, and then reads the result together with the lock's state. The authentication itself is
 * asked on another executor, so the script's counters are atomic. isLocked is the stored flag,
 * while isLockedNow also takes the timeout and the preference into account, so the two can differ.
 */
#include "Platform/Concurrency/ThreadPool.h"
#include "SystemFakes/FakeAuthenticationContext.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSystem/AuthenticationContextError.h"
#include "TavloSystem/LocalAuthenticator.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tavlo {
namespace {

using Code = UserFacingIssue::Code;

// The detail is what tells refusals apart here: cancelled, unavailable or failed.
UserFacingIssue refusal(std::string detail)
{
    return {Code::authenticationFailed, std::move(detail)};
}

// What the desktop's authentication does in a test: whether it can authenticate at all, and what
// the user answers. The authenticator makes a context per request, on whichever thread asks.
struct AuthenticationScript {
    bool canAuthenticate = true;
    bool answer = true;
    // When set, it outweighs the answer: a script with answer true and an error is still refused.
    std::exception_ptr error;
    std::atomic<int> contexts = 0;
    std::atomic<Executor*> askedOn = nullptr;
};

class AppLockModelTest : public testing::AppCoreTest {
protected:
    // Runs after the members are initialised, so the lock already exists when these values are set
    // and meets them through the preferences it shares.
    AppLockModelTest()
    {
        preferences->appLockEnabled.set(true);
        preferences->appLockTimeout.set(AppLockTimeout::oneMinute);
    }

    std::shared_ptr<AuthenticationScript> script = std::make_shared<AuthenticationScript>();
    // Called once for each request. It reads the script at that moment, so a test can change the
    // answer between two requests without building a new authenticator.
    std::shared_ptr<LocalAuthenticator> authenticator = std::make_shared<LocalAuthenticator>([script = script] {
        ++script->contexts;
        script->askedOn = Executor::current();
        auto context = std::make_unique<testing::FakeAuthenticationContext>();
        // With nothing left to evaluate, the context cannot authenticate at all, which is reported
        // as unavailable and not as a failed attempt.
        if (!script->canAuthenticate)
            context->evaluable.clear();
        context->answer = script->answer;
        context->error = script->error;
        return context;
    });
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
    AppLockModel lock{
        true, AuthenticationAvailability::biometricsOrPassword, main, ThreadPool::shared(), {authenticator, preferences, time}};
    int locks = 0;
    // Counts the changes to locked. The state the lock starts in is not counted, so one closing
    // gives one.
    Subscription closings = lock.isLocked.observe([this](bool locked) {
        if (locked)
            ++locks;
    });
};

TEST_F(AppLockModelTest, InactivityLocksExactlyAtTheDeadlineAndClosesOnce)
{
    EXPECT_EQ(run(lock.unlock("Unlock Tavlo")), ActionResult::done());
    EXPECT_FALSE(lock.isLocked.get());
    // At 59,999 ms after the unlock the lock is still open; the next millisecond makes it 60,000
    // and closes it, so the deadline itself counts as expired.
    time->advance(Duration::seconds(60) - Duration::milliseconds(1));
    EXPECT_FALSE(lock.isLockedNow());
    time->advance(Duration::milliseconds(1));
    EXPECT_TRUE(lock.isLockedNow());
    // Locking what has already timed out must not announce a second closing, whichever of the two
    // calls is used.
    lock.lock();
    lock.lockNow();
    EXPECT_EQ(locks, 1);
    // The authentication was asked off the main executor.
    EXPECT_NE(script->askedOn.load(), &main);
}

TEST_F(AppLockModelTest, NoteActivityMovesTheDeadlineAndLaunchOnlyNeverTimesOut)
{
    run(lock.unlock("Unlock Tavlo"));
    time->advance(Duration::seconds(50));
    lock.noteActivity();
    // By now 100 seconds have passed since the unlock but only 50 since the activity, which is
    // under the 60 allowed.
    time->advance(Duration::seconds(50));
    EXPECT_FALSE(lock.isLockedNow());

    // This choice takes away the deadline only; lockNow still closes the lock.
    preferences->appLockTimeout.set(AppLockTimeout::launchOnly);
    time->advance(Duration::days(2));
    EXPECT_FALSE(lock.isLockedNow());
    lock.lockNow();
    EXPECT_TRUE(lock.isLockedNow());

    // Switched off while the stored flag says locked: nothing is hidden.
    preferences->appLockEnabled.set(false);
    EXPECT_TRUE(lock.isLocked.get());
    EXPECT_FALSE(lock.isLockedNow());
    EXPECT_TRUE(run(lock.ensureUnlocked("Unlock Tavlo")));
}

TEST_F(AppLockModelTest, TwoUnlocksWhileThePromptIsOpenShareOnePrompt)
{
    // Both requests are made before runUntil drives the main executor, so they overlap. Two
    // results from one context show that the second joined the first.
    testing::Pending<ActionResult> panel(main, lock.unlock("Unlock the panel"));
    testing::Pending<ActionResult> menu(main, lock.unlock("Unlock the menu"));
    ASSERT_TRUE(runUntil([&] { return panel.hasEnded() && menu.hasEnded(); }));
    EXPECT_EQ(panel.result(), ActionResult::done());
    EXPECT_EQ(menu.result(), ActionResult::done());
    EXPECT_EQ(script->contexts.load(), 1);
    EXPECT_FALSE(lock.isLocked.get());
}

TEST_F(AppLockModelTest, EveryRefusalKeepsTheLibraryHiddenAndSaysWhy)
{
    testing::CapturedLog log; // the authenticator logs each failure
    using Error = AuthenticationContextError;
    struct Case {
        const char* name;
        bool canAuthenticate;
        bool answer;
        std::exception_ptr error;
        std::string detail;
    };
    // A cancel can arrive as a plain false or as an error, and both must read as cancelled.
    // Likewise, a context that can evaluate nothing and a missing agent both read as unavailable.
    const std::vector<Case> cases{
        {"user cancelled", true, false, nullptr, "cancelled"},
        {"cancel reported as an error", true, true, std::make_exception_ptr(Error(Error::userCancel, "")), "cancelled"},
        {"cannot authenticate here", false, true, nullptr, "unavailable"},
        {"no authentication agent", true, true, std::make_exception_ptr(Error(Error::notInteractive, "")), "unavailable"},
        {"wrong password", true, true, std::make_exception_ptr(Error(Error::authenticationFailed, "")), "failed"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // All three fields are set in every row, so nothing carries over from the row before.
        script->canAuthenticate = row.canAuthenticate;
        script->answer = row.answer;
        script->error = row.error;
        EXPECT_EQ(run(lock.unlock("Unlock Tavlo")), ActionResult::failed(refusal(row.detail)));
        EXPECT_TRUE(lock.isLockedNow());
        EXPECT_EQ(lock.issue.get(), refusal(row.detail));
        // This makes a request of its own under the same script and turns the refusal into false.
        EXPECT_FALSE(run(lock.ensureUnlocked("Unlock Tavlo")));
    }

    // Having no authenticator is treated like one that cannot authenticate: the library stays
    // hidden.
    lock.authenticator = nullptr;
    EXPECT_EQ(run(lock.unlock("Unlock Tavlo")), ActionResult::failed(refusal("unavailable")));

    // A later success clears the issue.
    lock.authenticator = authenticator;
    // The script still holds the last row's error, which would refuse this attempt too.
    script->canAuthenticate = true;
    script->answer = true;
    script->error = nullptr;
    EXPECT_TRUE(run(lock.ensureUnlocked("Unlock Tavlo")));
    EXPECT_EQ(lock.issue.get(), std::nullopt);
}

TEST_F(AppLockModelTest, TheLockCannotBeSwitchedOnWhereNobodyCouldUnlockIt)
{
    preferences->appLockEnabled.set(false);
    run(lock.unlock("Unlock Tavlo"));
    script->canAuthenticate = false;
    EXPECT_EQ(run(lock.setEnabled(true, "Turn on the lock")), ActionResult::failed(refusal("unavailable")));
    EXPECT_FALSE(preferences->appLockEnabled.get());
    // The refused attempt also corrects the availability, which the fixture had given as
    // biometricsOrPassword.
    EXPECT_EQ(lock.availability.get(), AuthenticationAvailability::unavailable);

    script->canAuthenticate = true;
    EXPECT_EQ(run(lock.setEnabled(true, "Turn on the lock")), ActionResult::done());
    EXPECT_TRUE(preferences->appLockEnabled.get());
    // Availability is determined anew by the attempt: it went from unavailable to what the context
    // now offers, not back to the value given at construction.
    EXPECT_EQ(lock.availability.get(), AuthenticationAvailability::passwordOnly);
    EXPECT_FALSE(lock.isLockedNow()) << "switching on neither prompts nor locks";
}

TEST_F(AppLockModelTest, SwitchingOffAsksTheUserAndACancelLeavesItOn)
{
    run(lock.unlock("Unlock Tavlo"));
    script->answer = false;
    // The preference changes only after the user has confirmed, so a cancel leaves it as it was.
    EXPECT_EQ(run(lock.setEnabled(false, "Turn off the lock")), ActionResult::failed(refusal("cancelled")));
    EXPECT_TRUE(preferences->appLockEnabled.get());

    script->answer = true;
    // Closed again first, so that the confirmed switch-off has a stored flag to clear as well as
    // the preference.
    lock.lock();
    EXPECT_EQ(run(lock.setEnabled(false, "Turn off the lock")), ActionResult::done());
    EXPECT_FALSE(preferences->appLockEnabled.get());
    EXPECT_FALSE(lock.isLocked.get());
    // One context each for the unlock, the cancelled attempt and the confirmed one; lock() asks
    // for none.
    EXPECT_EQ(script->contexts.load(), 3);
}

} // namespace
} // namespace tavlo
