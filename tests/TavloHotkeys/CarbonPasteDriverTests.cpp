// The hotkey driver of paste-key interception over key grabs without a display, on a virtual
// clock: what each press becomes, what is reported, and which waits and races it survives.
#include "DomainFakes/SampleHotkeys.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "SystemFakes/FakeKeyGrabber.h"
#include "SystemFakes/FakeKeyboardLayoutResolver.h"
#include "SystemFakes/FakeKeystrokeSynthesizer.h"
#include "SystemFakes/FakePasteKeystrokes.h"
#include "SystemFakes/FakePasteboard.h"
#include "TavloHotkeys/CarbonPasteInterceptor.h"
#include "TavloHotkeys/HotkeyCenterPasteSlot.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Gate.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/StreamRecorder.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Outcome = InterceptionOutcome;
using testing::FakeKeyGrabber;
using testing::Pending;
using testing::hotkeys::v;

// The raw modifier bits behind KeyCombo::Modifiers::command, which is the form the fake grabber
// takes in press(), refuse() and its recorded grabs.
constexpr std::uint32_t command = 256;

// One item with one UTF-8 representation. The bytes are copied out of the view, so the payload
// does not depend on the string it was made from.
PasteboardPayload text(std::string_view content)
{
    return {{{{{"public.utf8-plain-text", std::vector<std::uint8_t>(content.begin(), content.end())}}}}};
}

// A press runs from `grabs` through the dispatcher and the centre to the interceptor's driver,
// which asks `handler` for a payload, writes it to `pasteboard`, posts through `synthesizer` and
// reports an outcome. All of it runs on `main`, which moves only when a test runs it, and waits
// end only when `clock` is advanced, so a test can stop between two steps.
class CarbonPasteDriverTest : public ::testing::Test {
protected:
    // The recorder is attached here, before a test can activate or press, so `outcomes` holds the
    // outcomes from the first press on. The stream is moved into it, so tests read outcomes
    // through this recorder.
    CarbonPasteDriverTest()
    {
        handler = [this]() { return answer(this); };
        outcomes.emplace(main, std::move(interceptor.driver().outcomes()));
    }
    // Lets every wait run out and every reader end, so no task outlives the test.
    ~CarbonPasteDriverTest() override
    {
        // The gates open before anything runs: a handler or key lookup still parked at a closed
        // gate would never end, however far the clock went.
        handlerGate.open();
        keyCodeGate.open();
        // A suspended driver keeps looking until secure input is off, so leaving this on would
        // leave it setting timers.
        secureInput = false;
        outcomes.reset();
        // Two seconds outlast the longest wait tested here, the 30 ms pause followed by up to one
        // second for a held key.
        clock.advance(Duration::seconds(2), main);
        main.runUntilIdle();
    }

    // The handler of the tests: counts its calls and gives the next of `payloads` (none once they
    // run out), after the gate lets it.
    static Task<std::optional<PasteboardPayload>> answer(CarbonPasteDriverTest* test)
    {
        // Counted before the gate, so a call that is still waiting there already shows in
        // `handlerCalls`. The payload is picked after the gate. The function is a static coroutine
        // taking the fixture as a parameter because a parameter is copied into the coroutine
        // frame, while the captures of a coroutine lambda live in the lambda object and can be
        // gone when it resumes.
        ++test->handlerCalls;
        co_await test->handlerGate.pass();
        if (test->payloads.empty())
            co_return std::nullopt;
        PasteboardPayload next = test->payloads.front();
        test->payloads.erase(test->payloads.begin());
        co_return next;
    }
    // The key lookup that activation waits for. Closing `keyCodeGate` holds an activation between
    // its start and its first grab.
    static Task<std::uint32_t> keyCode(CarbonPasteDriverTest* test)
    {
        co_await test->keyCodeGate.pass();
        co_return v;
    }

    // Runs the executor until the activation has ended and lets its error through, which the
    // refusal tests rely on. With `keyCodeGate` closed it could not end; such a test holds the
    // task in a Pending instead.
    void activate() { testing::runToEnd(main, interceptor.activate(handler)); }
    void deactivate() { testing::runToEnd(main, interceptor.deactivate()); }
    // The user presses and releases Ctrl+V; false when nothing grabs it.
    bool press()
    {
        // Read before the executor runs, because handling the press unregisters the hotkey for a
        // while; the result tells whether the key was taken at the moment it was pressed.
        const bool grabbed = tap();
        main.runUntilIdle();
        return grabbed;
    }
    // The same without running the executor: the press waits to be handled.
    bool tap() { return grabs->press(v, command) && grabs->release(v, command); }
    void pass(Duration time) { clock.advance(time, main); }
    // True for a grab of whatever key. That is enough here, since the paste hotkey is the one
    // thing these tests register with the centre.
    bool isRegistered() const { return !grabs->grabbed().empty(); }
    // Counts replayed presses as well as pastes, since both go out through the synthesizer.
    std::size_t posts() const { return synthesizer->requests().size(); }

    testing::CapturedLog log;
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<FakeKeyGrabber> grabs = std::make_shared<FakeKeyGrabber>();
    std::shared_ptr<HotkeyDispatcher> dispatcher =
        HotkeyDispatcher::make(grabs, main, std::make_shared<testing::FakeKeyboardLayoutResolver>());
    // Grabs made through this centre carry the interception mode, as the first test checks.
    HotkeyCenter center{dispatcher, KeyGrabbing::Mode::interception};
    std::shared_ptr<testing::FakeKeystrokeSynthesizer> synthesizer = std::make_shared<testing::FakeKeystrokeSynthesizer>();
    std::shared_ptr<testing::FakePasteboard> pasteboard = std::make_shared<testing::FakePasteboard>();
    // The environment's lambdas read these two flags at each call, so a change made in the middle
    // of a test counts from the driver's next question on.
    bool canPost = true;
    bool secureInput = false;
    testing::Gate keyCodeGate;
    testing::Gate handlerGate;
    std::vector<PasteboardPayload> payloads;
    int handlerCalls = 0;
    PasteKeyIntercepting::Handler handler;
    // Declared after all that its environment reads through `this`, so those members are built
    // before it and destroyed after it. The clock is the same one for sleeping and for reading the
    // time, so the measured delays match the waits exactly.
    CarbonPasteInterceptor interceptor{center, testing::pasteKeystrokes(synthesizer, pasteboard), pasteboard,
                                       CarbonPasteDriver::Environment{
                                           [this] { return canPost; },
                                           [this] { return secureInput; },
                                           [this](std::uint32_t keyCode) { return grabs->isKeyDown(keyCode); },
                                           [this] { return keyCode(this); },
                                           [this](Duration duration) { return InterceptionDriver::sleep(&clock, duration); },
                                           [this] { return clock.now(); },
                                       },
                                       main};
    // Optional so that it can be filled once the interceptor exists and emptied by the destructor
    // before the last run of the executor.
    std::optional<testing::StreamRecorder<Outcome>> outcomes;
};

// There is one payload for two presses: the first press pastes it, and the second finds the
// handler empty and is replayed. The second press also shows that the hotkey works again after its
// return.
TEST_F(CarbonPasteDriverTest, EachPressPastesTheHandlersPayloadAndTheHotkeyComesBackAfterThePause)
{
    payloads = {text("first")};
    activate();
    EXPECT_EQ(grabs->grabbed(), (std::vector<FakeKeyGrabber::Grab>{{v, command, KeyGrabbing::Mode::interception}}));
    EXPECT_TRUE(press());
    EXPECT_EQ(pasteboard->writes().at(0).payload, text("first"));
    EXPECT_EQ(pasteboard->writes().at(0).marker, OwnWriteMarker::standard);
    EXPECT_EQ(posts(), 1u);
    EXPECT_FALSE(isRegistered()) << "unregistered around the post";
    pass(Duration::milliseconds(30));
    EXPECT_TRUE(isRegistered());

    press();
    pass(Duration::milliseconds(30));
    EXPECT_EQ(outcomes->values(), (std::vector<Outcome>{Outcome::delivered, Outcome::replayed}))
        << "no payload: the press goes on as the user made it";
    EXPECT_EQ(posts(), 2u);
}

// The first handler must be gone once the second is in, and the swap must not touch the grab: two
// activations, one grab call.
TEST_F(CarbonPasteDriverTest, ASecondActivationOnlySwapsTheHandler)
{
    int firstCalls = 0;
    testing::runToEnd(main, interceptor.activate([&firstCalls]() -> Task<std::optional<PasteboardPayload>> {
        ++firstCalls;
        return testing::ready(std::optional<PasteboardPayload>());
    }));
    activate();
    press();
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(grabs->grabCalls(), 1u);
}

// Deactivation ends while the activation is still waiting for the key code. When the lookup then
// succeeds, the activation has to notice that it was overtaken, grab nothing and end without an
// error.
TEST_F(CarbonPasteDriverTest, ADeactivationDuringTheKeyLookupLeavesNothingRegistered)
{
    keyCodeGate.close();
    Pending<void> activation(main, interceptor.activate(handler));
    main.runUntilIdle();
    deactivate();
    keyCodeGate.open();
    main.runUntilIdle();
    EXPECT_NO_THROW(activation.result());
    EXPECT_EQ(grabs->grabCalls(), 0u);
    EXPECT_FALSE(press());
}

TEST_F(CarbonPasteDriverTest, LogLinesCountFromEachPressIncludingTheWaitBehindEarlierOnes)
{
    // The first press is made at 0 ms, the other two at 4.56 ms, and the handler answers at 16.90
    // ms.
    payloads = {text("1"), text("2"), text("3")};
    activate();
    handlerGate.close();
    press();
    pass(Duration::microseconds(4'560));
    EXPECT_TRUE(tap()) << "while the first waits for its handler the hotkey stays registered";
    tap();
    main.runUntilIdle();
    pass(Duration::microseconds(12'340));
    handlerGate.open();
    main.runUntilIdle();
    // Long enough for the 30 ms pauses that hold back the second and third presses, and for the
    // one after the third.
    pass(Duration::milliseconds(100));
    EXPECT_EQ(outcomes->values(), (std::vector<Outcome>{Outcome::delivered, Outcome::delivered, Outcome::delivered}));
    const std::vector<std::string> lines = log.messages("hotkeys");
    // The first is delivered at 16.90 ms. A 30 ms pause puts the second at 46.90 ms, which is
    // 42.34 ms after its press at 4.56 ms, and the third at 76.90 ms, 72.34 ms after the same
    // moment. Counting from the start of handling instead would give 0 ms for the later two.
    const std::vector<std::string> expected{"Queue paste (Carbon) delivered after 16.9 ms", "Queue paste (Carbon) delivered after 42.3 ms",
                                            "Queue paste (Carbon) delivered after 72.3 ms"};
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(CarbonPasteDriverTest, ARefusedWriteSkipsTheKeystrokeAndThePauseAndIsReportedToEverySubscriber)
{
    testing::StreamRecorder<InterceptionIssue> first(main, interceptor.issues());
    testing::StreamRecorder<InterceptionIssue> second(main, interceptor.issues());
    // The refused write uses up its payload, since the handler has already handed it over. The
    // second press therefore pastes "after".
    payloads = {text("refused"), text("after")};
    activate();
    pasteboard->setRefusesWrites(true);
    press();
    EXPECT_EQ(posts(), 0u);
    EXPECT_TRUE(isRegistered()) << "the hotkey stays";
    pasteboard->setRefusesWrites(false);
    // No time passes on the clock between the two presses, so this one could not be delivered if
    // the refused write had started a pause.
    press();
    EXPECT_EQ(posts(), 1u) << "the next press is handled at once";
    EXPECT_EQ(first.values(), std::vector<InterceptionIssue>{InterceptionIssue::writeFailed});
    EXPECT_EQ(second.values(), std::vector<InterceptionIssue>{InterceptionIssue::writeFailed});
    EXPECT_EQ(outcomes->values(), (std::vector<Outcome>{Outcome::writeFailed, Outcome::delivered}));
}

TEST_F(CarbonPasteDriverTest, AFailedPostIsReportedAndPausedAfterLikeASuccess)
{
    testing::StreamRecorder<InterceptionIssue> issues(main, interceptor.issues());
    // With `payloads` empty the press is to be replayed, so the keystroke refused here is the
    // replay. The driver reports that as a failed post, not as a replay.
    activate();
    synthesizer->setRefusal(SynthesisError(SynthesisError::Code::notTrusted));
    press();
    EXPECT_EQ(outcomes->values(), std::vector<Outcome>{Outcome::postFailed});
    EXPECT_EQ(issues.values(), std::vector<InterceptionIssue>{InterceptionIssue::postFailed});
    EXPECT_FALSE(isRegistered());
    pass(Duration::milliseconds(30));
    EXPECT_TRUE(isRegistered());
}

// The first press is already in the handler when interception ends, so it is finished as a paste.
// The two behind it have not been given to the handler; they go out as the user's own keystrokes,
// and the payload "never" stays unused.
TEST_F(CarbonPasteDriverTest, PressesWaitingAtDeactivationAreReplayed)
{
    payloads = {text("taken"), text("never")};
    activate();
    handlerGate.close();
    press();
    tap();
    tap();
    main.runUntilIdle();
    // This returns while the first press still waits at the closed gate, so deactivation gives the
    // key back without waiting for the handler.
    deactivate();
    EXPECT_TRUE(grabs->grabbed().empty());
    handlerGate.open();
    main.runUntilIdle();
    pass(Duration::milliseconds(100));
    EXPECT_EQ(outcomes->values(), (std::vector<Outcome>{Outcome::delivered, Outcome::replayed, Outcome::replayed}));
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_FALSE(isRegistered()) << "an ended interception is not registered again";
}

TEST_F(CarbonPasteDriverTest, TheHotkeyComesBackAtMostASecondAfterThePauseWhileVIsHeld)
{
    activate();
    // The driver's environment asks the grabber whether the key is down, so this stands for a user
    // who keeps V pressed after the paste.
    grabs->setKeyDown(v, true);
    press();
    // The 30 ms pause comes first and the wait for the release after it, so the limit falls at
    // 1030 ms. At 1020 ms the hotkey is still away; 10 ms later it is back although V is still
    // down.
    pass(Duration::milliseconds(30 + 990));
    EXPECT_FALSE(isRegistered());
    pass(Duration::milliseconds(10));
    EXPECT_TRUE(isRegistered());
    EXPECT_EQ(clock.pendingTimerCount(), 0u);
}

// The first press got past the check for secure input and is replayed for want of a payload. After
// its pause the driver turns to the queue, finds secure input on and suspends. The two queued
// presses together give one suspension and no replay.
TEST_F(CarbonPasteDriverTest, SecureInputSuspendsInterceptionUntilItIsOff)
{
    testing::StreamRecorder<InterceptionIssue> issues(main, interceptor.issues());
    activate();
    handlerGate.close();
    press(); // delivered while secure input is off: waits for the handler
    secureInput = true;
    tap();
    tap();
    main.runUntilIdle();
    handlerGate.open();
    main.runUntilIdle();
    pass(Duration::milliseconds(30));
    EXPECT_FALSE(isRegistered()) << "suspended";
    EXPECT_EQ(handlerCalls, 1) << "the queued presses are dropped";
    // A whole second with secure input on leaves the driver suspended, and repeated looks add no
    // further outcome. Once it is off, 250 ms are enough for the next look to notice and register
    // the hotkey again.
    pass(Duration::seconds(1));
    secureInput = false;
    pass(Duration::milliseconds(250));
    EXPECT_TRUE(isRegistered());
    EXPECT_EQ(outcomes->values(),
              (std::vector<Outcome>{Outcome::replayed, Outcome::suspendedForSecureInput, Outcome::resumedAfterSecureInput}));
    EXPECT_EQ(issues.values(),
              (std::vector<InterceptionIssue>{InterceptionIssue::pausedForSecureInput, InterceptionIssue::resumedAfterSecureInput}));
}

// The clock runs once with secure input still on and once with it off, so a look left over from
// the suspension would show as a resumption, a grab or a pending timer.
TEST_F(CarbonPasteDriverTest, DeactivatingWhileSuspendedStopsTheLookingWithoutAResumption)
{
    activate();
    secureInput = true;
    press();
    deactivate();
    pass(Duration::milliseconds(250));
    secureInput = false;
    pass(Duration::seconds(1));
    EXPECT_EQ(outcomes->values(), std::vector<Outcome>{Outcome::suspendedForSecureInput});
    EXPECT_FALSE(isRegistered());
    EXPECT_EQ(clock.pendingTimerCount(), 0u);
}

// A refused activation reaches its caller as an exception. When the hotkey cannot be registered
// again after a post there is no caller, so that loss is reported as an issue.
TEST_F(CarbonPasteDriverTest, RefusalsOfTheHotkey)
{
    canPost = false;
    EXPECT_THROW(activate(), SynthesisError);
    canPost = true;
    grabs->refuse(v, command, KeyGrabbing::Outcome::taken);
    EXPECT_THROW(activate(), HotkeyError);
    EXPECT_FALSE(press());
    EXPECT_EQ(center.onEvent, nullptr) << "the slot gave the centre's callback back";

    testing::StreamRecorder<InterceptionIssue> issues(main, interceptor.issues());
    grabs->allow(v, command);
    activate();
    press();
    // Set while the hotkey is off around the post of the press above, so the refusal meets the
    // registration at the end of the 30 ms pause.
    grabs->refuse(v, command, KeyGrabbing::Outcome::unavailable);
    pass(Duration::milliseconds(30));
    EXPECT_EQ(issues.values(), std::vector<InterceptionIssue>{InterceptionIssue::interceptionLost});
    const std::vector<std::string> lines = log.messages("hotkeys");
    for (const char* line : {"Queue interception (Carbon) not activated: PostEvent access is not granted",
                             "Queue interception (Carbon) could not register Ctrl+V: Another program holds this shortcut; "
                             "choose another combination",
                             "Queue interception (Carbon) could not re-register Ctrl+V: The desktop refused the "
                             "shortcut (status -9868)"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST(HotkeyCenterPasteSlotTest, TheSlotTakesThePressesOfItsActionAndPassesOnTheRest)
{
    ManualExecutor main;
    auto grabs = std::make_shared<FakeKeyGrabber>();
    HotkeyCenter center(HotkeyDispatcher::make(grabs, main, std::make_shared<testing::FakeKeyboardLayoutResolver>()));
    std::vector<HotkeyEvent> passedOn;
    // Set before the slot is installed: the slot takes over the centre's callback and has to hand
    // on to this one whatever is not its own.
    center.onEvent = [&](const HotkeyEvent& event) { passedOn.push_back(event); };
    HotkeyCenterPasteSlot slot(center);
    int presses = 0;
    slot.install([&] { ++presses; });
    slot.install([] { FAIL() << "a second installation changes nothing"; });
    slot.register_({v, KeyCombo::Modifiers::command});
    const HotkeyAction panel(HotkeyAction::Case::togglePanel);
    center.register_({9, KeyCombo::Modifiers(2304)}, panel);
    for (const auto& [keyCode, modifiers] : {std::pair{v, command}, std::pair{9u, 2304u}}) {
        grabs->press(keyCode, modifiers);
        grabs->release(keyCode, modifiers);
    }
    main.runUntilIdle();
    // The paste key was pressed and released but counts once, so its release is swallowed. The
    // other action's press and release both arrive at the earlier callback.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(passedOn, (std::vector<HotkeyEvent>{{panel, HotkeyEvent::Phase::pressed}, {panel, HotkeyEvent::Phase::released}}));
    // The second call must change nothing. After both, the panel's combo is still registered and
    // the centre has a callback again.
    slot.uninstall();
    slot.uninstall();
    EXPECT_EQ(center.registeredCombos().size(), 1u);
    ASSERT_TRUE(center.onEvent);
}

TEST(InterceptionIssueHubTest, EachSubscriberKeepsTheNewestSixteenAndAnEndedOneIsForgotten)
{
    ManualExecutor main;
    testing::RunsToRestAtExit atExit(main);
    InterceptionIssueHub hub;
    AsyncStream<InterceptionIssue> idle = hub.stream();
    {
        // Ends at the closing brace, and the hub must then no longer count it.
        AsyncStream<InterceptionIssue> ended = hub.stream();
    }
    EXPECT_EQ(hub.subscriberCount(), 1u);
    // Numbers 0 to 3 are write failures and 4 to 19 are the newest sixteen, all post failures.
    // Nothing reads meanwhile, so a buffer that kept the oldest, or more than sixteen, would show
    // a write failure.
    for (int index = 0; index < 20; ++index)
        hub.publish(index < 4 ? InterceptionIssue::writeFailed : InterceptionIssue::postFailed);
    testing::StreamRecorder<InterceptionIssue> reading(main, std::move(idle));
    main.runUntilIdle();
    EXPECT_EQ(reading.values(), std::vector<InterceptionIssue>(16, InterceptionIssue::postFailed));
}

} // namespace
} // namespace tavlo
