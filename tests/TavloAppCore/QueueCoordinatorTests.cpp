// The queue coordinator over the real queue controller (its saved queue in memory), the real queue,
// panel and permissions models, a scripted interceptor and paste service: intercepted pastes in
// order, step mode, the concealed marker, the after-paste key, issues and queueing new copies.
#include "DomainFakes/FakePasteKeyInterceptor.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakeQueueStore.h"
#include "PanelModelTesting.h"
#include "Platform/Log/LogStore.h"
#include "SystemFakes/FakeKeystrokeSynthesizer.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/DebugLoggingSwitch.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/QueueCoordinator.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDomain/ConcealedMarker.h"
#include "TavloQueue/QueueController.h"
#include "TestSupport/Bytes.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace tavlo {
namespace {

using AfterPaste = QueueState::AfterPasteAction;
using testing::FakeKeystrokeSynthesizer;

using testing::bytes;

// Reads the first representation of the first item. A missing payload, a payload without items and
// an item without representations all come out as "", so a test that must tell "nothing pasted"
// from "empty text" checks the optional itself.
std::string textOf(const std::optional<PasteboardPayload>& payload)
{
    if (!payload || payload->items.empty() || payload->items.front().representations.empty())
        return "";
    const SharedBytes& data = payload->items.front().representations.front().data;
    return {data.begin(), data.end()};
}

// Every item has to carry the marker among its representations; one marked item does not cover the
// others. all_of is true for an empty range, so a payload without items counts as concealed, and
// callers pass payloads that have items.
bool isConcealed(const PasteboardPayload& payload)
{
    return std::all_of(payload.items.begin(), payload.items.end(), [](const PasteboardItemSnapshot& item) {
        return std::any_of(item.representations.begin(), item.representations.end(),
                           [](const PasteboardRepresentation& each) { return each.type == concealedType; });
    });
}

// The main loop and clock come from the base class and nothing runs in the background, so a test
// moves each state along itself: a command changes the controller, applyState() hands the result
// to the model and then lets the coordinator decide about the paste key. The members are built in
// the order they are declared, and later ones use earlier ones, so reordering them would hand out
// pointers that are not set yet.
class QueueCoordinatorTest : public testing::PanelModelTest {
protected:
    // The model and the coordinator refer to each other, so neither can get the other while it is
    // made. The links are set here, once the member initialisers have built both.
    QueueCoordinatorTest()
    {
        model->coordinator = coordinator;
        coordinator->model = model;
        coordinator->copyOnly = copyOnly;
        coordinator->panel = panel;
    }

    // The panel's cancelled tasks let it go only once they have run.
    ~QueueCoordinatorTest() override
    {
        coordinator.reset();
        model.reset();
        panel.reset();
        // The destructor body runs before the remaining members and the base class are destroyed,
        // so the controller, the fakes and the loop still exist for whatever the last tasks touch.
        main.runUntilIdle();
    }

    // The synthesiser is a parameter so that a test can pass null or one of its own. The
    // coordinator comes back without its model, panel and copyOnly; whoever calls this sets the
    // links that the test needs.
    std::shared_ptr<QueueCoordinator> makeCoordinator(std::shared_ptr<KeystrokeSynthesizing> keystrokes)
    {
        return QueueCoordinator::make({controller, interceptor, clips, paste, std::move(keystrokes), activity}, preferences, main, clock);
    }

    // Clip n in the history with the text "clip n" as its content.
    ClipSummary stored(std::uint32_t number, Sensitivity sensitivity = Sensitivity::none)
    {
        ClipSummary summary = testing::summary(number, "clip " + std::to_string(number));
        // The sensitivity has to be set before the summary is added, as the history and the
        // caller's copy must agree on it.
        summary.sensitivity = sensitivity;
        clips->add(summary);
        // The content is registered apart from the summary. Its text equals the preview, so "clip
        // 2" identifies the second clip both as an entry's label and as pasted text.
        clips->setContent(summary.id, {{"public.utf8-plain-text", bytes("clip " + std::to_string(number))}});
        return summary;
    }

    // What the root model's state loop does with every state the controller publishes.
    void applyState()
    {
        // The model has to hear the state first: updateInterception() decides by what the model
        // holds, so the other order would settle the paste key by the previous state.
        model->receive(run(controller->state()));
        run(coordinator->updateInterception());
    }

    // Leaves a queue that is still collecting, with the given clips handed in as new copies. With
    // an empty list it leaves a collecting queue without entries, which intercepts the paste key
    // as well.
    void collect(const std::vector<ClipSummary>& summaries)
    {
        run(controller->startCollecting(QueueOrder::fifo));
        // The model learns of collecting before the copies arrive, as it would in ordinary use. A
        // later test leaves this step out on purpose.
        applyState();
        for (const ClipSummary& each : summaries)
            coordinator->handleClipChange(ClipChange{ClipChange::Inserted{each}});
        // handleClipChange() returns before its entry has reached the controller. Reading the
        // state without this wait could miss the last copies.
        run(model->waitForCommands());
        applyState();
    }

    // The paste key pressed, and the states it made reaching the model as the root model's loop
    // hands them on.
    std::optional<PasteboardPayload> press()
    {
        // No value means that the coordinator supplied nothing and the key goes on to the
        // application as it is.
        std::optional<PasteboardPayload> pasted = run(interceptor->press());
        applyState();
        return pasted;
    }

    std::shared_ptr<testing::FakeQueueStore> store = std::make_shared<testing::FakeQueueStore>();
    std::shared_ptr<QueueController> controller = QueueController::make(store, time, main);
    std::shared_ptr<testing::FakePasteKeyInterceptor> interceptor = std::make_shared<testing::FakePasteKeyInterceptor>();
    std::shared_ptr<testing::FakePasteService> paste = std::make_shared<testing::FakePasteService>();
    std::shared_ptr<FakeKeystrokeSynthesizer> keystrokes = std::make_shared<FakeKeystrokeSynthesizer>();
    std::shared_ptr<testing::FakeSystemActivityMonitor> activity = std::make_shared<testing::FakeSystemActivityMonitor>();
    // With both flags granted and the clipboard allowed, tests begin outside step mode. Those that
    // want step mode set the status to false or change the paste mode.
    std::shared_ptr<PermissionsModel> permissions = PermissionsModel::preview(PermissionStatus{true, true, PasteboardAccessState::allowed});
    // This takes a plain pointer. The preferences belong to the base class, whose members are
    // destroyed after the ones declared here.
    std::shared_ptr<CopyOnly> copyOnly = std::make_shared<CopyOnly>(preferences.get(), permissions);
    std::shared_ptr<PanelModel> panel = makeModel({});
    // The model starts from an empty state instead of asking the controller, so it knows nothing
    // of the queue until a test calls applyState() or receive().
    std::shared_ptr<QueueModel> model = QueueModel::make(controller, preferences, QueueState{}, main, clock);
    // Declared last because makeCoordinator() reads the controller, interceptor, paste service and
    // activity monitor declared above.
    std::shared_ptr<QueueCoordinator> coordinator = makeCoordinator(keystrokes);
};

TEST_F(QueueCoordinatorTest, InterceptedPastesTakeTheEntriesInOrderThenGiveTheKeyBack)
{
    collect({stored(1), stored(2), stored(3)});
    ASSERT_TRUE(interceptor->isActive());

    EXPECT_EQ(textOf(press()), "clip 1");
    EXPECT_FALSE(run(controller->state()).isCollecting) << "the first paste ends collecting";
    EXPECT_EQ(textOf(press()), "clip 2");
    EXPECT_EQ(textOf(press()), "clip 3");

    // The notice counts the whole queue, 3 of 3, and not just the last paste. It goes away by
    // itself after 1.2 s, which the end of the test checks.
    EXPECT_EQ(model->notice.get(), QueueNotice::finished(3));
    EXPECT_FALSE(interceptor->isActive());
    EXPECT_FALSE(coordinator->isIntercepting());
    EXPECT_FALSE(press()) << "the next paste key reaches the application unchanged";
    advance(Duration::milliseconds(1200), Duration::milliseconds(100));
    EXPECT_EQ(model->notice.get(), std::nullopt);
}

TEST_F(QueueCoordinatorTest, APasteIntoAnEmptyCollectingQueueEndsItWithoutANotice)
{
    collect({});
    ASSERT_TRUE(interceptor->isActive());

    // Collecting alone turns interception on, so the key is caught although there is nothing to
    // take. The press ends the queue and pastes nothing, and with no entry delivered there is no
    // finish to announce.
    EXPECT_FALSE(press());
    EXPECT_EQ(model->phase(), QueuePhase::none());
    EXPECT_FALSE(interceptor->isActive());
    EXPECT_EQ(model->notice.get(), std::nullopt);
}

TEST_F(QueueCoordinatorTest, InterceptionFollowsThePanelPermissionsAndPasteMode)
{
    collect({stored(1)});
    ASSERT_TRUE(interceptor->isActive());

    // A visible panel switches interception off without switching step mode on. These are separate
    // outcomes: step mode means that pasting by keystroke is not possible or not wanted, while
    // here the key is merely left to the panel.
    panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    run(coordinator->updateInterception());
    EXPECT_FALSE(interceptor->isActive()) << "the visible panel takes the paste key itself";
    EXPECT_FALSE(model->isStepMode.get());
    panel->close(PanelCloseReason::escape);
    run(coordinator->updateInterception());
    EXPECT_TRUE(interceptor->isActive());

    struct Case {
        const char* name;
        bool postEvents;
        PasteRequest::Mode mode;
    };
    // The two cases change one condition at a time. The first withdraws the permissions and keeps
    // direct pasting, the second keeps the permissions and asks for copies, so each is shown to be
    // enough for step mode.
    for (const Case& testCase :
         {Case{"no XTEST", false, PasteRequest::Mode::direct}, Case{"copy only", true, PasteRequest::Mode::copyOnly}}) {
        SCOPED_TRACE(testCase.name);
        permissions->status.set(PermissionStatus{testCase.postEvents, testCase.postEvents, PasteboardAccessState::allowed});
        preferences->pasteMode.set(testCase.mode);
        run(coordinator->updateInterception());
        EXPECT_TRUE(model->isStepMode.get());
        EXPECT_FALSE(interceptor->isActive());
        // Putting both settings back keeps the second case independent of the first, and also
        // shows that step mode is left again and the paste key taken back without restarting the
        // queue.
        permissions->status.set(PermissionStatus{true, true, PasteboardAccessState::allowed});
        preferences->pasteMode.set(PasteRequest::Mode::direct);
        run(coordinator->updateInterception());
        EXPECT_FALSE(model->isStepMode.get());
        EXPECT_TRUE(interceptor->isActive());
    }
}

TEST_F(QueueCoordinatorTest, StepModeCopiesOneEntryPerCommandAndCountsThem)
{
    // Set before collect(), whose calls to applyState() are what put the model into step mode.
    permissions->status.set(PermissionStatus{false, false, PasteboardAccessState::allowed});
    collect({stored(1), stored(2), stored(3)});
    ASSERT_TRUE(model->isStepMode.get());

    // The test hands the model no state between the steps, and the count must be right all the
    // same: the first command gives 1 of 3, the second 2 of 3.
    for (std::int64_t taken = 1; taken <= 2; ++taken) {
        run(coordinator->pasteNext());
        EXPECT_EQ(model->notice.get(), QueueNotice::stepLoaded(taken, 3));
    }
    EXPECT_EQ(paste->copies().size(), 2u);
    EXPECT_TRUE(paste->requests().empty()) << "step mode never pastes by keystroke";
    EXPECT_EQ(textOf(paste->copies().back()), "clip 2");

    run(coordinator->pasteNext());
    // Only now does the test pass the controller's state on, so that the model can be seen to have
    // reached the end of the queue.
    applyState();
    EXPECT_EQ(model->phase(), QueuePhase::none()) << "the last step ends the queue";
    EXPECT_NE(model->notice.get(), QueueNotice::finished(3)) << "no finished notice in step mode";
}

// "Paste Next in Queue" pressed over another application pastes into whatever is in front as the
// paste is made (a request without a target), not into the application the panel pasted into last
// nor the one it last heard of, which can lag behind the desktop; over the shown panel, into the
// application the panel was opened over.
TEST_F(QueueCoordinatorTest, PasteNextGoesToTheApplicationInFrontWhenThePasteIsMade)
{
    const AppIdentity editor{"org.gnome.TextEditor", "Text Editor"};
    // Opening the panel over the editor and closing it after a paste makes the editor both the
    // last application heard of and the last one pasted into. If either were used as a fallback,
    // the first request below would name it.
    panel->frontmostChanged(editor);
    panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    panel->close(PanelCloseReason::pasted);
    collect({stored(1), stored(2)});

    run(coordinator->pasteNext());
    ASSERT_EQ(paste->requests().size(), 1u);
    EXPECT_EQ(paste->requests().front().target, std::nullopt);

    // The same command with the panel shown. Now the application underneath is known, because the
    // panel was opened over it, and the request has to name it.
    panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    run(coordinator->pasteNext());
    ASSERT_EQ(paste->requests().size(), 2u);
    EXPECT_EQ(paste->requests().back().target, editor);
}

TEST_F(QueueCoordinatorTest, UpdatesAskedForDuringAnActivationRunExactlyOneMorePass)
{
    collect({stored(1)});
    run(coordinator->updateInterception());
    // Hands the model an empty queue that the controller does not have, so that the next pass
    // releases the key. The controller keeps clip 1, and the test later returns to the real state.
    model->receive(QueueState{});
    run(coordinator->updateInterception());
    ASSERT_FALSE(interceptor->isActive());
    const int before = interceptor->activations();

    // Every pass tries (and fails) to activate, so the activations count the passes.
    interceptor->setRefusal(std::make_exception_ptr(std::runtime_error("no XTEST")));
    // Put straight into the controller, past the coordinator and the model. The entry has no clip
    // and carries its own payload.
    run(controller->enqueueEntries({QueueEntry{
        UUID::random(), std::nullopt, PasteboardPayload{{PasteboardItemSnapshot{{{"public.utf8-plain-text", bytes("x")}}}}}, "x"}}));
    model->receive(run(controller->state()));
    // The closed gate holds the first pass in the middle of its activation. Pending starts that
    // pass without waiting for its end, where run() would never return.
    interceptor->activationGate.close();
    testing::Pending<void> first(main, coordinator->updateInterception());
    main.runUntilIdle();
    // Both of these calls return while the first pass is still held. They leave a request for
    // another pass behind and do not activate anything themselves.
    run(coordinator->updateInterception());
    run(coordinator->updateInterception());
    interceptor->activationGate.open();
    main.runUntilIdle();
    ASSERT_TRUE(first.hasEnded());

    // Three updates were asked for, yet there are two activations: the held pass, and one pass
    // that serves both later requests. A count of 1 would mean that a change made during the
    // activation was lost, and 3 that requests pile up.
    EXPECT_EQ(interceptor->activations() - before, 2);
    EXPECT_FALSE(coordinator->isIntercepting());
}

TEST_F(QueueCoordinatorTest, EntriesWhoseClipIsGoneAreSkippedWithinTheSameStep)
{
    const ClipSummary first = stored(1);
    const ClipSummary second = stored(2);
    const ClipSummary third = stored(3);
    collect({first, second, third});
    // The clip leaves the history while its entry stays in the queue, so the entry still comes up
    // and its content can no longer be found.
    run(clips->delete_({first.id}));
    // One press gets past the dead entry and delivers the second. Without the skip the user's key
    // press would paste nothing from the queue although entries remain.
    EXPECT_EQ(textOf(press()), "clip 2");

    run(clips->delete_({third.id}));
    EXPECT_FALSE(press()) << "the deleted last entry leaves the clipboard to paste as usual";
    EXPECT_EQ(model->phase(), QueuePhase::none());
    EXPECT_FALSE(interceptor->isActive());
}

TEST_F(QueueCoordinatorTest, SecureInputLetsThePasteKeyThroughWithoutMovingTheQueue)
{
    collect({stored(1)});
    // The readings not named here keep their default values.
    activity->setReadings({.secureInput = true});

    EXPECT_FALSE(press());
    // The cursor has to stay at 0: a key that went through pasted the ordinary clipboard, and
    // advancing would lose clip 1 without its ever being pasted.
    EXPECT_EQ(run(controller->state()).cursor, 0);
    EXPECT_EQ(model->notice.get(), QueueNotice::pausedForSecureInput());
    advance(Duration::seconds(2), Duration::milliseconds(500));
    EXPECT_EQ(model->notice.get(), std::nullopt);
}

TEST_F(QueueCoordinatorTest, SensitiveEntriesCarryTheConcealedMarkerWhicheverWayTheyArePasted)
{
    const ClipSummary secret = stored(1, Sensitivity::sensitive);
    const ClipSummary plain = stored(2);
    // The entry names its clip and has no payload of its own, so the coordinator must look up both
    // the content and the sensitivity.
    const QueueEntry secretEntry{UUID::random(), secret.id, std::nullopt, ""};
    const QueueEntry plainEntry{UUID::random(), plain.id, std::nullopt, "clip 2"};

    const std::optional<PasteboardPayload> direct = run(coordinator->payload(secretEntry));
    ASSERT_TRUE(direct);
    EXPECT_TRUE(isConcealed(*direct));
    // The stored text and the marker. The marker is added beside the content and does not replace
    // it.
    EXPECT_EQ(direct->items.front().representations.size(), 2u);
    EXPECT_FALSE(isConcealed(*run(coordinator->payload(plainEntry))));

    // The same two clips again, this time by way of the interceptor, which must not reach the
    // pasteboard with an unmarked payload.
    collect({secret, plain});
    const std::optional<PasteboardPayload> intercepted = press();
    ASSERT_TRUE(intercepted);
    EXPECT_TRUE(isConcealed(*intercepted));
    EXPECT_FALSE(isConcealed(*press()));
}

TEST_F(QueueCoordinatorTest, TheAfterPasteKeyFollowsOnlyARealPaste)
{
    struct Case {
        const char* name;
        AfterPaste action;
        bool withKeystrokes;
        PasteOutcome outcome;
        std::vector<FakeKeystrokeSynthesizer::Request> posted;
    };
    // Each row that expects no key removes one condition: no action chosen, no synthesiser to post
    // with, or a paste that ended as a mere copy. In the last one nothing was inserted in the
    // target, so a key would act on a field that received no text.
    const std::vector<Case> cases{
        {"tab", AfterPaste::tab, true, PasteOutcome::pasted(), {KeyCombo{48, {}}}},
        {"return", AfterPaste::returnKey, true, PasteOutcome::pasted(), {KeyCombo{36, {}}}},
        {"none", AfterPaste::none, true, PasteOutcome::pasted(), {}},
        {"no synthesiser", AfterPaste::tab, false, PasteOutcome::pasted(), {}},
        {"copied only", AfterPaste::tab, true, PasteOutcome::copiedOnly(CopyOnlyReason::targetUnavailable), {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto synthesizer = std::make_shared<FakeKeystrokeSynthesizer>();
        // A fresh synthesiser and coordinator for each case, so that requests() holds the keys of
        // this case alone. In the case without one the synthesiser is made but not handed over,
        // and paste() has to cope with null.
        const auto subject = makeCoordinator(testCase.withKeystrokes ? synthesizer : nullptr);
        subject->model = model;
        // The action is chosen through the preference; the controller has no queue here.
        preferences->queueAfterPaste.set(testCase.action);
        paste->setOutcome(testCase.outcome);

        run(subject->paste(PasteboardPayload{}));
        advance(Duration::milliseconds(100), Duration::milliseconds(50));
        EXPECT_TRUE(synthesizer->requests().empty()) << "not before 0.15 s";
        // 100 ms and 50 ms more make the 150 ms after which the key is due.
        advance(Duration::milliseconds(50), Duration::milliseconds(50));
        EXPECT_EQ(synthesizer->requests(), testCase.posted);
    }
}

TEST_F(QueueCoordinatorTest, AQueuePasteRestoresTheClipboardUnlessTheUserSaidNever)
{
    // Set directly, without opening the panel. paste() takes the target the panel holds, in
    // contrast to pasteNext(), which names no target while the panel is closed.
    panel->pasteTarget.set(AppIdentity{"org.gnome.TextEditor", "Text Editor"});
    for (const ClipboardRestorePolicy policy :
         {ClipboardRestorePolicy::afterAlteredPastes, ClipboardRestorePolicy::always, ClipboardRestorePolicy::never}) {
        preferences->clipboardRestore.set(policy);
        run(coordinator->paste(PasteboardPayload{}));
        // The service keeps the requests of all rounds, so the last one is the one this policy led
        // to.
        const PasteRequest request = paste->requests().back();
        // Both of the other policies restore, even the one for altered pastes, although the
        // request asks for the original shape.
        EXPECT_EQ(request.restorePreviousClipboard, policy != ClipboardRestorePolicy::never);
        EXPECT_EQ(request.clip, std::nullopt) << "no use is recorded";
        EXPECT_EQ(request.target, panel->pasteTarget.get());
        EXPECT_EQ(request.shape, PasteShape::original);
    }
}

TEST_F(QueueCoordinatorTest, FailuresAreLoggedInTheQueueCategory)
{
    testing::CapturedLog log;
    collect({stored(1)});
    // The error must end in the log. If it left paste(), run() would pass it on and the test would
    // stop here.
    paste->setFailure(std::make_exception_ptr(std::runtime_error("target gone")));
    run(coordinator->paste(PasteboardPayload{}));
    interceptor->setRefusal(std::make_exception_ptr(std::runtime_error("no grab")));
    // Interception is already on, so this pass activates nothing and the refusal stays unnoticed.
    // The empty state that follows releases the key, and the return to the real state makes the
    // one activation that fails. That is why a single interception line is expected.
    run(coordinator->updateInterception());
    model->receive(QueueState{});
    run(coordinator->updateInterception());
    model->receive(run(controller->state()));
    run(coordinator->updateInterception());

    EXPECT_EQ(log.messages("queue"), (std::vector<std::string>{"Queue paste failed: target gone", "Queue interception failed: no grab"}));
}

TEST_F(QueueCoordinatorTest, InterceptorIssuesBecomeNotices)
{
    collect({stored(1)});
    TaskHandle monitor = spawn(main, coordinator->monitorIssues());
    // Lets the monitor start listening before the first issue is sent.
    main.runUntilIdle();

    struct Case {
        InterceptionIssue issue;
        std::optional<QueueNotice> notice;
    };
    for (const Case& testCase :
         {Case{InterceptionIssue::writeFailed, QueueNotice::pasteFailed()}, Case{InterceptionIssue::postFailed, QueueNotice::pasteFailed()},
          Case{InterceptionIssue::pausedForSecureInput, QueueNotice::pausedForSecureInput()},
          Case{InterceptionIssue::resumedAfterSecureInput, std::nullopt}}) {
        SCOPED_TRACE(std::string(caseName(testCase.issue)));
        // Clears what the previous case posted. Otherwise the last case, which expects no notice,
        // would find the secure input one.
        model->notice.set(std::nullopt);
        interceptor->send(testCase.issue);
        main.runUntilIdle();
        EXPECT_EQ(model->notice.get(), testCase.notice);
    }
    // None of the four issues above gives up interception. The loss below does, and it must also
    // reach isIntercepting(), so that a later pass can try again.
    ASSERT_TRUE(coordinator->isIntercepting());
    interceptor->send(InterceptionIssue::interceptionLost);
    main.runUntilIdle();
    EXPECT_FALSE(coordinator->isIntercepting());
    EXPECT_EQ(model->notice.get(), QueueNotice::pasteFailed());
    interceptor->finishIssues();
}

// Only a paste the window read reaches the ledger; an entry it never read is told as a failed
// paste and comes next again, also when its take had finished the queue.
TEST_F(QueueCoordinatorTest, AnEntryTheWindowNeverReadIsNotRecordedAndComesNextAgain)
{
    int recorded = 0;
    // A capturing lambda that is a coroutine reads its captures through the closure, which
    // therefore has to exist while the body runs. The coordinator holds it.
    coordinator->onInterceptedPaste = [&recorded]() -> Task<void> {
        ++recorded;
        co_return;
    };
    collect({stored(1), stored(2)});
    TaskHandle monitor = spawn(main, coordinator->monitorIssues());
    main.runUntilIdle();

    EXPECT_EQ(textOf(press()), "clip 1");
    EXPECT_EQ(recorded, 0) << "nothing is recorded before the window has read it";
    interceptor->send(InterceptionIssue::entryRead);
    main.runUntilIdle();
    EXPECT_EQ(recorded, 1);

    EXPECT_EQ(textOf(press()), "clip 2");
    ASSERT_TRUE(run(controller->state()).entries.empty()) << "the last take ended the queue";
    // The second press finished the queue and may have left its own notice, which must not be
    // mistaken for the one expected below.
    model->notice.set(std::nullopt);
    interceptor->send(InterceptionIssue::entryNotRead);
    main.runUntilIdle();
    // The unread entry went back into a queue that had already ended, and the model learns of that
    // through this state. Only then can interception be on again.
    applyState();
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(model->notice.get(), QueueNotice::pasteFailed());
    EXPECT_TRUE(coordinator->isIntercepting());
    EXPECT_EQ(textOf(press()), "clip 2") << "the unread entry is the next one again";
    interceptor->finishIssues();
}

// Settings' "Debug logging" decides whether the log file keeps the queue's debug lines: the line
// of an entry the window never read is kept while the switch is on, and not once it is off.
TEST_F(QueueCoordinatorTest, TheDebugLoggingSwitchDecidesWhetherTheLogFileKeepsTheQueuesDecisions)
{
    testing::CapturedLog log;
    // The switch acts on the shared log store, following the preference for as long as this object
    // lives.
    const DebugLoggingSwitch debugLogging(preferences->debugLogging, LogStore::shared(), LogStore::defaultFileThreshold);
    const auto putBackLines = [&] {
        return std::ranges::count_if(log.messages("queue"),
                                     [](const std::string& line) { return line.starts_with("Queue: an entry the window never read"); });
    };
    // The second clip keeps the queue from finishing when the first is taken.
    collect({stored(1), stored(2)});
    TaskHandle monitor = spawn(main, coordinator->monitorIssues());
    main.runUntilIdle();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        preferences->debugLogging.set(on);
        EXPECT_EQ(textOf(press()), "clip 1");
        interceptor->send(InterceptionIssue::entryNotRead);
        main.runUntilIdle();
        applyState();
        // One line in both rounds. The first round raises the count from 0 to 1, and the second,
        // with the switch off, adds nothing to it.
        EXPECT_EQ(putBackLines(), 1);
    }
    interceptor->finishIssues();
}

TEST_F(QueueCoordinatorTest, NewCopiesAreQueuedOnceWhilePendingAndOneTimeCodesNever)
{
    const ClipSummary first = stored(1);
    const ClipSummary code = stored(2, Sensitivity::oneTimeCode);
    coordinator->handleClipChange(ClipChange{ClipChange::Inserted{first}});
    run(model->waitForCommands());
    EXPECT_TRUE(run(controller->state()).entries.empty()) << "nothing is queued while not collecting";

    // Of the changes up to the next check, four in all, one makes an entry. The code is refused
    // for its sensitivity, and the later two name a clip that is still waiting in the queue.
    collect({first, code});
    coordinator->handleClipChange(ClipChange{ClipChange::Lifted{first}});
    coordinator->handleClipChange(ClipChange{ClipChange::Updated{first}});
    run(model->waitForCommands());
    applyState();
    ASSERT_EQ(model->state.get().entries.size(), 1u);

    EXPECT_EQ(textOf(press()), "clip 1");
    // The press ended collecting, so it has to be started anew before the copy below can count.
    run(controller->startCollecting(QueueOrder::fifo));
    applyState();
    // The same change as before is now accepted, because the duplicate check looks at entries
    // still to be pasted and this clip has been delivered.
    coordinator->handleClipChange(ClipChange{ClipChange::Lifted{first}});
    run(model->waitForCommands());
    EXPECT_EQ(run(controller->state()).pending().size(), 1u) << "a pasted clip copied again is queued again";
}

// The model hears the controller's states only after the ones before them; copies are judged by
// the queue itself when they reach it.
TEST_F(QueueCoordinatorTest, CopiesAreJudgedByTheQueueNotByTheStateTheModelLastHeard)
{
    const ClipSummary first = stored(1);
    const ClipSummary second = stored(2);
    // There is no applyState() here, so the model still believes that nothing is being collected
    // when the copies arrive.
    run(controller->startCollecting(QueueOrder::fifo));
    coordinator->handleClipChange(ClipChange{ClipChange::Inserted{first}});
    coordinator->handleClipChange(ClipChange{ClipChange::Lifted{first}});
    coordinator->handleClipChange(ClipChange{ClipChange::Inserted{second}});
    run(model->waitForCommands());
    const QueueState collected = run(controller->state());
    ASSERT_EQ(collected.entries.size(), 2u) << "copies made before the model heard of collecting are queued, once each";
    EXPECT_EQ(collected.entries[0].clip, first.id);
    EXPECT_EQ(collected.entries[0].label, "clip 1");
    EXPECT_EQ(collected.entries[1].clip, second.id);

    applyState();
    ASSERT_TRUE(model->state.get().isCollecting);
    // The opposite case: the controller has stopped, while the model still holds a state that says
    // it is collecting.
    run(controller->stopCollecting());
    coordinator->handleClipChange(ClipChange{ClipChange::Inserted{stored(3)}});
    run(model->waitForCommands());
    EXPECT_EQ(run(controller->state()).entries.size(), 2u) << "a copy made after collecting stopped is not queued";
}

} // namespace
} // namespace tavlo
