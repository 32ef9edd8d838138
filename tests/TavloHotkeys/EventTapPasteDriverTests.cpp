// The tap driver of paste-key interception with a tap that a test presses, on a virtual clock; the
// filter of paste presses; and the choice between the two strategies.
#include "DomainFakes/SampleHotkeys.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "SystemFakes/FakeKeyGrabber.h"
#include "SystemFakes/FakeKeyboardLayoutResolver.h"
#include "SystemFakes/FakeKeystrokeSynthesizer.h"
#include "SystemFakes/FakePasteKeystrokes.h"
#include "SystemFakes/FakePasteboard.h"
#include "TavloHotkeys/GrabPasteInterceptor.h"
#include "TavloHotkeys/EventTapPasteInterceptor.h"
#include "TavloHotkeys/PasteInterceptionStrategy.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/Gate.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/StreamRecorder.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Outcome = InterceptionOutcome;
using testing::Pending;
using testing::hotkeys::v;

// A tap the test presses; it counts its removals.
class FakeTap final : public InstalledEventTap {
public:
    // The driver owns the tap, so the count lives in the fixture, where it can be read after the
    // tap is gone. Destroying a tap does not count; a test sees a removal only if remove() was
    // called.
    explicit FakeTap(int* removals) : removals_(removals) { }
    void remove() override { ++*removals_; }

private:
    int* removals_;
};

// install() stands in for the real installation and keeps the driver's callback in `onPress`.
// pressTap() calls that callback directly, and the driver then works the press off on `main` as
// far as `clock` allows. There are no key grabs here, so nothing has to be given back around a
// post.
class EventTapPasteDriverTest : public ::testing::Test {
protected:
    // The parameters are taken by value because the coroutine waits at the gate before it uses
    // them; references could be dangling by then.
    static Task<std::unique_ptr<InstalledEventTap>> install(EventTapPasteDriverTest* test, PasteKeyEventFilter filter,
                                                            std::function<void(const InterceptedPress&)> onPress)
    {
        co_await test->installGate.pass();
        // Checked after the gate and before anything is recorded, so a failed installation leaves
        // no filter and no callback behind.
        if (test->installFails)
            throw SynthesisError(SynthesisError::Code::notTrusted);
        test->filters.push_back(filter);
        test->onPress = std::move(onPress);
        co_return std::make_unique<FakeTap>(&test->removals);
    }
    // Hands out a copy of the one `payload` at each call and does not use it up. While none is
    // set, presses are replayed.
    static Task<std::optional<PasteboardPayload>> answer(EventTapPasteDriverTest* test)
    {
        ++test->handlerCalls;
        co_return test->payload;
    }

    EventTapPasteDriverTest() { outcomes.emplace(main, std::move(interceptor.driver().outcomes())); }
    // Lets every wait run out and every reader end, so no task outlives the test.
    ~EventTapPasteDriverTest() override
    {
        // An installation parked at a closed gate would otherwise never end and would outlive the
        // test.
        installGate.open();
        outcomes.reset();
        // Harmless after a test that has already deactivated, since a second deactivation changes
        // nothing. Presses still queued are worked off in the second that follows.
        testing::runToEnd(main, interceptor.deactivate());
        clock.advance(Duration::seconds(1), main);
        main.runUntilIdle();
    }

    void activate()
    {
        testing::runToEnd(main, interceptor.activate([this] { return answer(this); }));
    }
    void deactivate() { testing::runToEnd(main, interceptor.deactivate()); }
    // The user presses the paste key; the driver delivers it on its executor.
    void press()
    {
        pressTap();
        main.runUntilIdle();
    }

    testing::CapturedLog log;
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<testing::FakeKeystrokeSynthesizer> synthesizer = std::make_shared<testing::FakeKeystrokeSynthesizer>();
    std::shared_ptr<testing::FakePasteboard> pasteboard = std::make_shared<testing::FakePasteboard>();
    bool trusted = true;
    bool installFails = false;
    testing::Gate installGate;
    std::vector<PasteKeyEventFilter> filters;
    std::function<void(const InterceptedPress&)> onPress;
    // Needs an installation that has succeeded: before one, `onPress` is empty and calling it
    // throws std::bad_function_call. The press carries no window, unlike those that come from a
    // key grab.
    void pressTap() { onPress(InterceptedPress{KeyCombo{v, KeyCombo::Modifiers::command}, std::nullopt}); }
    // The taps hold a pointer to this count. It is declared before `interceptor`, so it outlives
    // the taps the driver owns.
    int removals = 0;
    int handlerCalls = 0;
    std::optional<PasteboardPayload> payload;
    EventTapPasteInterceptor interceptor{pasteboard, testing::pasteKeystrokes(synthesizer, pasteboard),
                                         EventTapPasteDriver::Environment{
                                             [this] { return trusted; },
                                             [] { return testing::ready(v); },
                                             [this](PasteKeyEventFilter filter, std::function<void(const InterceptedPress&)> onPress) {
                                                 // Here `onPress` is the lambda's parameter and hides
                                                 // the fixture's member of the same name; install()
                                                 // is what stores it in the member.
                                                 return install(this, std::move(filter), std::move(onPress));
                                             },
                                             [this](Duration duration) { return InterceptionDriver::sleep(&clock, duration); },
                                             [this] { return clock.now(); },
                                         },
                                         main};
    std::optional<testing::StreamRecorder<Outcome>> outcomes;
};

// Both presses are made at 0 ms. The first is posted at once and starts a 30 ms pause, the second
// follows at 30 ms, and its log line counts those 30.0 ms because time runs from the press. The
// tap stays in throughout.
TEST_F(EventTapPasteDriverTest, PressesAreDeliveredOneAtATimeWithNothingUnregistered)
{
    payload = PasteboardPayload{{{{{"public.utf8-plain-text", {'q'}}}}}};
    activate();
    EXPECT_EQ(filters, std::vector<PasteKeyEventFilter>{{InterceptionDriver::pasteKeys(v)}});
    pressTap();
    pressTap();
    main.runUntilIdle();
    EXPECT_EQ(synthesizer->requests().size(), 1u) << "the second waits for the pause";
    clock.advance(Duration::milliseconds(30), main);
    EXPECT_EQ(synthesizer->requests().size(), 2u);
    clock.advance(Duration::milliseconds(30), main);
    EXPECT_EQ(outcomes->values(), (std::vector<Outcome>{Outcome::delivered, Outcome::delivered}));
    EXPECT_EQ(removals, 0);
    const std::vector<std::string> lines = log.messages("hotkeys");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Queue paste (event tap) delivered after 30.0 ms"), lines.end());
}

TEST_F(EventTapPasteDriverTest, PressesWaitingAtDeactivationAreReplayedInOrder)
{
    payload = PasteboardPayload{{{{{"public.utf8-plain-text", {'q'}}}}}};
    activate();
    press(); // delivered, and now in its pause
    // These five arrive within the pause after the first delivery, so none of them has reached the
    // handler when interception ends.
    for (int count = 0; count < 5; ++count)
        pressTap();
    deactivate();
    EXPECT_EQ(removals, 1);
    // Leaves room for six pauses of 30 ms, 180 ms in all. The tap was removed before this, without
    // waiting for the queue.
    clock.advance(Duration::milliseconds(200), main);
    std::vector<Outcome> expected(6, Outcome::replayed);
    expected.front() = Outcome::delivered;
    EXPECT_EQ(outcomes->values(), expected);
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(synthesizer->requests().size(), 6u);
    deactivate();
    EXPECT_EQ(removals, 1) << "a second deactivation changes nothing";
}

// The tap comes into being only after the deactivation has finished, so nobody but the overtaken
// activation can remove it. It must do so and still end without an error.
TEST_F(EventTapPasteDriverTest, ADeactivationDuringInstallationRemovesTheTapAsSoonAsItIsMade)
{
    installGate.close();
    Pending<void> activation(main, interceptor.activate([this] { return answer(this); }));
    main.runUntilIdle();
    deactivate();
    installGate.open();
    main.runUntilIdle();
    EXPECT_NO_THROW(activation.result());
    EXPECT_EQ(removals, 1);
    // The fixture still holds the callback from that installation, so this is a late press from a
    // removed tap. It must lead to nothing.
    press();
    EXPECT_TRUE(outcomes->values().empty()) << "no session was kept";
}

TEST_F(EventTapPasteDriverTest, ActivationRefusals)
{
    trusted = false;
    // Refused before any installation is tried. The next refusal comes out of install() itself,
    // and the activation passes that error on.
    EXPECT_THROW(activate(), SynthesisError);
    trusted = true;
    installFails = true;
    EXPECT_THROW(activate(), SynthesisError);
    installFails = false;
    activate();
    press();
    EXPECT_EQ(handlerCalls, 1) << "the failed installation dropped its handler, so this one was taken";
    const std::vector<std::string> lines = log.messages("hotkeys");
    for (const char* line : {"Queue interception (event tap) not activated: Accessibility is not granted",
                             "Queue interception (event tap) could not install the tap: Tavlo may not post keyboard "
                             "events; check that the X server offers the XTEST extension."})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// The case names give the meaning of the modifiers: `command` is Ctrl, `option` is Alt and
// `control` is Super. A press counts if its key and modifiers together equal one of the paste
// keys, so an extra Super or Alt is as wrong as a missing Ctrl.
TEST(PasteKeyEventFilterTest, APastePressIsOneOfTheActivationTimeKeysWithExactlyItsModifiers)
{
    using Modifiers = KeyCombo::Modifiers;
    const KeyCombo ctrlV{9, Modifiers::command};
    const KeyCombo shiftInsert = shiftInsertCombo();
    const KeyCombo ctrlShiftV{9, {Modifiers::command, Modifiers::shift}};
    struct Case {
        const char* name;
        std::uint32_t keyCode;
        Modifiers modifiers;
        // Marks an event the program posted itself. Without this exception a posted Ctrl+V would
        // be intercepted as a new press.
        bool isOurs;
        // The combo the filter reports, or nothing if the event is to pass by. The Caps Lock bit,
        // 1024 in the second case, neither prevents the match nor appears in the result: 256 |
        // 1024 comes back as plain Ctrl+V.
        std::optional<KeyCombo> pastePress;
    };
    const std::vector<Case> cases{
        {"Ctrl+V", 9, Modifiers::command, false, ctrlV},
        {"Ctrl+V with Caps Lock", 9, Modifiers(256 | 1024), false, ctrlV},
        {"Ctrl+Shift+V", 9, {Modifiers::command, Modifiers::shift}, false, ctrlShiftV},
        {"Shift+Insert", shiftInsert.keyCode, Modifiers::shift, false, shiftInsert},
        {"Super+Ctrl+V", 9, {Modifiers::command, Modifiers::control}, false, std::nullopt},
        {"Ctrl+Alt+V", 9, {Modifiers::command, Modifiers::option}, false, std::nullopt},
        {"plain V", 9, {}, false, std::nullopt},
        {"plain Insert", shiftInsert.keyCode, {}, false, std::nullopt},
        {"our own Ctrl+V", 9, Modifiers::command, true, std::nullopt},
        {"Ctrl+V on another layout's key", 47, Modifiers::command, false, std::nullopt},
    };
    // Built for key code 9, as it would be at activation. The filter does not look the layout up
    // again, so Ctrl with key 47 passes by whatever that key types.
    const PasteKeyEventFilter filter{InterceptionDriver::pasteKeys(9)};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(filter.pastePress(testCase.keyCode, testCase.modifiers.rawValue, testCase.isOurs), testCase.pastePress);
    }
}

// The comparison is exact: another case, a trailing space, an unknown name or no setting at all
// falls back to the hotkey grab.
TEST(PasteInterceptionStrategyTest, OnlyExactlyEventTapChoosesTheTap)
{
    const std::vector<std::pair<std::optional<std::string>, PasteInterceptionStrategy>> cases{
        {std::nullopt, PasteInterceptionStrategy::hotkeyGrab}, {"carbonHotkey", PasteInterceptionStrategy::hotkeyGrab},
        {"EventTap", PasteInterceptionStrategy::hotkeyGrab},   {"eventTap ", PasteInterceptionStrategy::hotkeyGrab},
        {"eventTap", PasteInterceptionStrategy::eventTap},
    };
    for (const auto& [setting, strategy] : cases) {
        SCOPED_TRACE(setting.value_or("absent"));
        EXPECT_EQ(interceptionStrategy(setting), strategy);
    }
    const auto preferences = Preferences::inMemory();
    preferences->queueInterceptionStrategy.set("eventTap");
    EXPECT_EQ(interceptionStrategy(*preferences), PasteInterceptionStrategy::eventTap);
}

// The interceptors are only made here, never activated. Making either one must not grab a key or
// take the centre's callback.
TEST(PasteInterceptionStrategyTest, EachStrategyMakesItsInterceptorAndTheTapLeavesTheCentreAlone)
{
    ManualExecutor main;
    VirtualClock clock;
    auto grabs = std::make_shared<testing::FakeKeyGrabber>();
    HotkeyCenter center(HotkeyDispatcher::make(grabs, main, std::make_shared<testing::FakeKeyboardLayoutResolver>()),
                        KeyGrabbing::Mode::interception);
    const InterceptionPlace place{main, main, clock, ":nonexistent"};
    const auto make = [&](PasteInterceptionStrategy strategy) {
        const auto pasteboard = std::make_shared<testing::FakePasteboard>();
        return makeInterceptor(strategy, center,
                               testing::pasteKeystrokes(std::make_shared<testing::FakeKeystrokeSynthesizer>(), pasteboard), pasteboard,
                               place);
    };
    const std::shared_ptr<PasteKeyIntercepting> tap = make(PasteInterceptionStrategy::eventTap);
    EXPECT_NE(dynamic_cast<EventTapPasteInterceptor*>(tap.get()), nullptr);
    // The temporary pointer lives to the end of this expression, so the object still exists while
    // the cast result is compared. A pointer cast gives null, not an exception, when the type
    // differs.
    EXPECT_NE(dynamic_cast<GrabPasteInterceptor*>(make(PasteInterceptionStrategy::hotkeyGrab).get()), nullptr);
    EXPECT_EQ(grabs->grabCalls(), 0u);
    EXPECT_EQ(center.onEvent, nullptr);
}

} // namespace
} // namespace tavlo
