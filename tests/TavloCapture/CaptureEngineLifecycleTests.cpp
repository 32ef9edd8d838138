// The capture engine as an object: the state it publishes from the pasteboard access, start and
// stop, the suspensions that follow sleep, locking and the session, a new configuration, and the
// diagnostics record.
#include "TavloCapture/CaptureEngineFixture.h"

#include "TestSupport/StreamRecorder.h"

namespace tavlo {
namespace {

using testing::CaptureEngineTest;
using testing::helper;
using testing::textItem;

const CaptureState running{CaptureState::Running{}};
// The access state is part of the value, so an engine blocked by `ask` does not compare equal to
// one blocked by `denied`.
CaptureState blocked(PasteboardAccessState access)
{
    return CaptureState{CaptureState::Blocked{access}};
}

TEST_F(CaptureEngineTest, TheAccessStateDecidesThePublishedState)
{
    struct Case {
        PasteboardAccessState access;
        bool readsWhenUndetermined;
        CaptureState expected;
    };
    // Of these states `notYetAsked` alone turns on the switch: it blocks with false and runs with
    // true. `ask` and `denied` block either way, and `unknown` runs even without the switch.
    const std::vector<Case> cases{
        {PasteboardAccessState::allowed, false, running},
        {PasteboardAccessState::allowed, true, running},
        {PasteboardAccessState::notYetAsked, false, blocked(PasteboardAccessState::notYetAsked)},
        {PasteboardAccessState::notYetAsked, true, running},
        {PasteboardAccessState::ask, false, blocked(PasteboardAccessState::ask)},
        {PasteboardAccessState::ask, true, blocked(PasteboardAccessState::ask)},
        {PasteboardAccessState::denied, false, blocked(PasteboardAccessState::denied)},
        {PasteboardAccessState::denied, true, blocked(PasteboardAccessState::denied)},
        {PasteboardAccessState::unknown, false, running},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::string(caseName(testCase.access)) + (testCase.readsWhenUndetermined ? " reading" : ""));
        pasteboard->setAccessState(testCase.access);
        CaptureConfiguration configuration = defaultConfiguration();
        configuration.readWhenAccessUndetermined = testCase.readsWhenUndetermined;
        // Each row needs an engine of its own. A reused one would start from the state the
        // previous row left, and the expectation below counts changes from the initial running
        // state.
        const std::shared_ptr<CaptureEngine> fresh = makeEngine(configuration);
        // The recorder subscribes before the start, since a blocked state is published while the
        // engine starts and a later subscriber could miss it.
        testing::StreamRecorder<CaptureState> states(executor, fresh->stateChanges());

        run(fresh->start());
        settle();
        EXPECT_EQ(run(fresh->state()), testCase.expected);
        // The state is published only when it differs from the initial running.
        EXPECT_EQ(states.values(),
                  testCase.expected == running ? std::vector<CaptureState>{} : std::vector<CaptureState>{testCase.expected});
        EXPECT_TRUE(ledger->appended().empty()) << "the first check records nothing";
        // The rows share the pasteboard, activity and scheduler fakes, so this engine has to let
        // go of them before the next row starts another.
        run(fresh->stop());
    }
}

TEST_F(CaptureEngineTest, ALaterAccessChangeIsRecordedResetsTheMissedCopiesAndPublishes)
{
    // With `ask` the engine still follows the change count: the two copies below make a missed
    // count of 2. The detected patterns are those of the latest copy and are not added up, so
    // `link` from the first is gone once `email` arrives.
    pasteboard->setAccessState(PasteboardAccessState::ask);
    start();
    pasteboard->setDetectedPatterns(DetectedPatterns{.link = true});
    copy({textItem("one")});
    pasteboard->setDetectedPatterns(DetectedPatterns{.email = true});
    copy({textItem("two")});
    EXPECT_EQ(run(engine->missedCopies()), (MissedCopies{2, DetectedPatterns{.email = true}}));
    EXPECT_TRUE(pasteboard->readPolicies().empty()) << "nothing is read without access";
    EXPECT_EQ(policy->decidedFor().size(), 0u) << "a copy without access never reaches the policy";

    // Attached after the blocked state was published, so the list below holds just the return to
    // running.
    testing::StreamRecorder<CaptureState> states(executor, engine->stateChanges());
    pasteboard->setAccessState(PasteboardAccessState::allowed);
    run(engine->pollNow());
    settle();
    // A single line also shows that the copy "two", still on the pasteboard, is not captured late
    // when access arrives: it was already counted as a missed change.
    EXPECT_EQ(ledgerLines(), std::vector<std::string>{"permissionChanged pasteboard:allowed"});
    EXPECT_EQ(run(engine->missedCopies()), MissedCopies{});
    EXPECT_EQ(states.values(), std::vector<CaptureState>{running});

    // The same state read again changes nothing.
    run(engine->pollNow());
    EXPECT_EQ(ledger->appended().size(), 1u);
}

TEST_F(CaptureEngineTest, ReadingWhileAccessIsUndeterminedTakesEffectAtOnce)
{
    pasteboard->setAccessState(PasteboardAccessState::notYetAsked);
    start();
    testing::StreamRecorder<CaptureState> states(executor, engine->stateChanges());
    // The start has armed the timer already, so the re-arming is counted from here.
    const std::size_t schedules = scheduler->schedules().size();

    run(engine->setReadsWhenAccessUndetermined(true));
    // Setting the value it already has must change nothing; otherwise there would be a second
    // schedule and perhaps a second state below.
    run(engine->setReadsWhenAccessUndetermined(true));
    settle();
    EXPECT_EQ(states.values(), std::vector<CaptureState>{running});
    EXPECT_EQ(scheduler->schedules().size(), schedules + 1) << "the timer is re-armed once, at the change";

    // `configure` starts from the defaults and replaces the whole configuration, so even an empty
    // change undoes the switch set above and blocks the engine again.
    configure([](CaptureConfiguration&) {}); // the new configuration reads no more
    settle();
    EXPECT_EQ(states.values(), (std::vector<CaptureState>{running, blocked(PasteboardAccessState::notYetAsked)}));
}

TEST_F(CaptureEngineTest, ActivityEventsSuspendPollingAndAResumeLooksOnce)
{
    using Event = SystemActivityEvent;
    struct Case {
        std::string name;
        std::vector<Event> before; // sent before the copy
        std::vector<Event> after; // sent after it
        std::vector<std::string> suspensions;
        bool armed;
        bool captured; // the copy made meanwhile was taken by the poll a resume runs
    };
    // In the row "unlocked while the session is away" the copy is captured although the timer
    // stays unarmed: the unlock lifts one of two suspensions and the engine looks once, while the
    // other keeps regular polling off. A power change lifts nothing, so it brings no look while
    // the screen is locked.
    const std::vector<Case> cases{
        {"asleep", {Event::willSleep}, {}, {"asleep"}, false, false},
        {"locked", {Event::screensLocked}, {}, {"screenLocked"}, false, false},
        {"session inactive", {Event::sessionResigned}, {}, {"sessionInactive"}, false, false},
        {"wake", {Event::willSleep}, {Event::didWake}, {}, true, true},
        {"session back", {Event::sessionResigned}, {Event::sessionBecameActive}, {}, true, true},
        {"unlocked while the session is away",
         {Event::screensLocked, Event::sessionResigned},
         {Event::screensUnlocked},
         {"sessionInactive"},
         false,
         true},
        {"power change while locked", {Event::screensLocked}, {Event::powerStateChanged}, {"screenLocked"}, false, false},
    };
    int copyNumber = 0;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The start takes the current change as seen, so a copy the previous row left untaken is
        // not picked up in this one.
        start();
        for (const Event event : testCase.before)
            send(event);
        // The texts must differ between rows. A repeated text would be found in the history from
        // an earlier row, whether or not this row captured it.
        const std::string text = "while away " + std::to_string(++copyNumber);
        // The copy goes straight to the fake instead of through the fixture's `copy`, which would
        // also fire the timer. Whatever gets captured was therefore taken by a look that an event
        // caused.
        pasteboard->copy({textItem(text)});
        for (const Event event : testCase.after)
            send(event);

        const CaptureDiagnostics diagnostics = run(engine->diagnostics());
        EXPECT_EQ(diagnostics.suspensions, testCase.suspensions);
        EXPECT_EQ(scheduler->isArmed(), testCase.armed);
        const std::vector<std::string> texts = historyTexts();
        EXPECT_EQ(std::find(texts.begin(), texts.end(), text) != texts.end(), testCase.captured);
        run(engine->stop());
        EXPECT_TRUE(run(engine->diagnostics()).suspensions.empty()) << "stop forgets the suspensions";
    }
}

TEST_F(CaptureEngineTest, APowerChangeAppliesTheNewIntervalAtOnce)
{
    // No timer fires in this test, so the second schedule can come from the event alone. In both
    // schedules the second duration is a fifth of the first: 50 of 250 ms, then 300 of 1500 ms.
    start();
    EXPECT_EQ(scheduler->lastSchedule(), (testing::ManualPollScheduler::Schedule{Duration::milliseconds(250), Duration::milliseconds(50)}));
    activity->setReadings({.idleSeconds = 30, .lowPowerMode = true});
    send(SystemActivityEvent::powerStateChanged);
    EXPECT_EQ(scheduler->lastSchedule(),
              (testing::ManualPollScheduler::Schedule{Duration::milliseconds(1500), Duration::milliseconds(300)}));
}

TEST_F(CaptureEngineTest, StartAndStopAreIdempotentAndTheChangeAtStartCountsAsSeen)
{
    pasteboard->copy({textItem("copied before start")});
    start();
    start();
    EXPECT_EQ(activity->subscriberCount(), 1u);
    // The first start reads the change count once for its baseline. A second start that did any
    // work would read it again and add a subscriber.
    EXPECT_EQ(pasteboard->changeCountReads(), 1);
    poll();
    EXPECT_TRUE(history().empty()) << "the change at start is the baseline";
    EXPECT_TRUE(pasteboard->readPolicies().empty());

    run(engine->stop());
    run(engine->stop());
    settle();
    EXPECT_EQ(activity->subscriberCount(), 0u);
    EXPECT_FALSE(scheduler->isArmed());
    pasteboard->copy({textItem("copied while stopped")});
    // Switching the front application is another thing a running engine might react to, so it is
    // tried here along with the timer.
    frontmost->activate(RunningAppHandle{202, helper});
    poll();
    settle();
    EXPECT_TRUE(history().empty()) << "a stopped engine does not look";

    // A new start subscribes anew and again takes the current change as seen.
    start();
    EXPECT_EQ(activity->subscriberCount(), 1u);
    poll();
    // "copied while stopped" is still on the pasteboard and has become the new baseline, so the
    // poll passes over it.
    EXPECT_TRUE(history().empty());
    copy({textItem("copied after the restart")});
    EXPECT_EQ(historyTexts(), std::vector<std::string>{"copied after the restart"});
}

TEST_F(CaptureEngineTest, DiagnosticsFollowTheEngine)
{
    EXPECT_EQ(run(engine->diagnostics()), CaptureDiagnostics{}) << "a new engine";

    start();
    poll();
    CaptureDiagnostics diagnostics = run(engine->diagnostics());
    EXPECT_TRUE(diagnostics.isStarted);
    EXPECT_EQ(diagnostics.access, PasteboardAccessState::allowed);
    // The clock has not moved since the fixture set it, so the poll carries the start time. No
    // change came after the baseline, which leaves the other two times empty.
    EXPECT_EQ(diagnostics.lastPollAt, startTime);
    EXPECT_EQ(diagnostics.lastChangeAt, std::nullopt);
    EXPECT_EQ(diagnostics.lastCaptureAt, std::nullopt);

    time->advance(Duration::seconds(1));
    copy({textItem("first")});
    time->advance(Duration::seconds(1));
    copy({textItem("first")}); // lifts the clip: no new capture
    diagnostics = run(engine->diagnostics());
    // The second copy, at 2 s, is a new change but repeats the text of the clip made at 1 s. The
    // change time therefore moves on to 2 s while the capture time stays at 1 s.
    EXPECT_EQ(diagnostics.lastChangeAt, startTime.advanced(Duration::seconds(2)));
    EXPECT_EQ(diagnostics.lastCaptureAt, startTime.advanced(Duration::seconds(1)));
    EXPECT_EQ(run(engine->diagnostics()), diagnostics) << "nothing happened in between";

    // The events arrive in a different order from the one expected below: the suspensions are
    // listed in a fixed order, not by arrival.
    for (const SystemActivityEvent event :
         {SystemActivityEvent::sessionResigned, SystemActivityEvent::willSleep, SystemActivityEvent::screensLocked})
        send(event);
    EXPECT_EQ(run(engine->diagnostics()).suspensions, (std::vector<std::string>{"asleep", "screenLocked", "sessionInactive"}));
}

} // namespace
} // namespace tavlo
