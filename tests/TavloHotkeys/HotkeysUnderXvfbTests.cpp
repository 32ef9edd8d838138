// Global shortcuts and the interception of the paste key on a private X server: key grabs that
// xdotool (another client, typing as a user would) triggers, a window that pastes as applications
// do, and our own XTEST strokes. The waits of the drivers run on a virtual clock, moved on only
// while the code waits on it.
#include "DomainFakes/SampleHotkeys.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/X11Connection.h"
#include "Platform/Desktop/X11KeyGrabber.h"
#include "Platform/Desktop/XTestKeyPoster.h"
#include "Platform/Desktop/XkbKeyCodes.h"
#include "TavloHotkeys/DesktopHeldShortcuts.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloHotkeys/PasteInterceptionStrategy.h"
#include "TavloSystem/KeystrokeSynthesizer.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "TavloSystem/KeyboardLayoutResolver.h"
#include "TavloSystem/PasteKeystroke.h"
#include "TavloSystem/PasteKeystrokePoster.h"
#include "TavloSystem/SelectionRestore.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TestSupport/CapturedLog.h"
#include "TestSupport/PastingTestWindow.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/PollUntil.h"
#include "TestSupport/XvfbServer.h"

#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>

namespace tavlo {
namespace {

using namespace std::chrono_literals;
using Phase = HotkeyEvent::Phase;
using testing::PastingTestWindow;
using testing::hotkeys::panel;

const KeyCombo ctrlAltV{9, {KeyCombo::Modifiers::option, KeyCombo::Modifiers::command}};
const KeyCombo ctrlAltC{8, {KeyCombo::Modifiers::option, KeyCombo::Modifiers::command}};

class UnderXvfbTest : public ::testing::Test {
protected:
    // Runs the main executor, and moves the drivers' clock on while they wait on it, until the
    // condition holds; false when it does not within a minute.
    bool pumpUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 60s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (main.runUntilIdle() == 0 && clock.pendingTimerCount() > 0)
                clock.advance(Duration::milliseconds(10), main);
        }
        return true;
    }
    // Runs until nothing waits on the executor or the clock: the drivers are at rest again.
    void settle()
    {
        ASSERT_TRUE(pumpUntil([&] { return main.pendingCount() == 0 && clock.pendingTimerCount() == 0; }));
    }

    void xdotool(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "xdotool");
        ASSERT_EQ(server.runClient(arguments).exitCode, 0);
    }

    testing::CapturedLog log;
    testing::XvfbServer server;
    ManualExecutor main;
    VirtualClock clock;
    std::shared_ptr<KeyboardLayoutResolver> layout = std::make_shared<KeyboardLayoutResolver>(server.displayName());
    std::shared_ptr<HotkeyDispatcher> dispatcher =
        HotkeyDispatcher::make(std::make_shared<X11KeyGrabber>(server.displayName(), "tavlo-hotkeys"), main, layout);
};

using GlobalHotkeysUnderXvfbTest = UnderXvfbTest;

TEST_F(GlobalHotkeysUnderXvfbTest, AShortcutFiresForAnotherClientsKeysWhateverLocksAreOn)
{
    HotkeyCenter center(dispatcher);
    std::vector<HotkeyEvent> events;
    center.onEvent = [&](const HotkeyEvent& event) { events.push_back(event); };
    center.register_(ctrlAltV, panel);

    xdotool({"key", "ctrl+alt+v"});
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<HotkeyEvent>{{panel, Phase::pressed}, {panel, Phase::released}}));

    xdotool({"key", "Num_Lock"});
    xdotool({"key", "Caps_Lock"});
    xdotool({"key", "ctrl+alt+v"});
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 4; })) << "with Num Lock and Caps Lock on";
    xdotool({"key", "Num_Lock", "Caps_Lock"});

    xdotool({"keydown", "ctrl+alt+v"});
    xdotool({"keydown", "v"}); // the key is down already: a repeat
    xdotool({"keyup", "ctrl+alt+v"});
    ASSERT_TRUE(pumpUntil([&] { return events.size() >= 6; }));
    main.runUntilIdle();
    EXPECT_EQ(events.size(), 6u) << "one press and one release for a held key";
    EXPECT_EQ(events.back(), (HotkeyEvent{panel, Phase::released}));
}

// A shortcut moves with its symbol when the layout changes under it, and back: Ctrl+Alt+V typed
// as Dvorak types V fires, and so it does once the US layout is back.
TEST_F(GlobalHotkeysUnderXvfbTest, AShortcutFollowsItsSymbolWhenTheLayoutChanges)
{
    HotkeyCenter center(dispatcher);
    std::vector<HotkeyEvent> events;
    center.onEvent = [&](const HotkeyEvent& event) { events.push_back(event); };
    center.register_(ctrlAltV, panel);
    for (const char* variant : {"dvorak", ""}) {
        SCOPED_TRACE(*variant ? variant : "us");
        ASSERT_EQ(server.runClient({"setxkbmap", "-layout", "us", "-variant", variant}).exitCode, 0);
        const std::size_t before = events.size();
        // The grabs move a moment after the keymap does: pressed by its symbol, the shortcut fires.
        bool fired = false;
        for (int attempt = 0; attempt < 20 && !fired; ++attempt) {
            xdotool({"key", "ctrl+alt+v"});
            fired = pumpUntil([&] { return events.size() >= before + 2; }, 2s);
        }
        EXPECT_TRUE(fired);
    }
}

TEST_F(GlobalHotkeysUnderXvfbTest, ACombinationAnotherClientHoldsIsRefusedAsTaken)
{
    X11KeyGrabber otherClient(server.displayName(), "other-client");
    ASSERT_EQ(otherClient.grab(ctrlAltC.keyCode, ctrlAltC.modifiers.rawValue, KeyGrabbing::Mode::shortcut).outcome,
              KeyGrabbing::Outcome::granted);
    HotkeyCenter center(dispatcher);
    EXPECT_THROW(center.register_(ctrlAltC, panel), HotkeyError);
    ASSERT_TRUE(pumpUntil([&] {
        const std::vector<std::string> lines = log.messages("hotkeys");
        return std::find(lines.begin(), lines.end(), "Another application holds the shortcut Ctrl+Alt+C; Tavlo cannot use it")
            != lines.end();
    }));
    center.register_(ctrlAltV, panel);
    EXPECT_EQ(center.registeredCombos().size(), 1u) << "every lock variant of the refused one was given back";
}

// What the settings' shortcut fields ask before they bind a combination.
TEST_F(GlobalHotkeysUnderXvfbTest, TheDesktopHoldsWhatAnotherClientGrabbedButNeverOurOwnOrAFreeCombination)
{
    X11KeyGrabber otherClient(server.displayName(), "other-client");
    ASSERT_EQ(otherClient.grab(ctrlAltC.keyCode, ctrlAltC.modifiers.rawValue, KeyGrabbing::Mode::shortcut).outcome,
              KeyGrabbing::Outcome::granted);
    HotkeyCenter center(dispatcher);
    center.register_(ctrlAltV, panel);
    const std::function<bool(KeyCombo)> isHeld = desktopHeldShortcuts(dispatcher, server.displayName());

    const KeyCombo ctrlAltF{3, ctrlAltV.modifiers};
    const KeyCombo ctrlAltF1{122, ctrlAltV.modifiers}; // the server's own switch to the first console
    EXPECT_TRUE(isHeld(ctrlAltC));
    EXPECT_FALSE(isHeld(ctrlAltV)) << "our own";
    EXPECT_FALSE(isHeld(ctrlAltF));
    EXPECT_TRUE(isHeld(ctrlAltF1));
    EXPECT_EQ(otherClient.grab(ctrlAltF.keyCode, ctrlAltF.modifiers.rawValue, KeyGrabbing::Mode::shortcut).outcome,
              KeyGrabbing::Outcome::granted)
        << "asking left the free combination free";
    std::vector<HotkeyEvent> events;
    center.onEvent = [&](const HotkeyEvent& event) { events.push_back(event); };
    xdotool({"key", "ctrl+alt+v"});
    EXPECT_TRUE(pumpUntil([&] { return events.size() == 2; })) << "asking left our own shortcut working";
}

class InterceptionUnderXvfbTest : public UnderXvfbTest, public ::testing::WithParamInterface<PasteInterceptionStrategy> {
protected:
    ~InterceptionUnderXvfbTest() override { settle(); }

    // Also waits out the pasteboards' own threads, where neither the executor nor the clock sees a
    // delivery (or a restore of PRIMARY) ask whether the window has read its paste: a round trip
    // through each pasteboard's thread hands such an answer over.
    void settle()
    {
        do {
            UnderXvfbTest::settle();
            syncWait(pasteboard->ownWriteWasTaken());
            syncWait(primary->ownWriteWasTaken());
        } while (main.pendingCount() > 0 || clock.pendingTimerCount() > 0);
    }

    static Task<std::optional<PasteboardPayload>> nextQueued(int* calls)
    {
        ++*calls;
        const std::string text = "queued " + std::to_string(*calls);
        co_return PasteboardPayload{{{{{"public.utf8-plain-text", std::vector<std::uint8_t>(text.begin(), text.end())}}}}};
    }
    static Task<std::optional<PasteboardPayload>> nextQueuedUnless(const bool* queueEmpty, int* calls)
    {
        if (*queueEmpty)
            co_return std::nullopt;
        co_return co_await nextQueued(calls);
    }
    std::optional<PastingTestWindow::Paste> nextPaste()
    {
        std::optional<PastingTestWindow::Paste> paste;
        const bool arrived = pumpUntil([&] {
            paste = window.nextPaste(10ms);
            return paste.has_value();
        });
        return arrived ? paste : std::nullopt;
    }
    // Another client copies the text; returns once our pasteboard saw it.
    void copyElsewhere(const std::string& text)
    {
        const std::int64_t before = syncWait(pasteboard->changeCount());
        ASSERT_EQ(server.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode, 0);
        ASSERT_TRUE(pumpUntil([&] { return syncWait(pasteboard->changeCount()) > before; }));
    }

    PastingTestWindow window{server.displayName()};
    HotkeyCenter interceptionCenter{dispatcher, KeyGrabbing::Mode::interception};
    std::shared_ptr<SystemPasteboard> pasteboard =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::generalName), server.displayName());
    std::shared_ptr<SystemPasteboard> primary =
        std::make_shared<SystemPasteboard>(std::string(SystemPasteboard::primaryName), server.displayName());
    std::shared_ptr<KeystrokeSynthesizer> synthesizer = std::make_shared<KeystrokeSynthesizer>(layout, server.displayName());
    std::shared_ptr<testing::FakeFrontmostAppTracker> frontmost = std::make_shared<testing::FakeFrontmostAppTracker>();
    std::shared_ptr<PasteKeyIntercepting> interceptor = makeInterceptor(
        GetParam(), interceptionCenter,
        std::make_shared<PasteKeystrokePoster>(PasteKeystrokePoster::Services{synthesizer, frontmost, pasteboard, primary,
                                                                              SelectionRestore::make(
                                                                                  primary, [] { return true; }, clock, main)}),
        pasteboard, InterceptionPlace{main, main, clock, server.displayName()});
    int handlerCalls = 0;
};

TEST_P(InterceptionUnderXvfbTest, CtrlVPastesTheQueueWhileOurOwnStrokesPasteTheClipboard)
{
    testing::runToEnd(main, interceptor->activate([this] { return nextQueued(&handlerCalls); }));

    xdotool({"key", "ctrl+v"});
    std::optional<PastingTestWindow::Paste> paste = nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->content, "queued 1");
    EXPECT_EQ(paste->modifiers, PastingTestWindow::controlMask);
    settle();

    copyElsewhere("from the clipboard");
    testing::runToEnd(main, synthesizer->pasteShortcut());
    paste = nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->content, "from the clipboard") << "our own Ctrl+V passes through";
    settle();

    xdotool({"key", "ctrl+v"});
    paste = nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->content, "queued 2") << "a press after our own post is the user's";
    settle();

    testing::runToEnd(main, interceptor->deactivate());
    copyElsewhere("after the queue");
    xdotool({"key", "ctrl+v"});
    paste = nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->content, "after the queue");
    EXPECT_EQ(handlerCalls, 2);
}

// A hand still holding Ctrl+V while its press is pasted, as a hurried hand is on its next press:
// the server drops a press of a key already down, so our V would never have reached the window.
TEST_P(InterceptionUnderXvfbTest, APasteKeyStillHeldDoesNotSwallowOurStroke)
{
    testing::runToEnd(main, interceptor->activate([this] { return nextQueued(&handlerCalls); }));

    xdotool({"keydown", "ctrl+v"});
    std::optional<PastingTestWindow::Paste> paste = nextPaste();
    xdotool({"keyup", "ctrl+v"});
    ASSERT_TRUE(paste) << "the window never asked for the queued entry";
    EXPECT_EQ(paste->content, "queued 1");
    settle();

    xdotool({"key", "ctrl+v"});
    paste = nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->content, "queued 2") << "the held press ended as the user let go";
    settle();
    testing::runToEnd(main, interceptor->deactivate());
}

// In a terminal the queued copy arrives through Shift+Insert and PRIMARY; a press with nothing
// queued is the user's own Ctrl+V and reaches the terminal as that.
TEST_P(InterceptionUnderXvfbTest, InATerminalTheQueuedCopyArrivesThroughShiftInsertAndAReplayStaysCtrlV)
{
    frontmost->setWindowClass(WindowClass{"xterm", "XTerm"});
    bool queueEmpty = false;
    testing::runToEnd(main, interceptor->activate([&] { return nextQueuedUnless(&queueEmpty, &handlerCalls); }));

    xdotool({"key", "ctrl+v"});
    std::optional<PastingTestWindow::Paste> paste = nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->selection, "PRIMARY");
    EXPECT_EQ(paste->content, "queued 1");
    EXPECT_EQ(paste->modifiers, PastingTestWindow::shiftMask);
    settle();

    queueEmpty = true;
    copyElsewhere("the user's clipboard");
    xdotool({"key", "ctrl+v"});
    paste = nextPaste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->selection, "CLIPBOARD");
    EXPECT_EQ(paste->modifiers, PastingTestWindow::controlMask);
    settle();
    testing::runToEnd(main, interceptor->deactivate());
}

// The paste keys stay taken while each press is delivered, so presses that come back to back, as
// a hurried hand types them, each paste the next entry and none reaches the window itself (which
// would paste the entry before again, or put a raw Ctrl+V into a terminal). What the user had
// selected is PRIMARY again afterwards.
TEST_P(InterceptionUnderXvfbTest, PressesBackToBackEachPasteTheNextEntry)
{
    struct Case {
        const char* name;
        std::optional<WindowClass> front;
        std::vector<std::string> keys;
        std::string selection;
        std::uint16_t modifiers;
    };
    const std::vector<Case> cases{
        {"Ctrl+V in an editor", std::nullopt, {"ctrl+v", "ctrl+v", "ctrl+v"}, "CLIPBOARD", PastingTestWindow::controlMask},
        {"a terminal's every paste key",
         WindowClass{"xterm", "XTerm"},
         {"ctrl+v", "shift+Insert", "ctrl+shift+v"},
         "PRIMARY",
         PastingTestWindow::shiftMask},
    };
    testing::runToEnd(main, interceptor->activate([this] { return nextQueued(&handlerCalls); }));
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        frontmost->setWindowClass(testCase.front);
        ASSERT_EQ(server.runClient({"xclip", "-selection", "primary", "-i"}, "the user's selection").exitCode, 0);
        const int before = handlerCalls;
        std::vector<std::string> arguments{"key"};
        arguments.insert(arguments.end(), testCase.keys.begin(), testCase.keys.end());
        xdotool(arguments);
        for (int entry = before + 1; entry <= before + 3; ++entry) {
            const std::optional<PastingTestWindow::Paste> paste = nextPaste();
            ASSERT_TRUE(paste);
            EXPECT_EQ(paste->content, "queued " + std::to_string(entry));
            EXPECT_EQ(paste->selection, testCase.selection);
            EXPECT_EQ(paste->modifiers, testCase.modifiers);
        }
        settle();
        EXPECT_EQ(handlerCalls, before + 3);
        EXPECT_TRUE(pumpUntil([&] { return server.runClient({"xclip", "-selection", "primary", "-o"}).output == "the user's selection"; }));
    }
    testing::runToEnd(main, interceptor->deactivate());
}

// The user lets go of the paste key just as our Shift+Insert goes out, so our stroke waits behind
// that release. Letting go ended the grab in the server, and our stroke activated a grab of its own
// before the release was read here; answered then with an UngrabKeyboard, the release ended that
// grab and our stroke never reached the window (a queued entry lost now and then under load). The
// report of the press is held back until our stroke waits in its grab, so the order is certain.
TEST(InterceptionGrabsUnderXvfbTest, OurStrokeQueuedBehindTheUsersReleaseReachesTheWindow)
{
    testing::XvfbServer server;
    PastingTestWindow window(server.displayName());
    ASSERT_EQ(server.runClient({"xclip", "-selection", "primary", "-i"}, "the queued entry").exitCode, 0);
    // xclip takes the selection in the child it leaves serving, after its own exit.
    ASSERT_TRUE(testing::pollUntil(
        [&] {
            return server.runClient({"xclip", "-selection", "primary", "-o"}).output == "the queued entry";
        },
        10s));
    X11Connection hand(server.displayName());
    ASSERT_TRUE(xcb_get_extension_data(hand.raw(), &xcb_test_id)->present);
    XTestKeyPoster poster(server.displayName());
    X11KeyGrabber grabber(server.displayName(), "tavlo-test-grabs");

    std::promise<void> pressed;
    std::promise<void> reportMayEnd;
    std::shared_future<void> reportEnds = reportMayEnd.get_future().share();
    bool reportedPress = false;
    grabber.setListener({[&](const KeyGrabbing::Stroke& stroke) {
                             if (!stroke.isPress || std::exchange(reportedPress, true))
                                 return;
                             pressed.set_value();
                             reportEnds.wait();
                         },
                         {}});
    const KeyCombo ctrlV{9, KeyCombo::Modifiers::command};
    for (const KeyCombo& key : {ctrlV, shiftInsertCombo()})
        ASSERT_EQ(grabber.grab(key.keyCode, key.modifiers.rawValue, KeyGrabbing::Mode::interception).outcome,
                  KeyGrabbing::Outcome::granted);

    const std::uint32_t v = *XkbKeyCodes::evdevCode(ctrlV.keyCode);
    const auto handKey = [&](std::uint32_t evdevCode, bool isDown) {
        xcb_test_fake_input(hand.raw(), isDown ? XCB_KEY_PRESS : XCB_KEY_RELEASE,
                            static_cast<std::uint8_t>(XkbKeyCodes::xKeycode(evdevCode)), XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    };
    handKey(XkbKeyCodes::leftControl, true);
    handKey(v, true);
    handKey(v, false);
    handKey(XkbKeyCodes::leftControl, false);
    ASSERT_TRUE(hand.roundTrip());
    ASSERT_EQ(pressed.get_future().wait_for(10s), std::future_status::ready) << "the press of Ctrl+V was not reported";
    ASSERT_TRUE(testing::pollUntil([&] { return !window.isKeyDown(v) && !window.isKeyDown(XkbKeyCodes::leftControl); }, 10s))
        << "the server never took the hand's release";

    const std::uint32_t insert = *XkbKeyCodes::evdevCode(shiftInsertCombo().keyCode);
    poster.post({{XkbKeyCodes::leftShift, true}, {insert, true}, {insert, false}, {XkbKeyCodes::leftShift, false}});
    reportMayEnd.set_value();

    const std::optional<PastingTestWindow::Paste> paste = window.nextPaste();
    ASSERT_TRUE(paste) << "our Shift+Insert never reached the window";
    EXPECT_EQ(paste->selection, "PRIMARY");
    EXPECT_EQ(paste->content, "the queued entry");
}

INSTANTIATE_TEST_SUITE_P(EachStrategy, InterceptionUnderXvfbTest,
                         ::testing::Values(PasteInterceptionStrategy::hotkeyGrab, PasteInterceptionStrategy::eventTap),
                         [](const auto& info) { return std::string(rawValue(info.param)); });

} // namespace
} // namespace tavlo
