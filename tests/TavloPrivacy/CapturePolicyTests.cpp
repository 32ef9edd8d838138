/*
 * Checks what the privacy controller decides for each copy, what it writes to the ledger and which
 * capture state it publishes. Tests change its state through its own calls or through the fakes
 * for the frontmost application and the profile store. Where the controller learns of a change by
 * observing, as when an application quits or comes forward, the executor has to run before the
 * result is checked. The time of a copy is handed to the decision separately from the clock, so a
 * pause can be judged at a later moment without advancing the clock. Tests of the timer advance
 * the time instead.
 */
#include "DomainFakes/SampleApps.h"
#include "TavloPrivacy/PrivacyTesting.h"
#include "TestSupport/StreamRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::PrivacyControllerTest;
using testing::StreamRecorder;
using Kind = LedgerEntry::Kind;
using Reason = CaptureState::PauseReason;
using testing::running;

using testing::apps::editor;
const AppIdentity vault{"org.example.Vault", "Vault"};
const RunningAppHandle editorHandle{101, editor};
const RunningAppHandle vaultHandle{102, vault};

const CaptureDecision capture = CaptureDecision::capture();
// Incognito and the skip of the next copy give this same decision, so the decision alone does not
// tell which of the three caused it.
const CaptureDecision skipPaused = CaptureDecision::skip(Kind::skippedPaused);
const CaptureDecision skipExcluded = CaptureDecision::skip(Kind::skippedExcludedApp);

// Without an end time the pause is open-ended, which is also how incognito, an excluded
// application in front and a pause until an application quits are expected to look.
CaptureState paused(Reason reason, std::optional<Timestamp> until = std::nullopt)
{
    return CaptureState{CaptureState::Paused{until, reason}};
}

AppProfile excludedProfile(const AppIdentity& app)
{
    return AppProfile{.bundleID = app.bundleID, .captureExcluded = true};
}

class CapturePolicyTest : public PrivacyControllerTest {
protected:
    // A source of nullopt stands for a copy whose application is unknown. Passing a later time
    // does not advance the clock.
    CaptureDecision decide(std::optional<AppIdentity> source, Timestamp at = startTime)
    {
        return run(controller->decide(std::move(source), at));
    }
    // Saves a fresh profile that sets only the exclusion, and waits for the save to finish, so a
    // decision made next already finds it stored.
    void exclude(const AppIdentity& app) { run(profiles->saveProfile(excludedProfile(app))); }
};

TEST_F(CapturePolicyTest, DecidesByPauseIncognitoExclusionAndSkipNextInThatOrder)
{
    // Each case is judged twice because some state is used up by a copy: an armed skip refuses the
    // first and lets the second through.
    struct Case {
        std::string name;
        std::function<void()> arrange;
        std::optional<AppIdentity> source;
        CaptureDecision first;
        CaptureDecision second; // the next copy, judged the same way
        // Whether the skip is still waiting after both copies. True only where another rule
        // refused them first.
        bool skipStillArmed = false;
    };
    const std::vector<Case> cases{
        {"nothing set", [] {}, editor, capture, capture},
        {"paused", [this] { run(controller->pause(std::nullopt)); }, editor, skipPaused, skipPaused},
        {"incognito", [this] { run(controller->setIncognito(true)); }, editor, skipPaused, skipPaused},
        {"excluded source", [this] { exclude(vault); }, vault, skipExcluded, skipExcluded},
        {"skip next copy", [this] { run(controller->setSkipsNextCopy(true)); }, editor, skipPaused, capture},
        // The flag is spent only on a copy that would otherwise be captured.
        {"excluded source before skip next",
         [this] {
             // Exclusion is judged before the skip, so both copies are refused as excluded and the
             // skip stays armed.
             exclude(vault);
             run(controller->setSkipsNextCopy(true));
         },
         vault, skipExcluded, skipExcluded, true},
        // A copy of nobody's (xclip's) is not refused for the excluded window in front.
        {"no source while the excluded application is in front",
         [this] {
             exclude(vault);
             frontmost->activate(vaultHandle);
         },
         std::nullopt, capture, capture},
        // Once known as excluded, an application stays excluded while the profile store fails.
        {"failing profile store after a known exclusion",
         [this] {
             // The decision in the middle matters: it lets the controller see the exclusion while
             // the store still answers. Without it this would be the next case, where the copy is
             // captured.
             exclude(vault);
             EXPECT_EQ(decide(vault), skipExcluded);
             profiles->setFailing(true);
         },
         vault, skipExcluded, skipExcluded},
        // A failing store never blocks capture of an application it knew nothing about.
        {"failing profile store", [this] { profiles->setFailing(true); }, vault, capture, capture},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Comes before the case is arranged, so that an armed skip, a pause or a failing store
        // from the case before does not decide this one.
        startAfresh();
        testCase.arrange();
        EXPECT_EQ(decide(testCase.source), testCase.first);
        EXPECT_EQ(decide(testCase.source), testCase.second);
        EXPECT_EQ(run(controller->skipsNextCopy()), testCase.skipStillArmed);
    }
}

// The clock is not advanced here, so it is the time of the copy, not the timer, that ends the
// pause.
TEST_F(CapturePolicyTest, ATimedPauseEndsAtItsEndWhenACopyComesAfterIt)
{
    run(controller->pause(Duration::seconds(60)));
    EXPECT_EQ(decide(editor, after(Duration::seconds(59))), skipPaused);

    // The copy comes 90 s in: the pause ended at 60 s, and that is the time recorded.
    EXPECT_EQ(decide(editor, after(Duration::seconds(90))), capture);
    const std::vector<LedgerEntry> entries = ledger->appended();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (LedgerEntry{Kind::paused, startTime, std::nullopt, std::nullopt, "pause:60"}));
    EXPECT_EQ(entries[1], (LedgerEntry{Kind::resumed, after(Duration::seconds(60)), std::nullopt, std::nullopt, "auto-resume"}));
    EXPECT_EQ(run(controller->checkTimedPause()), running);
}

TEST_F(CapturePolicyTest, PrivacyStepsRecordTheirDetailsOnlyWhenSomethingChanged)
{
    // A pause of zero or negative length is no pause at all: it leaves no ledger entry.
    run(controller->pause(Duration::zero()));
    run(controller->pause(Duration::seconds(-5)));
    run(controller->resume()); // nothing to resume
    run(controller->setIncognito(true));
    run(controller->setIncognito(true));
    // The detail counts whole seconds and drops the rest, so 90.7 s is recorded as "pause:90".
    run(controller->pause(Duration::milliseconds(90'700)));
    // Resuming ends the pause and incognito together and writes two entries, "resume" and then
    // "incognito-off".
    run(controller->resume());
    run(controller->pause(std::nullopt));
    run(controller->setIncognito(true));
    run(controller->setIncognito(false));
    run(controller->setIncognito(true));
    run(controller->resume());

    EXPECT_EQ(ledger->details(),
              (std::vector<std::string>{"incognito-on", "pause:90", "resume", "incognito-off", "pause", "incognito-on", "incognito-off",
                                        "incognito-on", "resume", "incognito-off"}));
    EXPECT_EQ(run(controller->checkTimedPause()), running);
    EXPECT_FALSE(run(controller->incognito()));
}

TEST_F(CapturePolicyTest, OnlyTheWatchedApplicationsQuitEndsAPauseUntilItQuits)
{
    run(controller->pauseUntilAppQuits(vault));
    frontmost->terminate(editorHandle);
    // The quit reaches the controller through the executor. Without this run the check below would
    // pass even if any application's quit ended the pause.
    executor.runUntilIdle();
    EXPECT_EQ(run(controller->checkTimedPause()), paused(Reason::user));

    frontmost->terminate(vaultHandle);
    executor.runUntilIdle();
    EXPECT_EQ(run(controller->checkTimedPause()), running);
    const std::vector<LedgerEntry> entries = ledger->appended();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (LedgerEntry{Kind::paused, startTime, std::nullopt, vault.bundleID, "pause-until-quit"}));
    EXPECT_EQ(entries[1], (LedgerEntry{Kind::resumed, startTime, std::nullopt, vault.bundleID, "quit-resume"}));
}

// The newer pause takes the place of the older one along with its watcher, so the quit neither
// ends the pause early nor adds a "quit-resume" entry.
TEST_F(CapturePolicyTest, AQuitWatcherReplacedByAnotherPauseDoesNothing)
{
    run(controller->pauseUntilAppQuits(vault));
    run(controller->pause(Duration::seconds(60)));
    frontmost->terminate(vaultHandle);
    executor.runUntilIdle();

    EXPECT_EQ(run(controller->checkTimedPause()), paused(Reason::user, after(Duration::seconds(60))));
    EXPECT_EQ(ledger->details(), (std::vector<std::string>{"pause-until-quit", "pause:60"}));
}

TEST_F(CapturePolicyTest, PublishesTheUserPauseOverIncognitoOverAnExcludedApplicationInFront)
{
    exclude(vault);
    run(controller->start());
    StreamRecorder<CaptureState> states(executor, controller->stateChanges());
    // Lets the recorder take the state at the time of subscribing, which is the first "running" in
    // the expected list.
    executor.runUntilIdle();

    frontmost->activate(vaultHandle);
    executor.runUntilIdle();
    run(controller->setIncognito(true));
    run(controller->pause(std::nullopt));
    // Ends the user's pause and incognito in one step, so no incognito state is published in
    // between. The vault is still in front, so the state falls back to the excluded application.
    run(controller->resume());
    frontmost->activate(editorHandle);
    executor.runUntilIdle();
    run(controller->setIncognito(true));
    // Under incognito an excluded application coming forward changes nothing that is published.
    frontmost->activate(vaultHandle);
    executor.runUntilIdle();

    EXPECT_EQ(states.values(),
              (std::vector<CaptureState>{running, paused(Reason::excludedAppFrontmost), paused(Reason::incognito), paused(Reason::user),
                                         paused(Reason::excludedAppFrontmost), running, paused(Reason::incognito)}));
}

TEST_F(CapturePolicyTest, TheTimerWakesAtMostEveryFifteenMinutesForThePauseEndAndRetention)
{
    run(controller->start());
    // Falls inside the first wait of 15 minutes, which the pause below cuts short. That wait is
    // therefore missing from the completed ones.
    advance(Duration::minutes(10));
    // The pause ends 40 minutes from now, retention is due in 50 (an hour after the start).
    run(controller->pause(Duration::minutes(40)));

    advance(Duration::minutes(40));
    EXPECT_EQ(ledger->details().back(), "auto-resume");
    EXPECT_EQ(ledger->appended().back().at, after(Duration::minutes(50)));
    EXPECT_EQ(maintenance->callCount("expire"), 1u);

    advance(Duration::minutes(10));
    EXPECT_EQ(maintenance->expireTimes(), (std::vector<Timestamp>{startTime, after(Duration::minutes(60))}));
    // Counted from the pause at minute 10, the waits end at minutes 25, 40, 50 and 60. The third
    // is cut to 10 minutes by the end of the pause, the fourth by retention falling due.
    EXPECT_EQ(sleeper->completed,
              (std::vector<Duration>{Duration::minutes(15), Duration::minutes(15), Duration::minutes(10), Duration::minutes(10)}));
}

TEST_F(CapturePolicyTest, StartingTwiceObservesOnceAndStopThenStartObservesAfresh)
{
    run(controller->start());
    run(controller->start());
    EXPECT_EQ(store->changeSubscriberCount(), 1u);
    EXPECT_EQ(maintenance->callCount("expire"), 1u);

    run(controller->stop());
    // Stopped observers and waits may need a turn of the executor to wind up, so the counts are
    // read only after it has run.
    executor.runUntilIdle();
    EXPECT_EQ(store->changeSubscriberCount(), 0u);
    EXPECT_EQ(clock.pendingTimerCount(), 0u);

    run(controller->start());
    EXPECT_EQ(store->changeSubscriberCount(), 1u);
    // Each real start runs retention at once, while the repeated start above added no run.
    EXPECT_EQ(maintenance->callCount("expire"), 2u);
    EXPECT_EQ(clock.pendingTimerCount(), 1u);
}

} // namespace
} // namespace tavlo
