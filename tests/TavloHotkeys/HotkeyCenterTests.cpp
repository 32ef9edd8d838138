// The hotkey centre over key grabs without a display: registration and its refusals, hot-key
// numbers across two centres, handlers, and which presses and releases become events.
#include "DomainFakes/SampleHotkeys.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "SystemFakes/FakeKeyGrabber.h"
#include "SystemFakes/FakeKeyboardLayoutResolver.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloHotkeys/HotkeyStatus.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/StreamRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using Modifiers = KeyCombo::Modifiers;
using Phase = HotkeyEvent::Phase;
using testing::FakeKeyGrabber;
using testing::hotkeys::panel;

const HotkeyAction collect(HotkeyAction::Case::toggleQueueCollect);
const HotkeyAction pasteNext(HotkeyAction::Case::pasteNextInQueue);
// In the raw form that the grabs see, command is 256 and option 2048, so this combination reads as
// key 9 with 2304.
const KeyCombo altV{9, {Modifiers::option, Modifiers::command}};
const KeyCombo altC{8, {Modifiers::option, Modifiers::command}};
// Shares key code 9 with altV and differs only in its modifiers, so a test holding both also shows
// that a combination is matched as a whole.
const KeyCombo superV{9, {Modifiers::control, Modifiers::command}};

class HotkeyCenterTest : public ::testing::Test {
protected:
    HotkeyCenterTest()
    {
        center.onEvent = [this](const HotkeyEvent& event) { delivered.push_back(event); };
    }
    // Runs what is still queued while every member exists; the handler set above writes to
    // delivered, which is destroyed before the centre.
    ~HotkeyCenterTest() override { main.runUntilIdle(); }

    // The grabber only reports the stroke; the executor has to run before its event can be
    // expected in delivered.
    void press(KeyCombo combo)
    {
        grabs->press(combo.keyCode, combo.modifiers.rawValue);
        main.runUntilIdle();
    }
    void release(KeyCombo combo)
    {
        grabs->release(combo.keyCode, combo.modifiers.rawValue);
        main.runUntilIdle();
    }
    // Looks the number up by combination in the dispatcher, so it also finds those of a second
    // centre. Returns 0 when the combination is not registered; the numbers seen here start at 1.
    std::uint32_t hotKeyNumberOf(KeyCombo combo) const
    {
        for (const auto& [registered, id] : dispatcher->registeredHotKeys()) {
            if (registered == combo)
                return id.id;
        }
        return 0;
    }
    // Turns a thrown refusal into a value that can be compared. An empty result means the
    // registration went through, and an exception of another type still fails the test.
    static std::optional<HotkeyError> refusal(const std::function<void()>& registration)
    {
        try {
            registration();
        } catch (const HotkeyError& error) {
            return error;
        }
        return std::nullopt;
    }

    testing::CapturedLog log;
    ManualExecutor main;
    std::shared_ptr<FakeKeyGrabber> grabs = std::make_shared<FakeKeyGrabber>();
    std::shared_ptr<HotkeyDispatcher> dispatcher =
        HotkeyDispatcher::make(grabs, main, std::make_shared<testing::FakeKeyboardLayoutResolver>());
    std::vector<SymbolicHotkeys::Entry> systemShortcuts;
    // The centre asks for the system's shortcuts through this lambda, so a test can fill
    // systemShortcuts after construction and the next registration sees it.
    HotkeyCenter center{dispatcher, KeyGrabbing::Mode::shortcut, [this] { return systemShortcuts; }};
    std::vector<HotkeyEvent> delivered;
};

TEST_F(HotkeyCenterTest, ARegisteredCombinationReportsOnePressAndOneReleasePerHold)
{
    center.register_(altV, panel);
    EXPECT_EQ(grabs->grabbed(), (std::vector<FakeKeyGrabber::Grab>{{9, 2304, KeyGrabbing::Mode::shortcut}}));

    // Nothing is held yet, so this release has no press to end. The second press below falls
    // within the hold begun by the first, and the last release comes after that hold has ended.
    release(altV);
    press(altV);
    press(altV);
    release(altV);
    release(altV);
    EXPECT_EQ(delivered, (std::vector<HotkeyEvent>{{panel, Phase::pressed}, {panel, Phase::released}}))
        << "a lone release and a second press deliver nothing";
}

TEST_F(HotkeyCenterTest, RefusalsLeaveTheEarlierRegistrationWorking)
{
    center.register_(altV, panel);
    grabs->refuse(altC.keyCode, altC.modifiers.rawValue, KeyGrabbing::Outcome::taken);
    grabs->refuse(1, 256, KeyGrabbing::Outcome::noSuchKey);
    grabs->refuse(2, 256, KeyGrabbing::Outcome::unavailable);
    systemShortcuts = {{3, 256, true}};

    struct Case {
        const char* name;
        KeyCombo combo;
        HotkeyError expected;
        // Whether the refusal comes from the grabber, or is decided before a grab is tried.
        bool callsTheDesktop;
    };
    const std::vector<Case> cases{
        {"held by another action", altV, HotkeyError::alreadyRegisteredInTavlo(), false},
        {"held by another application", altC, HotkeyError::heldByAnotherProgram(), true},
        {"reserved by the system", {3, Modifiers::command}, HotkeyError::systemReserved(), false},
        {"no such key", {1, Modifiers::command}, HotkeyError::registrationFailed(HotkeyStatus::eventHotKeyInvalidErr), true},
        {"no display", {2, Modifiers::command}, HotkeyError::registrationFailed(HotkeyStatus::eventInternalErr), true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The count is cumulative and already includes the grab of altV, so each case compares the
        // difference: 1 when the grabber was asked, 0 when it was not.
        const std::size_t callsBefore = grabs->grabCalls();
        EXPECT_EQ(refusal([&] { center.register_(testCase.combo, collect); }), testCase.expected);
        EXPECT_EQ(grabs->grabCalls() - callsBefore, testCase.callsTheDesktop ? 1u : 0u);
    }
    // Moves panel from altV to superV, which frees altV. The grabber then refuses altV, so the
    // attempt to move back fails and panel must still answer to superV.
    center.register_(superV, panel);
    grabs->refuse(altV.keyCode, altV.modifiers.rawValue, KeyGrabbing::Outcome::taken);
    EXPECT_EQ(refusal([&] { center.register_(altV, panel); }), HotkeyError::heldByAnotherProgram());
    press(superV);
    EXPECT_EQ(delivered, (std::vector<HotkeyEvent>{{panel, Phase::pressed}})) << "the failed re-registration kept it";
    EXPECT_EQ(center.registeredCombos(), (std::unordered_map<HotkeyAction, KeyCombo>{{panel, superV}}));

    main.runUntilIdle();
    const std::vector<std::string> lines = log.messages("hotkeys");
    // The shortcut is written as modifiers, then key code: 2304+8 is altC. The later refusal of
    // altV names 2304+9 and is not counted here.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Another application holds the shortcut 2304+8; Tavlo cannot use it"), 1);
    // The missing key ends in -9879 and the unavailable display in -9868, so each status is logged
    // once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RegisterEventHotKey failed with status -9879"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RegisterEventHotKey failed with status -9868"), 1);
}

TEST_F(HotkeyCenterTest, HotKeyNumbersRunOnOneSequenceAcrossCentresAndFailuresUseThemUp)
{
    // Shares the dispatcher with the fixture's centre, and with it the number sequence and the set
    // of taken combinations.
    HotkeyCenter interception(dispatcher, KeyGrabbing::Mode::interception);
    center.register_(altV, panel);
    // Registering the same action with the same combination again is accepted and keeps number 1.
    center.register_(altV, panel);
    EXPECT_EQ(refusal([&] { center.register_(altV, collect); }), HotkeyError::alreadyRegisteredInTavlo());
    // This grab fails only after number 2 was given out, and the number is not reused.
    grabs->refuse(altC.keyCode, altC.modifiers.rawValue, KeyGrabbing::Outcome::unavailable);
    EXPECT_TRUE(refusal([&] { center.register_(altC, collect); }));

    std::vector<HotkeyEvent> borrowed;
    interception.onEvent = [&](const HotkeyEvent& event) { borrowed.push_back(event); };
    main.runUntilIdle();
    // Counted once the executor is idle, so the line about the failed altC grab is already in and
    // cannot be mistaken for one about the refusal below.
    const std::size_t linesBefore = log.messages("hotkeys").size();
    EXPECT_EQ(refusal([&] { interception.register_(altV, pasteNext); }), HotkeyError::alreadyRegisteredInTavlo());
    main.runUntilIdle();
    EXPECT_EQ(log.messages("hotkeys").size(), linesBefore) << "the other centre's combination is refused quietly";
    interception.register_(superV, pasteNext);

    EXPECT_EQ(hotKeyNumberOf(altV), 1u) << "repeats and a taken combination consume no number";
    EXPECT_EQ(hotKeyNumberOf(superV), 4u) << "2 went to the failed grab, 3 to the other centre's refused one";
    // The newest grab comes last, and it carries the mode of the centre that asked for it.
    EXPECT_EQ(grabs->grabbed().back().mode, KeyGrabbing::Mode::interception);

    press(superV);
    press(altV);
    EXPECT_EQ(borrowed, (std::vector<HotkeyEvent>{{pasteNext, Phase::pressed, InterceptedPress{superV, std::nullopt}}}))
        << "an intercepted press names its key";
    EXPECT_EQ(delivered, (std::vector<HotkeyEvent>{{panel, Phase::pressed}}));
    EXPECT_EQ(dispatcher->dispatch({HotKeyID::tavloSignature, 99}, Phase::pressed), HotkeyStatus::eventNotHandledErr);
    // Number 1 is registered, so only the signature can be the reason for this refusal.
    EXPECT_EQ(dispatcher->dispatch({0x41424344, 1}, Phase::released), HotkeyStatus::eventNotHandledErr) << "a foreign signature";
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(HotkeyCenterTest, ReRegisteringMovesTheActionAndEndsItsHold)
{
    center.register_(altV, panel);
    press(altV);
    center.register_(altC, panel);
    // The executor has not run since the second registration, so the release was delivered from
    // within register_ itself.
    EXPECT_EQ(delivered, (std::vector<HotkeyEvent>{{panel, Phase::pressed}, {panel, Phase::released}}));
    EXPECT_EQ(dispatcher->handlerCount(), 1u);
    // Calls the grabber directly for its answer: false means that no grab matches the stroke.
    EXPECT_FALSE(grabs->press(altV.keyCode, altV.modifiers.rawValue)) << "the old combination no longer fires";
    press(altC);
    EXPECT_EQ(delivered.back(), (HotkeyEvent{panel, Phase::pressed}));
}

TEST_F(HotkeyCenterTest, TheHandlerLivesExactlyAsLongAsARegistration)
{
    grabs->refuse(altC.keyCode, altC.modifiers.rawValue, KeyGrabbing::Outcome::noSuchKey);
    EXPECT_TRUE(refusal([&] { center.register_(altC, collect); }));
    EXPECT_EQ(dispatcher->handlerCount(), 0u) << "a failed first registration leaves no handler";

    // With nothing registered this does nothing, and the centre can still register afterwards.
    center.unregisterAll();
    center.register_(altV, panel);
    center.register_(superV, collect);
    press(altV);
    center.unregister(panel);
    // The second call finds no registration, so it must not deliver a second release.
    center.unregister(panel);
    EXPECT_EQ(delivered, (std::vector<HotkeyEvent>{{panel, Phase::pressed}, {panel, Phase::released}}))
        << "unregistering a held action ends its hold";
    // The handler belongs to the centre and not to an action: two registrations shared one, and it
    // stays while collect holds superV.
    EXPECT_EQ(dispatcher->handlerCount(), 1u);
    center.unregisterAll();
    EXPECT_EQ(dispatcher->handlerCount(), 0u);
    EXPECT_TRUE(grabs->grabbed().empty());
}

TEST_F(HotkeyCenterTest, TheCallbackSeesEachEventBeforeTheStream)
{
    std::vector<std::string> order;
    testing::StreamRecorder<HotkeyEvent> stream(main, std::move(center.events()));
    // Looks into the recorder from inside the callback: if the stream had delivered the press
    // first, its values would not be empty and the entry would read "late".
    center.onEvent = [&](const HotkeyEvent&) { order.push_back(stream.values().empty() ? "callback first" : "late"); };
    center.register_(altV, panel);
    press(altV);
    // Without a callback the release still reaches the stream, so order keeps one entry while the
    // stream records two events.
    center.onEvent = nullptr;
    release(altV);
    EXPECT_EQ(order, std::vector<std::string>{"callback first"});
    EXPECT_EQ(stream.values(), (std::vector<HotkeyEvent>{{panel, Phase::pressed}, {panel, Phase::released}}));
}

TEST(HotkeyCenterTearDownTest, AGoneCentreGivesItsGrabsBackAndEndsItsStream)
{
    ManualExecutor main;
    auto grabs = std::make_shared<FakeKeyGrabber>();
    auto dispatcher = HotkeyDispatcher::make(grabs, main, std::make_shared<testing::FakeKeyboardLayoutResolver>());
    // Held by pointer so that the test can destroy the centre while the dispatcher and grabber
    // live on to be examined.
    auto center = std::make_unique<HotkeyCenter>(dispatcher);
    testing::StreamRecorder<HotkeyEvent> stream(main, std::move(center->events()));
    center->register_(altV, panel);
    grabs->press(altV.keyCode, altV.modifiers.rawValue);
    main.runUntilIdle();
    // The key is still down here. The executor then runs once more so that the end of the stream
    // can reach the recorder.
    center.reset();
    main.runUntilIdle();
    EXPECT_TRUE(grabs->grabbed().empty());
    EXPECT_EQ(dispatcher->handlerCount(), 0u);
    EXPECT_TRUE(stream.hasEnded());
    EXPECT_EQ(stream.values().size(), 1u) << "no release at tear-down";
}

} // namespace
} // namespace tavlo
