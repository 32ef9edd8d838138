// What the synthesizer posts: refusals, the paste key, combinations, text in pieces, and real
// key events arriving at a window under Xvfb.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/X11Connection.h"
#include "Platform/Desktop/XTestEventRegistry.h"
#include "Platform/Desktop/XTestKeyPoster.h"
#include "Platform/Desktop/XTestModifierPlan.h"
#include "Platform/Desktop/XkbKeyCodes.h"
#include "SystemFakes/FakeKeyboardLayoutResolver.h"
#include "TavloSystem/KeystrokeSynthesizer.h"
#include "TavloSystem/KeyboardLayoutResolver.h"
#include "TavloSystem/PasteKeystroke.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/XvfbServer.h"

#include <xcb/xtest.h>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace std::chrono_literals;

// The system as the test sets it, recording every post.
struct RecordingSystem {
    bool trusted = true;
    bool secureInput = false;
    int secureInputQuestions = 0;
    std::vector<std::vector<KeyEvent>> posts;

    KeystrokeSynthesizer::Environment environment()
    {
        return {[this] { return trusted; },
                [this] {
                    ++secureInputQuestions;
                    return secureInput;
                },
                [this](const std::vector<KeyEvent>& events) { posts.push_back(events); }};
    }
};

std::optional<SynthesisError::Code> failureOf(Task<void> task)
{
    try {
        syncWait(std::move(task));
        return std::nullopt;
    } catch (const SynthesisError& error) {
        return error.code();
    }
}

class KeystrokeSynthesizerTest : public ::testing::Test {
protected:
    std::shared_ptr<testing::FakeKeyboardLayoutResolver> layout = std::make_shared<testing::FakeKeyboardLayoutResolver>();
    RecordingSystem system;
    KeystrokeSynthesizer synthesizer{layout, system.environment()};
};

TEST_F(KeystrokeSynthesizerTest, RefusesWithoutTrustBeforeAskingAboutSecureInput)
{
    system.trusted = false;
    system.secureInput = true;
    EXPECT_EQ(failureOf(synthesizer.pasteShortcut()), SynthesisError::Code::notTrusted);
    EXPECT_EQ(failureOf(synthesizer.post({9, {}})), SynthesisError::Code::notTrusted);
    EXPECT_EQ(failureOf(synthesizer.type("x")), SynthesisError::Code::notTrusted);
    EXPECT_EQ(system.secureInputQuestions, 0);

    system.trusted = true;
    EXPECT_EQ(failureOf(synthesizer.type("x")), SynthesisError::Code::secureInputActive);
    EXPECT_TRUE(system.posts.empty());
}

TEST_F(KeystrokeSynthesizerTest, PressesAndReleasesThePasteKeyAndCombinations)
{
    layout->place("v", 47);
    syncWait(synthesizer.pasteShortcut());
    layout->place("v", std::nullopt);
    syncWait(synthesizer.pasteShortcut());
    syncWait(synthesizer.post({9, {KeyCombo::Modifiers::command, KeyCombo::Modifiers::shift}}));
    EXPECT_EQ(failureOf(synthesizer.post({70000, {}})), SynthesisError::Code::eventCreationFailed);

    const std::vector<std::vector<KeyEvent>> expected{
        {{47, true, 0x100000, {}}, {47, false, 0x100000, {}}},
        {{9, true, 0x100000, {}}, {9, false, 0x100000, {}}}, // no key types "v": the ANSI key
        {{9, true, 0x120000, {}}, {9, false, 0x120000, {}}},
    };
    EXPECT_EQ(system.posts, expected);
}

TEST_F(KeystrokeSynthesizerTest, TypesTextInPiecesOfAtMostTwentyUnitsWithoutSplittingCharacters)
{
    std::string longCharacter = "e";
    for (int mark = 0; mark < 25; ++mark)
        longCharacter += "\u0301";
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases{
        {"", {}},
        {std::string(45, 'a'), {std::string(20, 'a'), std::string(20, 'a'), std::string(5, 'a')}},
        {std::string(19, 'a') + "😀", {std::string(19, 'a'), "😀"}},
        {"ab" + longCharacter, {"ab", longCharacter}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        system.posts.clear();
        syncWait(synthesizer.type(testCase.text));
        std::vector<KeyEvent> expected;
        for (const std::string& piece : testCase.pieces) {
            expected.push_back({0, true, 0, piece});
            expected.push_back({0, false, 0, piece});
        }
        EXPECT_EQ(system.posts, expected.empty() ? std::vector<std::vector<KeyEvent>>{} : std::vector<std::vector<KeyEvent>>{expected});
    }
}

// A paste posted while the user still holds the shortcut that asked for it would go to the
// shortcut's grab, not the window: the stroke waits for the key (at most a second), then a moment
// for the modifiers it must not carry, and goes out anyway once those waits are over.
TEST(KeystrokeSynthesizerWaitTest, AStrokeWaitsForTheUsersHandsAWhileButNotForever)
{
    const Duration forever = Duration::seconds(60);
    struct Case {
        const char* name;
        Duration otherKeyUntil;
        Duration modifiersUntil;
        Duration postedAt;
    };
    const Case cases[] = {
        {"nothing held", Duration::zero(), Duration::zero(), Duration::zero()},
        {"a tapped shortcut still down, its modifiers let go after its key", Duration::milliseconds(300), Duration::milliseconds(350),
         Duration::milliseconds(350)},
        {"a modifier held on", Duration::zero(), forever, Duration::milliseconds(150)},
        {"a key held on", forever, forever, Duration::milliseconds(1150)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ManualExecutor main;
        VirtualClock clock;
        std::optional<Duration> postedAt;
        KeystrokeSynthesizer::Environment environment{
            .canPostEvents = [] { return true; },
            .isSecureInputActive = [] { return false; },
            .post = [&](const std::vector<KeyEvent>&) { postedAt = clock.now(); },
            .heldKeys =
                [&](std::uint64_t) {
                    return KeystrokeSynthesizer::HeldKeys{clock.now() < row.otherKeyUntil, clock.now() < row.modifiersUntil};
                },
            .clock = &clock,
        };
        KeystrokeSynthesizer synthesizer(std::make_shared<testing::FakeKeyboardLayoutResolver>(), environment);
        testing::Pending<void> posting(main, synthesizer.post({9, KeyCombo::Modifiers::command}));
        main.runUntilIdle();
        while (!posting.hasEnded() && clock.now() < Duration::seconds(2))
            clock.advance(Duration::milliseconds(10), main);
        ASSERT_TRUE(posting.hasEnded());
        EXPECT_EQ(postedAt, row.postedAt);
    }
}

// A window that holds the keyboard focus and describes each key event it receives, with the
// modifiers it carried.
class FocusedWindow {
public:
    explicit FocusedWindow(const std::string& displayName) : connection_(displayName)
    {
        const xcb_window_t window = connection_.createWindow(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE);
        xcb_map_window(connection_.raw(), window);
        xcb_set_input_focus(connection_.raw(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        X11Reply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(connection_.raw(), xcb_get_input_focus(connection_.raw()), nullptr));
        EXPECT_EQ(focus->focus, window);
    }

    // The next `count` key events, or those that came within ten seconds.
    std::vector<std::string> received(std::size_t count)
    {
        std::vector<std::string> events;
        while (events.size() < count) {
            X11Event event = connection_.nextEvent(std::chrono::steady_clock::now() + 10s);
            if (!event)
                break;
            const std::uint8_t type = event->response_type & 0x7f;
            if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
                continue;
            const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(*event);
            std::string description = (type == XCB_KEY_PRESS ? "press " : "release ") + std::to_string(key.detail);
            if (key.state & XCB_MOD_MASK_CONTROL)
                description += " with Control";
            if (key.state & XCB_MOD_MASK_SHIFT)
                description += " with Shift";
            if (key.state & XCB_MOD_MASK_4)
                description += " with Super";
            events.push_back(description);
        }
        return events;
    }

private:
    X11Connection connection_;
};

TEST(KeystrokeSynthesizerLiveTest, AFocusedWindowReceivesThePressedKeys)
{
    // The test watches our strokes as the interception does, so their notes outlive their round trips.
    const XTestEventRegistry::Watch watch = XTestEventRegistry::shared().watch([] {});
    testing::XvfbServer server;
    FocusedWindow window(server.displayName());

    KeystrokeSynthesizer synthesizer(std::make_shared<KeyboardLayoutResolver>(server.displayName()), server.displayName());
    syncWait(synthesizer.pasteShortcut());
    syncWait(synthesizer.post({0, KeyCombo::Modifiers::shift}));
    syncWait(synthesizer.post({0, KeyCombo::Modifiers::control}));

    // X keycodes of the evdev layout: Control_L 37, V 55, Shift_L 50, A 38, Super_L 133. The
    // control bit stands on Super, so it never merges with command into Ctrl.
    const std::vector<std::string> expected{"press 37",  "press 55 with Control", "release 55 with Control", "release 37 with Control",
                                            "press 50",  "press 38 with Shift",   "release 38 with Shift",   "release 50 with Shift",
                                            "press 133", "press 38 with Super",   "release 38 with Super",   "release 133 with Super"};
    EXPECT_EQ(window.received(expected.size()), expected);
    EXPECT_TRUE(XTestEventRegistry::shared().claim(55, true)) << "the program knows the V press as its own";
    EXPECT_FALSE(XTestEventRegistry::shared().claim(56, true));
}

// A hand that types the next chord through XTEST (as xdotool does) while our stroke goes out waits
// until it is out: the stroke carries the modifiers it was planned with, not the hand's Ctrl.
TEST(KeystrokeSynthesizerLiveTest, AnotherClientsKeysWaitUntilAPlannedStrokeIsOut)
{
    testing::XvfbServer server;
    FocusedWindow window(server.displayName());
    X11Connection hand(server.displayName());
    // Asked now: xcb asks for an extension at its first request, which would wait for the grab.
    ASSERT_TRUE(xcb_get_extension_data(hand.raw(), &xcb_test_id)->present);
    XTestKeyPoster poster(server.displayName());
    const std::uint32_t insert = *XkbKeyCodes::evdevCode(shiftInsertCombo().keyCode);
    poster.postPlanned([&](const KeyboardModifierState&) {
        // On the server's socket before our stroke is sent; waiting for its answer here would wait
        // for the stroke's end.
        xcb_test_fake_input(hand.raw(), XCB_KEY_PRESS, static_cast<std::uint8_t>(XkbKeyCodes::xKeycode(XkbKeyCodes::leftControl)),
                            XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
        hand.flush();
        return std::vector<XTestKeyStroke>{
            {XkbKeyCodes::leftShift, true}, {insert, true}, {insert, false}, {XkbKeyCodes::leftShift, false}};
    });
    ASSERT_TRUE(hand.roundTrip());
    EXPECT_EQ(
        window.received(5),
        (std::vector<std::string>{"press 50", "press 118 with Shift", "release 118 with Shift", "release 50 with Shift", "press 37"}));
}

} // namespace
} // namespace tavlo
