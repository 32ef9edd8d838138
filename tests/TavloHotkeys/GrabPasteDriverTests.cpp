// The hotkey driver of paste-key interception over key grabs without a display, on a virtual
// clock: what each press becomes in the window it was made in, what is reported, and which waits
// and races it survives.
#include "DomainFakes/SampleHotkeys.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakeKeyGrabber.h"
#include "SystemFakes/FakeKeyboardLayoutResolver.h"
#include "SystemFakes/FakeKeystrokeSynthesizer.h"
#include "SystemFakes/FakePasteboard.h"
#include "TavloHotkeys/GrabPasteInterceptor.h"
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

// Raw modifier bits, as the fake grabber takes them. They are combined with | for Ctrl+Shift+V.
constexpr std::uint32_t command = 256;
constexpr std::uint32_t shift = 512;

PasteboardPayload text(std::string_view content)
{
    return {{{{{"public.utf8-plain-text", std::vector<std::uint8_t>(content.begin(), content.end())}}}}};
}

// The three keys the driver takes. Two of them lie on the key found by the layout lookup, so
// nothing can be grabbed before that lookup has ended.
const KeyCombo ctrlV{v, KeyCombo::Modifiers::command};
const KeyCombo shiftInsert = shiftInsertCombo();
const KeyCombo ctrlShiftV{v, {KeyCombo::Modifiers::command, KeyCombo::Modifiers::shift}};
// Window classes as X11 windows carry them, an instance name and a class name. They are what tells
// a terminal, where pasting takes another keystroke, from an ordinary window.
const WindowClass terminal{"xterm", "XTerm"};
const WindowClass textEditor{"gedit", "Gedit"};
// The values need only differ; the fixture's constructor gives each window its class.
constexpr std::uint32_t terminalWindow = 0x400007;
constexpr std::uint32_t editorWindow = 0x600003;

using Request = testing::FakeKeystrokeSynthesizer::Request;
// A request is either this general paste shortcut or a particular key combination. The difference
// shows what happened to a Ctrl+V in an editor: a payload goes out as the shortcut, a replay as
// the combination the user pressed.
const Request pasteShortcut = testing::FakeKeystrokeSynthesizer::PasteShortcut{};

// A press is taken with the window it was made in and queued. The driver then either asks
// `handler` for a payload, writes it and lets the poster choose the keystroke for that window, or
// sends the key on as it was pressed. The next press waits for the pause and for the window to
// read the entry. The executor and the clock move only when a test moves them.
class GrabPasteDriverTest : public ::testing::Test {
protected:
    GrabPasteDriverTest()
    {
        handler = [this]() { return answer(this); };
        outcomes.emplace(main, std::move(interceptor.driver().outcomes()));
        // The application in front stays an editor in all these tests. A paste made the terminal's
        // way can therefore come only from the class of the window the press was made in.
        frontmost->setWindowClass(textEditor);
        frontmost->setClassOfWindow(terminalWindow, terminal);
        frontmost->setClassOfWindow(editorWindow, textEditor);
    }
    // Lets every wait run out and every reader end, so no task outlives the test.
    ~GrabPasteDriverTest() override
    {
        // Whatever a test may have left the driver waiting for is granted before the clock moves:
        // the handler, the key lookup, the end of secure input and the reading of the entry.
        handlerGate.open();
        keyCodeGate.open();
        secureInput = false;
        pasteboard->setWriteTaken(true);
        outcomes.reset();
        // More than the two seconds the driver may wait for an entry to be read, plus the pause
        // after a post.
        clock.advance(Duration::seconds(3), main);
        main.runUntilIdle();
    }

    // The handler of the tests: counts its calls and gives the next of `payloads` (none once they
    // run out), after the gate lets it.
    static Task<std::optional<PasteboardPayload>> answer(GrabPasteDriverTest* test)
    {
        // The call is counted before the gate and the payload taken after it, so a test can see
        // that the handler has been asked while no entry has yet left the list.
        ++test->handlerCalls;
        co_await test->handlerGate.pass();
        // Guards front() and erase(), which need an element; with none left the press is replayed.
        if (test->payloads.empty())
            co_return std::nullopt;
        PasteboardPayload next = test->payloads.front();
        test->payloads.erase(test->payloads.begin());
        co_return next;
    }
    // Activation awaits this before its first grab, so a closed gate holds it there.
    static Task<std::uint32_t> keyCode(GrabPasteDriverTest* test)
    {
        co_await test->keyCodeGate.pass();
        co_return v;
    }

    // Needs an open `keyCodeGate`, since it runs until the activation has ended. An error of the
    // activation comes out of this call.
    void activate() { testing::runToEnd(main, interceptor.activate(handler)); }
    void deactivate() { testing::runToEnd(main, interceptor.deactivate()); }
    // The user presses and releases Ctrl+V (or another key) in the window; false when nothing grabs it.
    bool press(KeyCombo key = ctrlV, std::uint32_t window = editorWindow)
    {
        // Kept from before the executor runs, since handling a press can end in a suspension that
        // gives the keys back.
        const bool grabbed = tap(key, window);
        main.runUntilIdle();
        return grabbed;
    }
    // The same without running the executor: the press waits to be handled.
    bool tap(KeyCombo key = ctrlV, std::uint32_t window = editorWindow)
    {
        // Set before the key goes down, because the press takes the window with it. Later taps may
        // name another window while this one still waits.
        grabs->setFrontWindow(window);
        // A press nobody grabs is not followed by a release, and the result is false.
        return grabs->press(key.keyCode, key.modifiers.rawValue) && grabs->release(key.keyCode, key.modifiers.rawValue);
    }
    void pass(Duration time) { clock.advance(time, main); }
    // True while at least one of the three keys is taken; tests that need the exact number look at
    // the size of grabbed().
    bool isRegistered() const { return !grabs->grabbed().empty(); }
    std::size_t posts() const { return synthesizer->requests().size(); }
    std::vector<std::string> written(const testing::FakePasteboard& selection) const
    {
        std::vector<std::string> texts;
        for (const testing::FakePasteboard::Write& write : selection.writes()) {
            // Reads back what text() builds, the first representation of the first item. A write
            // without one makes at() throw and fails the test.
            const SharedBytes& data = write.payload.items.at(0).representations.at(0).data;
            texts.emplace_back(data.begin(), data.end());
        }
        return texts;
    }

    testing::CapturedLog log;
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<FakeKeyGrabber> grabs = std::make_shared<FakeKeyGrabber>();
    std::shared_ptr<HotkeyDispatcher> dispatcher =
        HotkeyDispatcher::make(grabs, main, std::make_shared<testing::FakeKeyboardLayoutResolver>());
    HotkeyCenter center{dispatcher, KeyGrabbing::Mode::interception};
    std::shared_ptr<testing::FakeKeystrokeSynthesizer> synthesizer = std::make_shared<testing::FakeKeystrokeSynthesizer>();
    // The X11 clipboard and, below it, the PRIMARY selection. They are separate fakes, so a test
    // can tell which of the two received a paste.
    std::shared_ptr<testing::FakePasteboard> pasteboard = std::make_shared<testing::FakePasteboard>();
    std::shared_ptr<testing::FakePasteboard> primary = std::make_shared<testing::FakePasteboard>();
    std::shared_ptr<testing::FakeFrontmostAppTracker> frontmost = std::make_shared<testing::FakeFrontmostAppTracker>();
    bool canPost = true;
    bool secureInput = false;
    testing::Gate keyCodeGate;
    testing::Gate handlerGate;
    std::vector<PasteboardPayload> payloads;
    int handlerCalls = 0;
    PasteKeyIntercepting::Handler handler;
    // The poster and the interceptor share `pasteboard`, so the entry written is the one whose
    // reading is watched. The environment has no question about held keys, because the grabs stay
    // in place through a post. The member comes after everything its lambdas read, so it is
    // destroyed before them.
    GrabPasteInterceptor interceptor{
        center, std::make_shared<PasteKeystrokePoster>(PasteKeystrokePoster::Services{synthesizer, frontmost, pasteboard, primary}),
        pasteboard,
        GrabPasteDriver::Environment{
            [this] { return canPost; },
            [this] { return secureInput; },
            [this] { return keyCode(this); },
            [this](Duration duration) { return InterceptionDriver::sleep(&clock, duration); },
            [this] { return clock.now(); },
        },
        main};
    std::optional<testing::StreamRecorder<Outcome>> outcomes;
};

// The keys stay taken from the window through every post, so a press made while another is
// delivered is never the window's: it waits its turn.
TEST_F(GrabPasteDriverTest, ThePasteKeysStayTakenAndEachPressWaitsItsTurnCountedFromItsOwnPress)
{
    // Three payloads for four presses. The first press is made at 0 ms and the next two at 4.56
    // ms. The handler answers at 16.90 ms, and the fourth press follows at that moment, right
    // after the first post.
    payloads = {text("1"), text("2"), text("3")};
    activate();
    EXPECT_EQ(grabs->grabbed(),
              (std::vector<FakeKeyGrabber::Grab>{{v, command, KeyGrabbing::Mode::interception},
                                                 {shiftInsert.keyCode, shift, KeyGrabbing::Mode::interception},
                                                 {v, command | shift, KeyGrabbing::Mode::interception}}));
    handlerGate.close();
    press();
    pass(Duration::microseconds(4'560));
    EXPECT_TRUE(tap());
    tap();
    main.runUntilIdle();
    pass(Duration::microseconds(12'340));
    handlerGate.open();
    main.runUntilIdle();
    EXPECT_TRUE(tap()) << "still taken between the posts";
    // With 30 ms between posts the second goes out at 46.90 ms, the third at 76.90 ms and the
    // replay of the fourth at 106.90 ms.
    pass(Duration::milliseconds(200));
    EXPECT_EQ(outcomes->values(), (std::vector<Outcome>{Outcome::delivered, Outcome::delivered, Outcome::delivered, Outcome::replayed}));
    EXPECT_EQ(written(*pasteboard), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(pasteboard->writes().at(0).marker, OwnWriteMarker::standard);
    EXPECT_EQ(synthesizer->requests(), (std::vector<Request>{pasteShortcut, pasteShortcut, pasteShortcut, ctrlV}))
        << "no payload: the press goes on as the user made it";
    // The keys were not given back even once, which a check of the grabs between the posts could
    // miss.
    EXPECT_EQ(grabs->ungrabCalls(), 0u);
    const std::vector<std::string> lines = log.messages("hotkeys");
    // Counted from each press: 16.90 ms for the first, 46.90 - 4.56 = 42.34 ms for the second and
    // 76.90 - 4.56 = 72.34 ms for the third.
    const std::vector<std::string> expected{"Queue paste (key grab) delivered after 16.9 ms",
                                            "Queue paste (key grab) delivered after 42.3 ms",
                                            "Queue paste (key grab) delivered after 72.3 ms"};
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// The next press writes the clipboard again: before the window has read this paste, that would
// paste the newer entry twice.
TEST_F(GrabPasteDriverTest, TheNextPressWaitsUntilTheWindowHasReadThePastedEntryAtMostTwoSeconds)
{
    testing::StreamRecorder<InterceptionIssue> issues(main, interceptor.issues());
    payloads = {text("first"), text("second"), text("third"), text("fourth")};
    activate();
    // From here on a written entry counts as unread, so the first paste stays open and the second
    // press stays in the queue, far beyond the usual 30 ms.
    pasteboard->setWriteTaken(false);
    press();
    tap();
    pass(Duration::milliseconds(500));
    EXPECT_EQ(written(*pasteboard), std::vector<std::string>{"first"});
    pasteboard->setWriteTaken(true);
    // The driver notices the reading within 50 ms and goes straight on to the second press.
    pass(Duration::milliseconds(50));
    EXPECT_EQ(written(*pasteboard), (std::vector<std::string>{"first", "second"}));

    pasteboard->setWriteTaken(false);
    tap();
    tap();
    // The third entry is written at the latest when the pause after the second ends, so its two
    // seconds are not over yet and the fourth press is held back. The further 200 ms carry the
    // clock past the limit, even with that pause added.
    pass(Duration::milliseconds(1'900));
    EXPECT_EQ(written(*pasteboard).size(), 3u);
    pass(Duration::milliseconds(200));
    EXPECT_EQ(written(*pasteboard).size(), 4u) << "a window that never reads holds the next press back no longer";
    // Four entries were written but there are three outcomes: the fourth is still waiting to be
    // read when the test looks.
    EXPECT_EQ(outcomes->values(), (std::vector<Outcome>{Outcome::delivered, Outcome::delivered, Outcome::notRead}))
        << "an entry never read is not delivered";
    EXPECT_EQ(
        issues.values(),
        (std::vector<InterceptionIssue>{InterceptionIssue::entryRead, InterceptionIssue::entryRead, InterceptionIssue::entryNotRead}));
}

// The window the key was pressed in decides whether it moves the queue and which keystroke
// pastes, whichever window is in front when the press comes up for delivery.
TEST_F(GrabPasteDriverTest, APressGoesByTheWindowItWasMadeIn)
{
    // `movesQueue` says whether the handler is asked and its payload pasted. If not, the key
    // belongs to the window and is sent on unchanged.
    struct Case {
        const char* name;
        KeyCombo key;
        std::uint32_t window;
        bool movesQueue;
        Request posted;
    };
    // In a terminal all three keys paste the next entry, and all three become Shift+Insert. In an
    // editor only Ctrl+V does so; Shift+Insert and Ctrl+Shift+V may mean something else there and
    // go through as pressed.
    const std::vector<Case> cases{
        {"Ctrl+V in an editor", ctrlV, editorWindow, true, pasteShortcut},
        {"Ctrl+V in a terminal", ctrlV, terminalWindow, true, shiftInsert},
        {"Shift+Insert in a terminal", shiftInsert, terminalWindow, true, shiftInsert},
        {"Ctrl+Shift+V in a terminal", ctrlShiftV, terminalWindow, true, shiftInsert},
        {"Shift+Insert in an editor", shiftInsert, editorWindow, false, shiftInsert},
        {"Ctrl+Shift+V in an editor", ctrlShiftV, editorWindow, false, ctrlShiftV},
    };
    activate();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Replaces the list and does not add to it, since a case that does not move the queue
        // leaves its payload unused and the next case would get it.
        payloads = {text(testCase.name)};
        const int callsBefore = handlerCalls;
        const std::size_t primaryWrites = primary->writes().size();
        ASSERT_TRUE(press(testCase.key, testCase.window));
        // Ends the pause, so that the next case's press is handled as soon as it is made.
        pass(Duration::milliseconds(30));
        EXPECT_EQ(handlerCalls - callsBefore, testCase.movesQueue ? 1 : 0);
        EXPECT_EQ(synthesizer->requests().back(), testCase.posted);
        // Shift+Insert in terminals such as xterm pastes PRIMARY, not the clipboard, so the entry
        // has to be there too. A press that is only sent on leaves PRIMARY alone.
        const bool inTerminal = testCase.movesQueue && testCase.window == terminalWindow;
        // Asserted, not merely expected, because back() below would be undefined on an empty list.
        ASSERT_EQ(primary->writes().size(), primaryWrites + (inTerminal ? 1 : 0)) << "PRIMARY holds a terminal's paste";
        if (inTerminal) {
            EXPECT_EQ(written(*primary).back(), testCase.name);
        }
    }
}

TEST_F(GrabPasteDriverTest, ASecondActivationOnlySwapsTheHandler)
{
    int firstCalls = 0;
    testing::runToEnd(main, interceptor.activate([&firstCalls]() -> Task<std::optional<PasteboardPayload>> {
        ++firstCalls;
        return testing::ready(std::optional<PasteboardPayload>());
    }));
    // One activation grabs several keys, so the count is compared with its value before the second
    // activation and not with a fixed number.
    const std::size_t grabCalls = grabs->grabCalls();
    activate();
    press();
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(grabs->grabCalls(), grabCalls);
}

TEST_F(GrabPasteDriverTest, ADeactivationDuringTheKeyLookupLeavesNothingRegistered)
{
    keyCodeGate.close();
    // Held as a pending task because activate() would run until an end that cannot come while the
    // gate is closed.
    Pending<void> activation(main, interceptor.activate(handler));
    main.runUntilIdle();
    deactivate();
    keyCodeGate.open();
    main.runUntilIdle();
    // Being overtaken by a deactivation is no error: the activation ends normally, having grabbed
    // nothing.
    EXPECT_NO_THROW(activation.result());
    EXPECT_EQ(grabs->grabCalls(), 0u);
    EXPECT_FALSE(press());
}

TEST_F(GrabPasteDriverTest, ARefusedWriteSkipsTheKeystrokeAndThePauseAndIsReportedToEverySubscriber)
{
    testing::StreamRecorder<InterceptionIssue> first(main, interceptor.issues());
    testing::StreamRecorder<InterceptionIssue> second(main, interceptor.issues());
    payloads = {text("refused"), text("after")};
    activate();
    pasteboard->setRefusesWrites(true);
    // The handler gives up "refused" before the write fails, so that entry is spent and the next
    // press gets "after".
    press();
    EXPECT_EQ(posts(), 0u);
    pasteboard->setRefusesWrites(false);
    press();
    EXPECT_EQ(posts(), 1u) << "the next press is handled at once";
    // The refused entry was never on the clipboard, so the one reading reported belongs to the
    // second press.
    const std::vector<InterceptionIssue> expected{InterceptionIssue::writeFailed, InterceptionIssue::entryRead};
    EXPECT_EQ(first.values(), expected);
    EXPECT_EQ(second.values(), expected);
    EXPECT_EQ(outcomes->values(), (std::vector<Outcome>{Outcome::writeFailed, Outcome::delivered}));
}

TEST_F(GrabPasteDriverTest, AFailedPostIsReportedAndPausedAfterLikeASuccess)
{
    testing::StreamRecorder<InterceptionIssue> issues(main, interceptor.issues());
    activate();
    synthesizer->setRefusal(SynthesisError(SynthesisError::Code::notTrusted));
    press();
    // A second press right behind the first makes the pause visible. The grabs cannot show it,
    // since they stay in place during a pause.
    tap();
    main.runUntilIdle();
    EXPECT_EQ(outcomes->values(), std::vector<Outcome>{Outcome::postFailed});
    EXPECT_EQ(issues.values(), std::vector<InterceptionIssue>{InterceptionIssue::postFailed});
    // Both presses are replays, there being no payloads, and the synthesizer refuses both. The
    // second failure appears only now, 30 ms after the first, so a failed post holds the next
    // press back like a successful one.
    pass(Duration::milliseconds(30));
    EXPECT_EQ(outcomes->values(), (std::vector<Outcome>{Outcome::postFailed, Outcome::postFailed}));
    EXPECT_TRUE(isRegistered());
}

// Only the press already given to the handler may still take an entry. The two behind it are sent
// on as pressed, so the user loses no keystroke and the queue does not move after interception has
// ended.
TEST_F(GrabPasteDriverTest, PressesWaitingAtDeactivationAreReplayed)
{
    payloads = {text("taken"), text("never")};
    activate();
    handlerGate.close();
    press();
    tap();
    tap();
    main.runUntilIdle();
    deactivate();
    // All three keys are free at once, while the first press is still waiting for its handler.
    EXPECT_TRUE(grabs->grabbed().empty());
    handlerGate.open();
    main.runUntilIdle();
    pass(Duration::milliseconds(100));
    EXPECT_EQ(outcomes->values(), (std::vector<Outcome>{Outcome::delivered, Outcome::replayed, Outcome::replayed}));
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_FALSE(isRegistered()) << "an ended interception is not registered again";
}

// Secure input is checked as each press comes up for delivery. The first had passed that check and
// is replayed; the next one finds secure input on, which gives back the keys and drops the whole
// queue under one suspension.
TEST_F(GrabPasteDriverTest, SecureInputSuspendsInterceptionUntilItIsOff)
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
    pass(Duration::seconds(1));
    secureInput = false;
    pass(Duration::milliseconds(250));
    // All three keys come back, not just Ctrl+V.
    EXPECT_EQ(grabs->grabbed().size(), 3u);
    EXPECT_EQ(outcomes->values(),
              (std::vector<Outcome>{Outcome::replayed, Outcome::suspendedForSecureInput, Outcome::resumedAfterSecureInput}));
    EXPECT_EQ(issues.values(),
              (std::vector<InterceptionIssue>{InterceptionIssue::pausedForSecureInput, InterceptionIssue::resumedAfterSecureInput}));
}

// With the keys already given back by the suspension, deactivation still has to stop the repeated
// looks. Time passes both with secure input on and with it off, so a look left running would show
// as an outcome, a grab or a timer.
TEST_F(GrabPasteDriverTest, DeactivatingWhileSuspendedStopsTheLookingWithoutAResumption)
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

// Ctrl+V must be taken; a terminal's key another application holds is only left out.
TEST_F(GrabPasteDriverTest, RefusalsOfTheHotkeys)
{
    canPost = false;
    EXPECT_THROW(activate(), SynthesisError);
    canPost = true;
    grabs->refuse(v, command, KeyGrabbing::Outcome::taken);
    EXPECT_THROW(activate(), HotkeyError);
    EXPECT_FALSE(press());
    // When Ctrl+V is refused, none of the terminals' keys may stay taken either.
    EXPECT_TRUE(grabs->grabbed().empty());
    EXPECT_EQ(center.onEvent, nullptr) << "the slot gave the centre's callback back";

    testing::StreamRecorder<InterceptionIssue> issues(main, interceptor.issues());
    grabs->allow(v, command);
    grabs->refuse(shiftInsert.keyCode, shift, KeyGrabbing::Outcome::taken);
    activate();
    // Ctrl+V and Ctrl+Shift+V. The missing Shift+Insert does not fail the activation; pressed in a
    // terminal, it is simply not intercepted.
    EXPECT_EQ(grabs->grabbed().size(), 2u);
    EXPECT_TRUE(press());
    EXPECT_FALSE(press(shiftInsert, terminalWindow));
    // Lets the pause after the replayed press end, so the press under secure input is looked at as
    // soon as it is made.
    pass(Duration::milliseconds(30));

    secureInput = true;
    press();
    // Set while the suspension has given the keys back, so it meets the attempt to take them
    // again. The grab made at activation was still allowed.
    grabs->refuse(v, command, KeyGrabbing::Outcome::unavailable);
    secureInput = false;
    pass(Duration::milliseconds(250));
    // The failed return of Ctrl+V is reported as a loss before the end of the suspension is
    // announced.
    EXPECT_EQ(issues.values(),
              (std::vector<InterceptionIssue>{InterceptionIssue::pausedForSecureInput, InterceptionIssue::interceptionLost,
                                              InterceptionIssue::resumedAfterSecureInput}));
    const std::vector<std::string> lines = log.messages("hotkeys");
    // Each line is looked up on its own, so neither the order nor other lines in the log matter.
    for (const char* line : {"Queue interception (key grab) not activated: PostEvent access is not granted",
                             "Queue interception (key grab) could not register Ctrl+V: Another program holds this shortcut; "
                             "choose another combination",
                             "Queue interception (key grab) goes without 1 of the terminals' paste keys; pressed, they pass by the queue",
                             "Queue interception (key grab) could not re-register Ctrl+V: The desktop refused the "
                             "shortcut (status -9868)"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST(HotkeyCenterPasteSlotTest, TheSlotTakesThePressesOfItsKeysAndPassesOnTheRest)
{
    ManualExecutor main;
    auto grabs = std::make_shared<FakeKeyGrabber>();
    HotkeyCenter center(HotkeyDispatcher::make(grabs, main, std::make_shared<testing::FakeKeyboardLayoutResolver>()),
                        KeyGrabbing::Mode::interception);
    std::vector<HotkeyEvent> passedOn;
    // In place before the slot takes over the centre's callback, so what reaches this list has
    // been passed on by the slot.
    center.onEvent = [&](const HotkeyEvent& event) { passedOn.push_back(event); };
    HotkeyCenterPasteSlot slot(center);
    std::vector<InterceptedPress> presses;
    slot.install([&](const InterceptedPress& press) { presses.push_back(press); });
    slot.install([](const InterceptedPress&) { FAIL() << "a second installation changes nothing"; });
    grabs->refuse(ctrlShiftV.keyCode, ctrlShiftV.modifiers.rawValue, KeyGrabbing::Outcome::taken);
    // The result lists the keys that could not be taken. The refusal of the third leaves the first
    // two registered.
    EXPECT_EQ(slot.register_({ctrlV, shiftInsert, ctrlShiftV}), std::vector<KeyCombo>{ctrlShiftV});
    const HotkeyAction panel(HotkeyAction::Case::togglePanel);
    center.register_({9, KeyCombo::Modifiers(2304)}, panel);
    grabs->setFrontWindow(terminalWindow);
    for (const KeyCombo& key : {ctrlV, KeyCombo{9, KeyCombo::Modifiers(2304)}, shiftInsert}) {
        grabs->press(key.keyCode, key.modifiers.rawValue);
        grabs->release(key.keyCode, key.modifiers.rawValue);
    }
    main.runUntilIdle();
    // Three keys were pressed and released, six events in all. The slot hands over its two
    // presses, each with its key and window, and keeps their releases to itself; the panel's two
    // events go to the earlier callback.
    EXPECT_EQ(presses, (std::vector<InterceptedPress>{{ctrlV, terminalWindow}, {shiftInsert, terminalWindow}}));
    EXPECT_EQ(
        passedOn,
        (std::vector<HotkeyEvent>{{panel, HotkeyEvent::Phase::pressed, InterceptedPress{{9, KeyCombo::Modifiers(2304)}, terminalWindow}},
                                  {panel, HotkeyEvent::Phase::released}}));
    slot.uninstall();
    // Calling it again must change nothing: the panel's combo and its grab survive both calls, and
    // the centre still has a callback.
    slot.uninstall();
    EXPECT_EQ(center.registeredCombos().size(), 1u);
    EXPECT_EQ(grabs->grabbed().size(), 1u) << "every paste key was given back";
    ASSERT_TRUE(center.onEvent);
}

TEST(InterceptionIssueHubTest, EachSubscriberKeepsTheNewestSixteenAndAnEndedOneIsForgotten)
{
    ManualExecutor main;
    // Declared before the recorder, so it is destroyed after it, when the reader has already
    // ended.
    testing::RunsToRestAtExit atExit(main);
    InterceptionIssueHub hub;
    // Not read until all the issues are out, so what it yields later is what its buffer kept.
    AsyncStream<InterceptionIssue> idle = hub.stream();
    {
        AsyncStream<InterceptionIssue> ended = hub.stream();
    }
    EXPECT_EQ(hub.subscriberCount(), 1u);
    // Of the 20 issues the first four differ from the rest. Keeping sixteen drops exactly those
    // four, so one write failure among the values would mean that an old issue was kept in place
    // of a newer one.
    for (int index = 0; index < 20; ++index)
        hub.publish(index < 4 ? InterceptionIssue::writeFailed : InterceptionIssue::postFailed);
    testing::StreamRecorder<InterceptionIssue> reading(main, std::move(idle));
    main.runUntilIdle();
    EXPECT_EQ(reading.values(), std::vector<InterceptionIssue>(16, InterceptionIssue::postFailed));
}

} // namespace
} // namespace tavlo
