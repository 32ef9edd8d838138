// The capture engine's poll: the timer's interval, passes that merge the requests made while one
// runs, what a new change goes through before it is admitted, and the pasteboard reader.
#include "TavloCapture/CaptureEngineFixture.h"

namespace tavlo {
namespace {

using testing::CaptureEngineTest;
using testing::textItem;
using Schedule = testing::ManualPollScheduler::Schedule;

TEST_F(CaptureEngineTest, TheIntervalFollowsIdleTimePowerAndAccess)
{
    struct Case {
        double idleSeconds;
        bool lowPower;
        PasteboardAccessState access;
        Schedule expected;
    };
    // The second duration is a fifth of the first in each row, as in 6 s and 1200 ms. Denied
    // access outweighs idle time and power: the last row has no idle time at all and still waits
    // 600 s.
    const std::vector<Case> cases{
        {0, false, PasteboardAccessState::allowed, {Duration::milliseconds(250), Duration::milliseconds(50)}},
        {10, false, PasteboardAccessState::allowed, {Duration::milliseconds(750), Duration::milliseconds(150)}},
        {120, true, PasteboardAccessState::allowed, {Duration::seconds(6), Duration::milliseconds(1200)}},
        {0, false, PasteboardAccessState::denied, {Duration::seconds(600), Duration::seconds(120)}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.idleSeconds);
        // Readings and access are set before the start, and the poll then makes the engine arm the
        // timer from them. The stop at the end lets the next row start afresh.
        activity->setReadings({.idleSeconds = testCase.idleSeconds, .lowPowerMode = testCase.lowPower});
        pasteboard->setAccessState(testCase.access);
        start();
        poll();
        EXPECT_EQ(scheduler->lastSchedule(), testCase.expected);
        run(engine->stop());
    }
}

TEST_F(CaptureEngineTest, WithAccessDeniedAPassDoesNotLookAtThePasteboard)
{
    pasteboard->setAccessState(PasteboardAccessState::denied);
    start();
    // Taken after the start, so whatever the start reads for its baseline is left out. Under
    // `denied` the pass does not even compare change counts, unlike under `ask`, and so the copy
    // is not counted as missed either.
    const int reads = pasteboard->changeCountReads();
    copy({textItem("unseen")});
    EXPECT_EQ(pasteboard->changeCountReads(), reads);
    EXPECT_EQ(run(engine->missedCopies()).count, 0);
}

TEST_F(CaptureEngineTest, RequestsDuringAPassCostOneMoreLoopThatRereadsTheAccess)
{
    start();
    // Holding the classifier's answer keeps the pass unfinished at a known point, after the first
    // copy was read, so that the requests below surely arrive while it runs.
    classifier->hold();
    pasteboard->copy({textItem("first")});
    testing::Pending<void> pass(executor, scheduler->fire());
    ASSERT_TRUE(settleUntil([&] { return classifier->questions().size() == 1; }));

    // Two timer fires and a poll now (which asks for a refresh) while the pass waits.
    pasteboard->setAccessState(PasteboardAccessState::ask);
    // These tasks end while the classifier is still held: a request made during a pass leaves a
    // mark for it and returns without waiting for its end.
    testing::Pending<void> secondFire(executor, scheduler->fire());
    testing::Pending<void> thirdFire(executor, scheduler->fire());
    testing::Pending<void> pollNow(executor, engine->pollNow());
    executor.runUntilIdle();
    EXPECT_TRUE(secondFire.hasEnded() && thirdFire.hasEnded() && pollNow.hasEnded()) << "merged into the pass";
    // Counted before the release, since the further loop begins with the pass's remaining work.
    // Three requests then add one read of the change count, not three.
    const int reads = pasteboard->changeCountReads();

    classifier->release();
    testing::runUntilEnded(executor, pass);
    EXPECT_EQ(pasteboard->changeCountReads(), reads + 1) << "exactly one further loop";
    EXPECT_EQ(run(engine->state()), (CaptureState{CaptureState::Blocked{PasteboardAccessState::ask}}))
        << "the further loop re-read the access";
    EXPECT_TRUE(scheduler->isArmed());
}

TEST_F(CaptureEngineTest, TheProgramsOwnWritesAreIgnoredSilently)
{
    struct Case {
        std::string name;
        PasteboardAccessState access;
        bool registered; // the paste service recorded the change count
        std::vector<std::string> markers; // types the items carry besides text
    };
    // The last row also carries a transient type, which alone would be recorded as
    // `skippedTransient`. An unchanged ledger shows that the program's own marker is looked at
    // first.
    const std::vector<Case> cases{
        {"registered, with access", PasteboardAccessState::allowed, true, {}},
        {"registered, without access", PasteboardAccessState::ask, true, {}},
        {"marked before it was registered",
         PasteboardAccessState::allowed,
         false,
         {std::string(OwnWriteMarker::standard.ownType), "org.nspasteboard.TransientType"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        pasteboard->setAccessState(testCase.access);
        start();
        // The ledger is shared by the rows, so the comparison is with its size after this row's
        // start.
        const std::size_t entries = ledger->appended().size();
        PasteboardItemSnapshot item = textItem("pasted by us");
        for (const std::string& marker : testCase.markers)
            item.representations.push_back(testing::representation(marker, ""));
        pasteboard->copy({item});
        // The count has to be taken after the copy, which gives the change its number, and
        // recorded before the poll, which looks it up.
        if (testCase.registered)
            ownWrites->record(pasteboard->currentChangeCount());
        poll();
        EXPECT_EQ(ledger->appended().size(), entries);
        // This matters most in the row without access, where another application's copy would
        // raise the count to 1.
        EXPECT_EQ(run(engine->missedCopies()).count, 0);
        EXPECT_TRUE(pasteboard->readPolicies().empty());
        EXPECT_TRUE(policy->decidedFor().empty());
        run(engine->stop());
    }
}

// Copies made faster than the poll each become a clip, in order, from what the pasteboard read as
// they were announced; the newest is read at the poll when it was not read on notice, and a plan
// is set only while the engine runs.
TEST_F(CaptureEngineTest, EachCopyOfABurstReadOnNoticeBecomesAClipInOrder)
{
    // The engine sets its plan for reading on notice at the start, so this announcement causes no
    // read, and the start then takes the change as seen.
    pasteboard->copyAnnounced({textItem("before start")});
    start();
    pasteboard->copyAnnounced({textItem("first")});
    pasteboard->copyAnnounced({textItem("second")});
    pasteboard->copyAnnounced({textItem("third")});
    poll();
    EXPECT_EQ(historyTexts(), (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(pasteboard->readPolicies().size(), 3u) << "three reads on notice, none before the start or at the poll";

    pasteboard->copyAnnounced({textItem("fourth")});
    // The unannounced copy is read at the poll. "fourth" has left the pasteboard by then, and its
    // clip can come just from the read made on its notice.
    pasteboard->copy({textItem("fifth, not announced")});
    poll();
    EXPECT_EQ(historyTexts(), (std::vector<std::string>{"fifth, not announced", "fourth", "third", "second", "first"}));
    EXPECT_EQ(ledgerLines(), std::vector<std::string>(5, "captured"));

    run(engine->stop());
    const std::size_t reads = pasteboard->readPolicies().size();
    pasteboard->copyAnnounced({textItem("after the stop")});
    EXPECT_EQ(pasteboard->readPolicies().size(), reads) << "no plan once stopped";
}

// Each copy of a burst is credited as its owner answered while it held the selection: by the
// poll the owners of a quick burst are gone, and each copy keeps its own owner's application.
TEST_F(CaptureEngineTest, EachCopyOfABurstIsCreditedAsItsOwnerAnsweredAtItsNotice)
{
    constexpr std::uint32_t editorHelper = 7, otherHelper = 8;
    frontmost->setOwnerApplication(editorHelper, testing::editor);
    frontmost->setOwnerApplication(otherHelper, testing::helper);
    start();
    // The owner window is set before each copy, because the notice is the moment at which the
    // engine asks which application owns the selection.
    for (const auto& [owner, text] : {std::pair{editorHelper, "first"}, std::pair{otherHelper, "second"}}) {
        pasteboard->setOwnerWindow(owner);
        pasteboard->copyAnnounced({textItem(text)});
    }
    // With both answers withdrawn, a lookup made at the poll would find no application. The second
    // copy is the telling one: falling back to the front application would credit it to the editor
    // instead of the helper.
    frontmost->setOwnerApplication(editorHelper, std::nullopt);
    frontmost->setOwnerApplication(otherHelper, std::nullopt);
    poll();
    // The history runs from newest to oldest, so index 0 is "second".
    const std::vector<ClipSummary> clips = history();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(detail(clips[0].id)->provenance.app, testing::helper) << "second";
    EXPECT_EQ(detail(clips[1].id)->provenance.app, testing::editor) << "first";
}

// A stop that comes while a pass works through a burst waits for the copy in hand and takes no
// further one: once the stop has returned nothing more is stored, so the application can close
// the library and end while later copies of the burst are still waiting.
TEST_F(CaptureEngineTest, AStopWaitsForTheCopyInHandAndStoresNoneOfTheBurstAfterIt)
{
    start();
    for (const char* text : {"first", "second", "third"})
        pasteboard->copyAnnounced({textItem(text)});
    // The pass stops at the question about "first", with two more copies waiting behind it.
    // Without the hold, the pass could finish the burst before the stop is asked for.
    classifier->hold();
    testing::Pending<void> pass(executor, scheduler->fire());
    ASSERT_TRUE(settleUntil([&] { return classifier->questions().size() == 1; }));
    testing::Pending<void> stopping(executor, engine->stop());
    // Runs everything that can run without the classifier's answer, so a stop that did not wait
    // for the copy in hand would have ended by now.
    settle();
    EXPECT_FALSE(stopping.hasEnded()) << "the first copy is still to be stored";
    classifier->release();
    ASSERT_TRUE(settleUntil([&] { return stopping.hasEnded(); }));
    // Checked as soon as the stop has returned and before any further settling, because from that
    // moment the library may be closed.
    EXPECT_EQ(historyTexts(), std::vector<std::string>{"first"});
    settle();
    EXPECT_TRUE(pass.hasEnded());
    // One question means that "second" and "third" were dropped before classification, not merely
    // kept out of the history.
    EXPECT_EQ(classifier->questions().size(), 1u) << "nothing of the burst is looked at after the stop";
}

// The policy comes before any read: a copy the policy would refuse now, or whose types refuse it,
// is not read on notice, and its change is judged from its types alone. Once the policy captures
// again, the next copy is read on notice and kept.
TEST_F(CaptureEngineTest, ACopyThePolicyOrItsTypesRefuseIsNotReadOnNotice)
{
    const AppIdentity vault{"org.example.Vault", "Vault"};
    constexpr std::uint32_t vaultWindow = 7;
    // The front application remains the editor, so the row with the excluded owner can pass only
    // if the policy is asked about the owner of the selection.
    frontmost->setOwnerApplication(vaultWindow, vault);
    struct Case {
        std::string name;
        std::string marker; // none: plain text
        std::function<void()> arrange;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"paused", "", [this] { policy->setDecision(CaptureDecision::skip(LedgerEntry::Kind::skippedPaused)); }, "skippedPaused"},
        {"an excluded owner in the background", "",
         [&] {
             pasteboard->setOwnerWindow(vaultWindow);
             policy->setDecision(vault.bundleID, CaptureDecision::skip(LedgerEntry::Kind::skippedExcludedApp));
         },
         "skippedExcludedApp"},
        {"concealed, kept for no time", "org.nspasteboard.ConcealedType", [] {}, "skippedConcealed"},
        {"transient", "org.nspasteboard.TransientType", [] {}, "skippedTransient"},
        {"an ignored type", "com.example.private",
         [this] { configure([](CaptureConfiguration& configuration) { configuration.ignoredPasteboardTypes = {"com.example.private"}; }); },
         "skippedExcludedApp rule:type"},
    };
    start();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The arrangement has to be in place before the copy is announced, since whether to read
        // is decided at the notice and not at the poll.
        testCase.arrange();
        PasteboardItemSnapshot item = textItem(testCase.name);
        if (!testCase.marker.empty())
            item.representations.push_back(testing::representation(testCase.marker, "secret"));
        pasteboard->copyAnnounced({item});
        poll();
        EXPECT_EQ(ledgerLines().back(), testCase.expected);
        // The list of delivered types is not cleared between rows, so one early read in any row
        // would show in all the rows after it.
        EXPECT_TRUE(pasteboard->deliveredTypes().empty()) << "read before the policy decided";
        // Puts back the general decision, the one for the vault, the owner window and the
        // configuration, so that the next row is refused for its own reason alone.
        policy->setDecision(CaptureDecision::capture());
        policy->setDecision(vault.bundleID, CaptureDecision::capture());
        pasteboard->setOwnerWindow(std::nullopt);
        configure([](CaptureConfiguration&) {});
    }
    EXPECT_TRUE(history().empty());

    pasteboard->copyAnnounced({textItem("after resume")});
    // Checked before the poll, which proves that the notice did the reading. The size is still 1
    // after the poll, because the poll uses that data instead of reading again.
    EXPECT_EQ(pasteboard->deliveredTypes(), std::vector<std::string>{std::string(testing::plainText)}) << "read on notice";
    poll();
    EXPECT_EQ(historyTexts(), std::vector<std::string>{"after resume"});
    EXPECT_EQ(pasteboard->deliveredTypes().size(), 1u) << "read once";
}

TEST_F(CaptureEngineTest, AChangeWithoutTypesIsRetriedForFiveSeconds)
{
    struct Case {
        Duration dataArrivesAfter;
        bool captured;
    };
    start();
    // The two rows sit on either side of the limit: data that arrives after 4999 ms is taken, and
    // at exactly 5000 ms the engine has given up.
    for (const Case& testCase : {Case{Duration::milliseconds(4999), true}, Case{Duration::milliseconds(5000), false}}) {
        const std::string text = "late by " + std::to_string(testCase.dataArrivesAfter.wholeMilliseconds());
        SCOPED_TRACE(text);
        // `copy` also fires the timer, so the engine sees the empty change now, and the five
        // seconds run from this look.
        copy({}); // the owner has not declared its types yet
        time->advance(testCase.dataArrivesAfter);
        // The data joins the change already waiting. If it counted as a new change, the 5000 ms
        // row would be captured too.
        pasteboard->fillIn({textItem(text)});
        poll();
        // A second poll shows that a change once given up is not taken up again later.
        poll();
        const std::vector<std::string> texts = historyTexts();
        EXPECT_EQ(std::find(texts.begin(), texts.end(), text) != texts.end(), testCase.captured);
    }
}

TEST_F(CaptureEngineTest, ANewerChangeEndsTheRetryOfAnEmptyOne)
{
    start();
    copy({});
    copy({textItem("newer")});
    EXPECT_EQ(historyTexts(), std::vector<std::string>{"newer"});
    poll();
    // One question after three polls: the newer copy was classified once, and the empty change did
    // not bring the engine back to the pasteboard's content.
    EXPECT_EQ(classifier->questions().size(), 1u);
}

TEST_F(CaptureEngineTest, MarkersAndThePolicyDecideWhatIsSkipped)
{
    const CaptureDecision paused = CaptureDecision::skip(LedgerEntry::Kind::skippedPaused);
    const CaptureDecision excluded = CaptureDecision::skip(LedgerEntry::Kind::skippedExcludedApp);
    struct Case {
        std::string name;
        std::string marker; // none: plain text
        CaptureDecision decision;
        std::string expected;
        bool policyAsked;
    };
    // Transient and generated types are refused before the policy is asked, so a pause does not
    // show in their entries. A concealed type is weighed after the policy: the last row reports
    // the excluded application and not `skippedConcealed`.
    const std::vector<Case> cases{
        {"transient while paused", "org.nspasteboard.TransientType", paused, "skippedTransient", false},
        {"generated", "org.nspasteboard.AutoGeneratedType", CaptureDecision::capture(), "skippedTransient", false},
        {"another tool's transient type", "com.typeit4me.clipping", CaptureDecision::capture(), "skippedTransient", false},
        {"text while paused", "", paused, "skippedPaused", true},
        {"concealed from an excluded application", "org.nspasteboard.ConcealedType", excluded, "skippedExcludedApp", true},
    };
    start();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        policy->setDecision(testCase.decision);
        // The policy's record grows over the rows, so each row looks at the difference, which is 1
        // when it was asked and 0 when a type had already settled the matter.
        const std::size_t asked = policy->decidedFor().size();
        PasteboardItemSnapshot item = textItem(testCase.name);
        if (!testCase.marker.empty())
            item.representations.push_back(testing::representation(testCase.marker, ""));
        copy({item});
        // Stops the test here if nothing was recorded, since calling `back()` on an empty vector
        // is undefined.
        ASSERT_FALSE(ledger->appended().empty());
        const LedgerEntry entry = ledger->appended().back();
        EXPECT_EQ(rawValue(entry.kind), testCase.expected);
        EXPECT_EQ(entry.appBundleID, testing::editor.bundleID);
        EXPECT_EQ(entry.at, startTime);
        EXPECT_EQ(policy->decidedFor().size() - asked, testCase.policyAsked ? 1u : 0u);
    }
    // One entry per row: a skipped copy is recorded once and not again by later polls.
    EXPECT_EQ(ledger->appended().size(), cases.size());
    EXPECT_TRUE(history().empty());
    EXPECT_TRUE(pasteboard->readPolicies().empty()) << "no skipped copy was read";
}

TEST_F(CaptureEngineTest, ACopyFromAnotherDeviceIsReadWithAtLeastFiveSeconds)
{
    struct Case {
        Duration configured;
        bool remote;
        Duration expected;
    };
    // For a remote copy the larger of the configured time and five seconds holds: 2 s becomes 5 s,
    // while 10 s stays. A local copy keeps its 2 s.
    const std::vector<Case> cases{
        {Duration::seconds(2), true, Duration::seconds(5)},
        {Duration::seconds(10), true, Duration::seconds(10)},
        {Duration::seconds(2), false, Duration::seconds(2)},
    };
    start();
    int copyNumber = 0;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.configured.wholeSeconds());
        // The configuration changes while the engine runs, and the next read has to use the new
        // time without a restart.
        configure([&](CaptureConfiguration& configuration) { configuration.readPolicy.timeout = testCase.configured; });
        PasteboardItemSnapshot item = textItem("copy " + std::to_string(++copyNumber));
        if (testCase.remote)
            item.representations.push_back(testing::representation("com.apple.is-remote-clipboard", ""));
        copy({item});
        EXPECT_EQ(pasteboard->readPolicies().back().timeout, testCase.expected);
    }
}

// Read at the poll or on notice (the parameter), a read that times out leaves its ledger entry
// and keeps what came in; a read on notice that timed out is not read again.
class CaptureEngineTimeOutTest : public CaptureEngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void copyAndPoll(std::vector<PasteboardItemSnapshot> items)
    {
        // True announces the copy, so the read and its time-out happen here, before the poll. With
        // false both happen within the poll.
        if (GetParam())
            pasteboard->copyAnnounced(std::move(items));
        else
            pasteboard->copy(std::move(items));
        poll();
    }
};

TEST_P(CaptureEngineTimeOutTest, AReadThatTimesOutIsRecordedAndKeepsWhatCameIn)
{
    start();
    // The number is how many representations arrive before the read times out. With 0 there is
    // nothing to keep, so the ledger gets the time-out entry and no capture.
    pasteboard->setReadTimeout(0);
    copyAndPoll({textItem("nothing arrived")});
    EXPECT_EQ(ledgerLines(), std::vector<std::string>{"readTimedOut"});
    EXPECT_EQ(ledger->appended().back().appBundleID, testing::editor.bundleID);
    EXPECT_TRUE(history().empty());
    // With the notice this rules out a second attempt at the poll, which would make the count 2.
    EXPECT_EQ(pasteboard->readPolicies().size(), 1u) << "the copy is read once";

    pasteboard->setReadTimeout(1);
    // One representation gets through: the plain text is kept and the HTML is lost. The one copy
    // leaves two entries, the time-out first and then the capture.
    copyAndPoll({testing::itemOf({{"public.utf8-plain-text", "half"}, {"public.html", "<b>half</b>"}})});
    EXPECT_EQ(ledgerLines(), (std::vector<std::string>{"readTimedOut", "readTimedOut", "captured"}));
    EXPECT_EQ(historyTexts(), std::vector<std::string>{"half"});

    pasteboard->setReadTimeout(std::nullopt);
    copyAndPoll({textItem("the next copy")});
    EXPECT_EQ(historyTexts().front(), "the next copy");
}

// `Bool()` supplies false and true, so the test above runs once with the read at the poll and once
// with it on notice.
INSTANTIATE_TEST_SUITE_P(ReadAtThePollOrOnNotice, CaptureEngineTimeOutTest, ::testing::Bool());

TEST_F(CaptureEngineTest, AReadFailureIsLoggedAndTheAccessCheckedAgain)
{
    testing::CapturedLog log;
    start();
    // The pasteboard moved on during the read, which is ordinary: the newer change has its own
    // turn, so nothing is logged.
    pasteboard->setReadError(PasteboardError::changedDuringRead());
    copy({textItem("moved on")});
    EXPECT_EQ(testing::captureErrors(log), std::vector<std::string>{}) << "a newer change is no failure";

    pasteboard->setReadError(PasteboardError::writeFailed());
    // The pass still begins under the old access; with `denied` it would not look at the
    // pasteboard, and no read could fail. The new state is found because the failure makes the
    // engine check the access again.
    pasteboard->setAccessState(PasteboardAccessState::denied);
    copy({textItem("failed")});
    const std::vector<std::string> messages = testing::captureErrors(log);
    ASSERT_EQ(messages.size(), 1u);
    // `rfind` with position 0 tests for a prefix, which leaves the wording of the error itself
    // open.
    EXPECT_EQ(messages[0].rfind("Pasteboard read failed: ", 0), 0u) << messages[0];
    EXPECT_EQ(run(engine->state()), (CaptureState{CaptureState::Blocked{PasteboardAccessState::denied}}));
    EXPECT_TRUE(history().empty());
    // Neither failed read leaves a ledger entry of its own; the one line comes from the access
    // check that followed the second.
    EXPECT_EQ(ledgerLines(), std::vector<std::string>{"permissionChanged pasteboard:denied"});
}

} // namespace
} // namespace tavlo
