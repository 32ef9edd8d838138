// The onboarding's steps through layout dumps and accessibility trees, on the design-time model:
// what each step shows for the states that change it, and the pure rules behind them (keycaps,
// pastes, found texts, keep-history labels, chip texts, the pointer's loop).
#include "OnboardingViewTesting.h"

#include "TavloAppCore/PermissionsModel.h"
#include "TavloOnboardingUI/AccessibilityStep.h"
#include "TavloOnboardingUI/ImportStep.h"
#include "TavloOnboardingUI/OnboardingKeycaps.h"
#include "TavloOnboardingUI/OnboardingAppEntry.h"
#include "TavloOnboardingUI/OnboardingLocalizer.h"
#include "TavloOnboardingUI/PanelShortcuts.h"
#include "TavloOnboardingUI/PasteboardAccessStep.h"
#include "TavloOnboardingUI/PracticeField.h"
#include "TavloOnboardingUI/PracticeStep.h"
#include "TavloOnboardingUI/PrivacyStep.h"
#include "TavloOnboardingUI/SampleClipsRow.h"
#include "TavloOnboardingUI/SystemSettingsMock.h"
#include "TavloDesign/TavloAppTile.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloSettings/HotkeyPreferenceKey.h"
#include "TavloSettings/Preferences.h"

#include "Platform/UI/DragDrop/DragContent.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "TestSupport/TemporaryDirectory.h"

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Modifiers = KeyCombo::Modifiers;

// The `co_return` makes this a coroutine that finishes without doing anything. Tests use it where
// it matters that a way to ask exists, not what asking does.
Task<void> nothingToAsk()
{
    co_return;
}

// A test shows a step, changes the model or preferences under the live view, calls `settle`, and
// then reads the layout dump or the accessibility tree. Both reflect the state of the last settle,
// and animations move on when the test moves the frame clock by hand.
class OnboardingStepsTest : public testing::OnboardingViewTest {
protected:
    // The flow shown on one step of a run again (every step may be shown).
    std::shared_ptr<OnboardingFlow> showStep(Step step, OnboardingContext context = {}, ui::EnvironmentValues environment = {})
    {
        return showStep(step, runAgain(), std::move(context), std::move(environment));
    }

    // Builds the flow, shows the whole onboarding view over it and brings the model to the wanted
    // step. The flow is returned so that a test can drive it directly while the view stays up.
    std::shared_ptr<OnboardingFlow> showStep(Step step, OnboardingEntry entry, OnboardingContext context = {},
                                             ui::EnvironmentValues environment = {})
    {
        auto flow = makeFlow(std::move(entry), std::move(context));
        show(OnboardingView{flow}, std::move(environment));
        // Set after the view is shown, so the requested step holds whatever step the window opened
        // on.
        app->onboarding->step.set(step);
        settle();
        // Five seconds on the frame clock carry the step's transition to its end. The second
        // settle then lays out the final frames, which tests measure to the point.
        frames_.moveTo(frames_.now() + 5);
        settle();
        return flow;
    }

    // Changes a copy of the whole map and sets it back once, which keeps the other actions'
    // bindings. Passing no combo removes the entry, the state in which the step has to fall back
    // to a shortcut of its own.
    void setPanelShortcut(std::optional<KeyCombo> combo)
    {
        HotkeyBindings bindings = app->preferences->globalHotkeys.get();
        if (combo)
            bindings.insert_or_assign(HotkeyAction(HotkeyAction::Case::togglePanel), *combo);
        else
            bindings.erase(HotkeyAction(HotkeyAction::Case::togglePanel));
        app->preferences->globalHotkeys.set(std::move(bindings));
    }

    // Starts from the current status and replaces one flag, so a pasteboard state set earlier in
    // the test survives.
    void grantAccessibility(bool granted)
    {
        PermissionStatus status = app->permissions->status.get();
        status.postEvents = granted;
        app->permissions->status.set(status);
    }

    // The texts drawn inside each view with the tag.
    std::vector<std::string> textsOf(std::string_view tag) const
    {
        std::vector<std::string> texts;
        // A tagged view without text adds an empty string, so the result keeps one entry per view,
        // in dump order.
        for (const ui::LayoutDump::Node& node : all(tag))
            texts.push_back(firstText(node));
        return texts;
    }

    // Walks depth first and tests the starting node as well as its descendants. It appends to
    // `frames`, which lets a caller gather from several containers into one list.
    static void collectPlaced(const ui::LayoutDump::Node& node, std::string_view tag, std::vector<ui::Rect>& frames)
    {
        if (node.testTag == tag)
            frames.push_back(node.frame);
        for (const ui::LayoutDump::Node& child : node.children)
            collectPlaced(child, tag, frames);
    }

    // Searches depth first and skips children that give an empty string. A node that carries text
    // itself ends the search there, even if that text is empty.
    static std::string firstText(const ui::LayoutDump::Node& node)
    {
        if (node.text)
            return node.text->text;
        for (const ui::LayoutDump::Node& child : node.children)
            if (std::string text = firstText(child); !text.empty())
                return text;
        return {};
    }
};

TEST_F(OnboardingStepsTest, WelcomeShowsTheProductGlyphThenTheHeading24PointsBelow)
{
    showStep(Step::welcome);
    // The frame is copied out of the dump, so it can be compared with the heading's frame from a
    // later call.
    const ui::Rect icon = dump().find("onboarding.welcome.icon").frame;
    EXPECT_EQ(icon.size.width, 128);
    EXPECT_EQ(icon.size.height, 128);
    // The stack's 16 points and the heading's own 8.
    EXPECT_EQ(dump().find("onboarding.heading").frame.minY() - icon.maxY(), 24);
    EXPECT_NE(accessibility().find("Welcome to Tavlo"), nullptr);
    EXPECT_NE(accessibility().find("Your history stays on this computer. Nothing is sent anywhere."), nullptr);
}

// The labels come in a fixed order, whatever order the modifiers were given in: Super, Ctrl, Alt,
// Shift, then the key. `control` is written Super and `command` is written Ctrl, so a combo with
// `command` and key code 36 reads Ctrl+Enter.
TEST_F(OnboardingStepsTest, KeycapsNameEachKeyInTheDesktopsOrder)
{
    struct Case {
        const char* name;
        KeyCombo combo;
        std::vector<std::string> labels;
        std::string joined;
    };
    // The last three rows are the edges: a key code without a name becomes "?" instead of an empty
    // cap, and a modifier bit that is none of the four adds no cap.
    const std::vector<Case> cases{
        {"the standard", standardPanelShortcut(), {"Ctrl", "Shift", "V"}, "Ctrl+Shift+V"},
        {"the alternate", alternatePanelShortcut(), {"Ctrl", "Alt", "V"}, "Ctrl+Alt+V"},
        {"every modifier",
         KeyCombo{49, Modifiers{Modifiers::control, Modifiers::option, Modifiers::shift, Modifiers::command}},
         {"Super", "Ctrl", "Alt", "Shift", "Space"},
         "Super+Ctrl+Alt+Shift+Space"},
        {"no modifier", KeyCombo{44, {}}, {"/"}, "/"},
        {"enter and tab", KeyCombo{36, Modifiers::command}, {"Ctrl", "Enter"}, "Ctrl+Enter"},
        {"the gap in the table", KeyCombo{10, Modifiers::command}, {"Ctrl", "?"}, "Ctrl+?"},
        {"a function key", KeyCombo{122, Modifiers::option}, {"Alt", "?"}, "Alt+?"},
        {"a stray bit", KeyCombo{0, Modifiers(0x10000)}, {"A"}, "A"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(keycapLabels(test.combo), test.labels);
        EXPECT_EQ(joinedKeycaps(test.combo), test.joined);
    }
}

// With no binding stored the step looks just as it does for Ctrl+Shift+V, with the same caps,
// advice and prompt. A binding that is neither of the two known shortcuts gets no advice.
TEST_F(OnboardingStepsTest, TheShortcutStepFollowsTheStoredBinding)
{
    struct Case {
        const char* name;
        std::optional<KeyCombo> stored;
        std::vector<std::string> caps;
        std::string spoken;
        std::size_t rings;
        std::optional<std::string> advice;
        std::string prompt;
    };
    // The spoken form separates the caps with spaces and the prompt joins them with plus signs.
    // Rings belong to Ctrl+Shift+V, three of them, and the other combos have none.
    const std::vector<Case> cases{
        {"our default",
         alternatePanelShortcut(),
         {"Ctrl", "Alt", "V"},
         "Ctrl Alt V",
         0,
         "Tavlo uses Ctrl+Alt+V, so Ctrl+Shift+V stays the terminals' paste.",
         "Try it now: press Ctrl+Alt+V"},
        {"the terminals' paste",
         standardPanelShortcut(),
         {"Ctrl", "Shift", "V"},
         "Ctrl Shift V",
         3,
         "Ctrl+Shift+V is how terminals paste. Using it for Tavlo takes it from them.",
         "Try it now: press Ctrl+Shift+V"},
        {"no binding at all",
         std::nullopt,
         {"Ctrl", "Shift", "V"},
         "Ctrl Shift V",
         3,
         "Ctrl+Shift+V is how terminals paste. Using it for Tavlo takes it from them.",
         "Try it now: press Ctrl+Shift+V"},
        {"another binding",
         KeyCombo{49, Modifiers{Modifiers::control, Modifiers::option}},
         {"Super", "Alt", "Space"},
         "Super Alt Space",
         0,
         std::nullopt,
         "Try it now: press Super+Alt+Space"},
        {"a key without a name", KeyCombo{122, Modifiers::command}, {"Ctrl", "?"}, "Ctrl ?", 0, std::nullopt, "Try it now: press Ctrl+?"},
    };
    // The step is shown once and the cases change the preference beneath it, so the test also
    // covers a view that must follow a change while it is on screen.
    const auto flow = showStep(Step::shortcut);
    // A fresh preference holds our default binding.
    ASSERT_EQ(flow->panelShortcut(), alternatePanelShortcut());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        setPanelShortcut(test.stored);
        settle();
        EXPECT_EQ(textsOf("onboarding.shortcut.keycap"), test.caps);
        EXPECT_EQ(all("onboarding.shortcut.ring").size(), test.rings);
        EXPECT_NE(accessibility().find(test.spoken), nullptr) << accessibility().text();
        EXPECT_EQ(all("onboarding.shortcut.advice").empty(), !test.advice.has_value());
        // The empty check above covers the case without advice. The guard keeps the optional from
        // being read there.
        if (test.advice) {
            EXPECT_NE(accessibility().find(*test.advice), nullptr) << accessibility().text();
        }
        EXPECT_EQ(firstText(dump().find("onboarding.shortcut.status")), test.prompt);
    }
}

// Each button names the shortcut that is not in use, so a press replaces the button with its
// opposite. The second lookup works only after the first press has been settled.
TEST_F(OnboardingStepsTest, TheAdviceButtonsSwapTheTwoShortcutsAndAPressRingsTrue)
{
    showStep(Step::shortcut);
    setPanelShortcut(standardPanelShortcut());
    settle();
    ASSERT_TRUE(accessibility().find("Use Ctrl+Alt+V Instead")->perform("press"));
    settle();
    EXPECT_EQ(app->preferences->globalHotkeys.get().at(HotkeyAction(HotkeyAction::Case::togglePanel)), alternatePanelShortcut());
    ASSERT_TRUE(accessibility().find("Use Ctrl+Shift+V Instead")->perform("press"));
    settle();
    EXPECT_EQ(app->preferences->globalHotkeys.get().at(HotkeyAction(HotkeyAction::Case::togglePanel)), standardPanelShortcut());

    // Back on the step after the panel opened from the shortcut: pressed caps, the rings sunk with them.
    const ui::Rect ringBefore = all("onboarding.shortcut.ring").front().frame;
    app->onboarding->openedWithHotkey.set(true);
    settle();
    // The press is animated. The frame clock has to pass its end before the ring is found at its
    // full 2 points lower.
    frames_.moveTo(frames_.now() + 5);
    settle();
    EXPECT_EQ(all("onboarding.shortcut.ring").front().frame.minY(), ringBefore.minY() + 2);
    EXPECT_EQ(firstText(dump().find("onboarding.shortcut.status")), "That's it. The panel opened.");
}

// Key order and the picture of the settings window do not depend on the reading direction, so both
// must keep their places when the rest of the layout is mirrored.
TEST_F(OnboardingStepsTest, KeycapsAndTheSettingsMockStayLeftToRightInRightToLeftLayouts)
{
    const ui::EnvironmentValues rightToLeft = ui::EnvironmentValues().with(ui::env::layoutDirection, ui::LayoutDirection::rightToLeft);
    showStep(Step::shortcut, {}, rightToLeft);
    const std::vector<ui::LayoutDump::Node> caps = all("onboarding.shortcut.keycap");
    // Stops the test when the count is wrong, since the next lines index all three caps.
    ASSERT_EQ(caps.size(), 3u);
    EXPECT_LT(caps[0].frame.minX(), caps[1].frame.minX());
    EXPECT_LT(caps[1].frame.minX(), caps[2].frame.minX());

    // Changing the step in the same view keeps the right-to-left environment for the settings
    // mock.
    app->onboarding->step.set(Step::pasteboardAccess);
    settle();
    frames_.moveTo(frames_.now() + 5);
    settle();
    // In a mirrored mock the menu would sit at the left. It has to start more than 20 points right
    // of the path row's start and beyond the middle of the mock.
    EXPECT_LT(dump().find("onboarding.pasteboard.pathRow").frame.minX() + 20, dump().find("onboarding.pasteboard.menu").frame.minX());
    EXPECT_GT(dump().find("onboarding.pasteboard.menu").frame.minX(),
              (dump().find("onboarding.pasteboard.mock").frame.minX() + dump().find("onboarding.pasteboard.mock").frame.width() / 2));
}

// Each case shows the step afresh and checks the paragraphs twice: as the pure function returns
// them, and as the accessibility tree speaks them.
TEST_F(OnboardingStepsTest, ThePasteboardStepFollowsTheAccessState)
{
    struct Case {
        const char* name;
        PasteboardAccessState state;
        bool canRequest;
        bool repair;
        std::optional<std::string> second;
        std::string status;
        bool ownButton;
    };
    // The step has its own button to the settings when the window's primary button does something
    // else: it asks when the system has not asked yet, and it says Done in a repair. For `ask` the
    // primary button already opens the settings, so a second one would repeat it.
    const std::vector<Case> cases{
        {"allowed", PasteboardAccessState::allowed, true, false, std::nullopt, "Status: Tavlo can see what you copy.", false},
        {"not asked, nothing to ask with", PasteboardAccessState::notYetAsked, false, false, std::nullopt, "Status: Waiting…", false},
        {"not asked yet", PasteboardAccessState::notYetAsked, true, false, "The system has not asked yet. Allow access when it does.",
         "Status: Waiting…", true},
        {"asks each time", PasteboardAccessState::ask, true, false,
         "The system asks each time Tavlo reads the clipboard. Choose Allow in Settings so Tavlo can keep your history.",
         "Status: The system asks every time.", false},
        {"denied, repaired", PasteboardAccessState::denied, true, true, "Clipboard access is turned off for Tavlo. Turn it on in Settings.",
         "Status: Clipboard access is off.", true},
        {"unknown", PasteboardAccessState::unknown, true, false, std::nullopt, "Status: Waiting…", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        setPasteboard(test.state);
        OnboardingContext context;
        // The closure is set or left empty because its presence changes the text: `notYetAsked`
        // has a second paragraph when there is a way to ask, and a single one without.
        if (test.canRequest)
            context.requestPasteboardAccess = [] { return nothingToAsk(); };
        const OnboardingEntry entry =
            test.repair ? OnboardingEntry{OnboardingEntry::Repair{{PermissionRepair::PasteboardAccess{test.state}}}} : runAgain();
        showStep(Step::pasteboardAccess, entry, std::move(context));
        // The locale is fixed to English, so the expected sentences do not depend on the machine
        // that runs the test.
        const OnboardingCopy copy{OnboardingLocalizer::standard(Locale("en"))};
        const std::vector<std::string> paragraphs = PasteboardAccessStep::paragraphs(test.state, test.canRequest, copy);
        // Checked with an assertion that stops the test, because the second paragraph is indexed
        // below.
        ASSERT_EQ(paragraphs.size(), test.second ? 2u : 1u);
        if (test.second) {
            EXPECT_EQ(paragraphs[1], *test.second);
            EXPECT_NE(accessibility().find(*test.second), nullptr) << accessibility().text();
        }
        EXPECT_NE(accessibility().find(test.status), nullptr) << accessibility().text();
        EXPECT_EQ(all("onboarding.pasteboard.open").size(), test.ownButton ? 1u : 0u);
        EXPECT_NE(accessibility().find("In Settings, set Tavlo's clipboard access to Allow."), nullptr);
    }
}

// One cycle lasts 2.4 seconds: the pointer waits for 0.2, glides until 0.8, and then rests on the
// menu until the cycle starts over.
TEST_F(OnboardingStepsTest, ThePointerGlidesToTheMenuEvery2Point4SecondsAndRestsWhenStill)
{
    struct Case {
        double seconds;
        double progress;
    };
    // At 0.5 the pointer is (0.5 - 0.2) / 0.6 = half way. 2.9 is 0.5 into the second cycle and
    // gives the same, and 6.2 is 1.4 into the third, where it rests on the menu.
    for (const Case& test :
         {Case{0, 0}, Case{0.2, 0}, Case{0.5, 0.5}, Case{0.8, 1}, Case{2.3, 1}, Case{2.4, 0}, Case{2.9, 0.5}, Case{6.2, 1}}) {
        SCOPED_TRACE(test.seconds);
        // Compared with a tolerance, since taking 2.4 away from 2.9 is not exact in binary
        // floating point.
        EXPECT_NEAR(SystemSettingsMock::pointerProgress(test.seconds), test.progress, 1e-9);
    }

    // On the frame clock: hidden at the lower left at the start of a cycle, on the menu once it glided.
    setPasteboard(PasteboardAccessState::denied);
    showStep(Step::pasteboardAccess);
    // Measured from the menu's lower right corner, so a shift of the whole step between two
    // layouts does not count as pointer movement.
    const auto pointerOffset = [this] {
        const ui::Rect menu = dump().find("onboarding.pasteboard.menu").frame;
        const ui::Rect pointer = dump().find("onboarding.pasteboard.pointer").frame;
        return ui::Point{pointer.minX() - menu.maxX(), pointer.minY() - menu.maxY()};
    };
    // Rounds up to the start of a whole cycle, so the clock does not run backward here. With the
    // clock at 5, 5 / 2.4 is about 2.08, which rounds up to 3 and gives 7.2.
    const double cycleStart = 2.4 * std::ceil(frames_.now() / 2.4);
    frames_.moveTo(cycleStart + 0.1);
    settle();
    const ui::Point away = pointerOffset();
    frames_.moveTo(cycleStart + 1.0);
    settle();
    const ui::Point arrived = pointerOffset();
    // The glide goes 120 points right and 20 up. The second value is negative because y grows
    // downward in the layout.
    EXPECT_NEAR(arrived.x - away.x, 120, 1e-6);
    EXPECT_NEAR(arrived.y - away.y, -20, 1e-6);

    // Reduce motion: on the menu at every moment.
    const ui::EnvironmentValues still = ui::EnvironmentValues().with(ui::env::reduceMotion, true);
    showStep(Step::pasteboardAccess, {}, still);
    // In the moving version the pointer would still be away at 0.1 and have arrived by 1.3.
    // Finding the arrived offset at both moments shows that the clock no longer matters.
    for (const double at : {cycleStart + 0.1, cycleStart + 1.3}) {
        frames_.moveTo(at);
        settle();
        EXPECT_EQ(pointerOffset().x, arrived.x);
        EXPECT_EQ(pointerOffset().y, arrived.y);
    }
}

// Three states in turn: permission missing on a first run, granted while the same view is up, and
// missing again in a repair window.
TEST_F(OnboardingStepsTest, TheAccessibilityStepFollowsXTEST)
{
    showStep(Step::accessibility, firstRun());
    // The tree is kept in a variable because `find` returns a pointer into it, and several lookups
    // read the same snapshot.
    const ui::AccessibilityElement missing = accessibility();
    EXPECT_NE(missing.find("Status: Waiting…"), nullptr) << missing.text();
    EXPECT_EQ(all("onboarding.accessibility.copyOnly").size(), 1u);
    EXPECT_EQ(dump().find("onboarding.practiceField").kind.empty(), false);
    EXPECT_EQ(missing.find("Open Settings"), nullptr) << "no desktop page turns XTEST on";
    EXPECT_NE(missing.find(
                  "XTEST is part of the X server and is on in most setups. If it is missing, turn the XTEST extension on in the X server's "
                  "configuration and sign in again."),
              nullptr);
    EXPECT_NE(missing.find("Use Copy-Only Mode"), nullptr);
    EXPECT_NE(missing.find("Skip"), nullptr);
    EXPECT_EQ(all("onboarding.accessibility.tile").size(), 0u) << "no application location here";
    EXPECT_EQ(all("onboarding.sampleClips").size(), 1u);

    // The view is not shown again, so the status, the copy-only line and the link have to change
    // in the one on screen.
    grantAccessibility(true);
    settle();
    const ui::AccessibilityElement granted = accessibility();
    EXPECT_NE(granted.find("Status: Tavlo can paste for you."), nullptr) << granted.text();
    EXPECT_EQ(all("onboarding.accessibility.copyOnly").size(), 0u);
    EXPECT_EQ(granted.find("Use Copy-Only Mode"), nullptr);

    // A repair: the notice in place of the field and samples, never the copy-only line.
    grantAccessibility(false);
    // The permission is taken away before the repair window is built, so the step opens in the
    // state a repair is for.
    showStep(Step::accessibility, repairAccessibility());
    EXPECT_EQ(all("onboarding.accessibility.repair").size(), 1u);
    EXPECT_EQ(all("onboarding.practiceField").size(), 0u);
    EXPECT_EQ(all("onboarding.sampleClips").size(), 0u);
    EXPECT_EQ(all("onboarding.accessibility.copyOnly").size(), 0u);
    EXPECT_NE(accessibility().find("Done"), nullptr);
}

// On a Wayland session the step speaks of what the compositor offers, in words: with a virtual
// keyboard it says Tavlo can paste and nothing about turning anything on; without one there is
// nothing to wait for or enable, so it says once that pastes are copies instead of spinning.
TEST_F(OnboardingStepsTest, TheAccessibilityStepFollowsTheCompositor)
{
    // One checker serves both sessions. The lambda below changes what it reports before each new
    // model is made.
    auto checker = std::make_shared<testing::FakePermissionChecker>();
    const auto onWayland = [&](bool virtualKeyboard) {
        // Everything but the virtual keyboard stays the same between the two calls, so any
        // difference in the step's words comes from that one ability.
        checker->setDesktopBackend(DesktopBackend::decide("wayland-1",
                                                          {.reachable = true,
                                                           .dataControl = true,
                                                           .primarySelection = true,
                                                           .foreignToplevels = true,
                                                           .virtualKeyboard = virtualKeyboard}));
        // The checker and the new model get the same status, so a refresh from the checker has no
        // other answer to bring in.
        checker->setStatus({true, virtualKeyboard, PasteboardAccessState::allowed});
        // What the model shown before still runs ends before it goes.
        main.runUntilIdle();
        // The model is replaced before `showStep`, because the view and flow have to be built over
        // the new one.
        app->permissions =
            PermissionsModel::make({true, virtualKeyboard, PasteboardAccessState::allowed}, {.checker = checker}, main, clock);
        showStep(Step::accessibility, firstRun());
        return accessibility();
    };
    const ui::AccessibilityElement withKeyboard = onWayland(true);
    EXPECT_NE(withKeyboard.find("Status: Tavlo can paste for you."), nullptr) << withKeyboard.text();
    EXPECT_EQ(withKeyboard.text().find("does not let applications type"), std::string::npos) << withKeyboard.text();
    EXPECT_NE(withKeyboard.find("Tavlo pastes a clip by sending the paste keys to the window you were in: Ctrl+V, or Shift+Insert in a "
                                "terminal. It types them itself where the compositor lets applications type keys."),
              nullptr);

    const ui::AccessibilityElement withoutKeyboard = onWayland(false);
    EXPECT_NE(withoutKeyboard.find("Status: Copy only on this desktop: Tavlo puts the clip on the clipboard and you press Ctrl+V."),
              nullptr)
        << withoutKeyboard.text();
    EXPECT_NE(withoutKeyboard.find("This compositor does not let applications type keys, so Tavlo cannot paste for you here."), nullptr);
    // Said once, with nothing to enable and no keyboard the compositor does not have.
    for (const char* absent : {"zwp_", "virtual keyboard", "Status: Waiting"})
        EXPECT_EQ(withoutKeyboard.text().find(absent), std::string::npos) << absent << "\n" << withoutKeyboard.text();
}

// On sway the compositor hands out every key onboarding teaches: the shortcut step gives a line for
// the panel, for Start Collecting, for Paste Next and for the layout switch, and the privacy step
// says why no window can be hidden from screen sharing in the compositor's terms, not X11's.
TEST_F(OnboardingStepsTest, OnSwayEveryKeyOnboardingTeachesHasItsLine)
{
    auto checker = std::make_shared<testing::FakePermissionChecker>();
    DesktopBackend sway = DesktopBackend::decide(
        "wayland-1", {.reachable = true, .dataControl = true, .primarySelection = true, .foreignToplevels = true, .virtualKeyboard = true});
    // Set after `decide` and before the checker receives the backend, so both the checker and the
    // model built from it know the session is sway.
    sway.isSway = true;
    checker->setDesktopBackend(sway);
    app->permissions = PermissionsModel::make({true, true, PasteboardAccessState::allowed}, {.checker = checker}, main, clock);
    showStep(Step::shortcut);
    settle();
    // The lines show two spellings to keep in step with the keycaps: Super is written Mod4, while
    // Ctrl, Alt and Shift keep their names. Opening the panel and pasting the next item have
    // commands of their own, and the other two go through `tavlo shortcut` with the action's name.
    const std::pair<const char*, const char*> lines[] = {
        {"onboarding.shortcut.compositor.line", "bindsym Ctrl+Alt+V exec tavlo open"},
        {"onboarding.shortcut.compositor.collectLine", "bindsym Mod4+Ctrl+C exec tavlo shortcut toggleQueueCollect"},
        {"onboarding.shortcut.compositor.queueLine", "bindsym Mod4+Ctrl+V exec tavlo queue next"},
        {"onboarding.shortcut.compositor.switchLayoutLine", "bindsym Ctrl+Alt+L exec tavlo shortcut switchLayout"},
    };
    // The loop looks each line up by its own tag, so a failure names the key whose line is missing
    // or wrong.
    for (const auto& [tag, line] : lines)
        EXPECT_EQ(firstText(dump().find(tag)), line) << tag;

    showStep(Step::privacy);
    EXPECT_NE(accessibility().text().find("The compositor shows every window in screen sharing and screenshots"), std::string::npos)
        << accessibility().text();
    // The privacy step has a sentence for each kind of session. The words for X11 must be gone
    // here, not just joined by the compositor's.
    EXPECT_EQ(accessibility().text().find("X11"), std::string::npos) << accessibility().text();
}

// Enter is said to paste when access is granted and the paste mode is `direct`. If either is
// missing, both texts tell the user to press Ctrl+V after Enter.
TEST_F(OnboardingStepsTest, ThePracticePromptsNameThePanelShortcutAndWhetherPastesAreSent)
{
    struct Case {
        const char* name;
        bool granted;
        PasteRequest::Mode mode;
        std::optional<KeyCombo> shortcut;
        std::string fieldPrompt;
        std::string findDetail;
    };
    const KeyCombo custom{49, Modifiers{Modifiers::control, Modifiers::option}};
    // The last row has no stored shortcut and expects Ctrl+Shift+V, the same fallback as on the
    // shortcut step. The texts that end with a real paste also say that the shortcut closes the
    // panel again.
    const std::vector<Case> cases{
        {"XTEST missing", false, PasteRequest::Mode::direct, alternatePanelShortcut(),
         "Press Ctrl+Alt+V, pick a clip and press Enter, then Ctrl+V here",
         "Press Ctrl+Alt+V, type to find a clip and press Enter to copy it, then Ctrl+V to paste."},
        {"granted", true, PasteRequest::Mode::direct, alternatePanelShortcut(),
         "Press Ctrl+Alt+V, pick a clip and press Enter to paste it here",
         "Press Ctrl+Alt+V, type to find a clip and press Enter to paste it. Ctrl+Alt+V again closes the panel."},
        {"granted, copy only", true, PasteRequest::Mode::copyOnly, alternatePanelShortcut(),
         "Press Ctrl+Alt+V, pick a clip and press Enter, then Ctrl+V here",
         "Press Ctrl+Alt+V, type to find a clip and press Enter to copy it, then Ctrl+V to paste."},
        {"a custom shortcut", true, PasteRequest::Mode::direct, custom,
         "Press Super+Alt+Space, pick a clip and press Enter to paste it here",
         "Press Super+Alt+Space, type to find a clip and press Enter to paste it. Super+Alt+Space again closes the panel."},
        {"none stored", false, PasteRequest::Mode::direct, std::nullopt,
         "Press Ctrl+Shift+V, pick a clip and press Enter, then Ctrl+V here",
         "Press Ctrl+Shift+V, type to find a clip and press Enter to copy it, then Ctrl+V to paste."},
    };
    // One flow serves all the cases. The two text functions read the permission, paste mode and
    // shortcut when they are called, so nothing has to be shown again.
    const auto flow = showStep(Step::accessibility);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        grantAccessibility(test.granted);
        app->preferences->pasteMode.set(test.mode);
        setPanelShortcut(test.shortcut);
        app->onboarding->step.set(Step::accessibility);
        settle();
        const OnboardingCopy copy{OnboardingLocalizer::standard(Locale("en"))};
        EXPECT_EQ(AccessibilityStep::fieldPrompt(*flow, copy), test.fieldPrompt);
        EXPECT_EQ(PracticeStep::findDetail(*flow, copy), test.findDetail);
    }
}

// The queue task says how a queue starts: the user's shortcut for collecting while one is bound,
// else the tray menu's item.
TEST_F(OnboardingStepsTest, TheQueueTaskSaysHowCollectingStarts)
{
    // The first sentence relies on the default bindings, which give collecting Super+Ctrl+C. The
    // flow is kept so that the second call sees the binding removed.
    const auto flow = showStep(Step::practice);
    const OnboardingCopy copy{OnboardingLocalizer::standard(Locale("en"))};
    EXPECT_EQ(PracticeStep::collectDetail(*flow, copy),
              "Press Super+Ctrl+C to start collecting, copy several things in a row, then paste them one after another.");
    HotkeyBindings bindings = app->preferences->globalHotkeys.get();
    // Removing the entry is what "not bound" means here. The text must then name the tray menu's
    // item, since no key would start a queue.
    bindings.erase(HotkeyAction(HotkeyAction::Case::toggleQueueCollect));
    app->preferences->globalHotkeys.set(std::move(bindings));
    EXPECT_EQ(PracticeStep::collectDetail(*flow, copy),
              "Choose Start Collecting in the tray menu, copy several things in a row, then paste them one after another.");
}

// The rule compares lengths before and after, so a paste over a selection counts by its net
// growth. A single pasted character cannot be told from typing and is taken as typing.
TEST_F(OnboardingStepsTest, OnlyAGrowthOfMoreThanOneCharacterIsAPaste)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        bool paste;
    };
    // Replacing 10 characters with 12 grows the text by 2 and is a paste, and 11 over 10 grows it
    // by 1 and is not. Characters are counted as a reader sees them: the joined family emoji is
    // one, and the two letters with combining accents are two although they are four code points.
    const std::vector<Case> cases{
        {"five letters into an empty field", "", "hello", true},
        {"two characters", "", "ab", true},
        {"typing one letter", "hell", "hello", false},
        {"one character pasted", "", "x", false},
        {"12 over 10 selected", "0123456789", "abcdefghijkl", true},
        {"11 over 10 selected", "0123456789", "abcdefghijk", false},
        {"clearing", "hello", "", false},
        {"one emoji of several code points", "", "👩‍👩‍👧", false},
        {"two accented letters", "", "e\u0301e\u0301", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(PracticeField::isPaste(test.before, test.after), test.paste);
    }
}

// A tile without a path has nothing to drag and gives no content. With a path it offers a single
// type, a URI list.
TEST_F(OnboardingStepsTest, TheAppTileDragsTheApplicationsFileURL)
{
    const std::shared_ptr<ui::DragContent> content = TavloAppTile{"/opt/Tavlo Beta/tavlo-app"}.dragContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->publicTypes(), std::vector<std::string>{"text/uri-list"});
    // The space in the folder name has to be percent-encoded, and the entry ends with a carriage
    // return and line feed, as the `text/uri-list` format asks.
    EXPECT_EQ(content->publicData("text/uri-list"), "file:///opt/Tavlo%20Beta/tavlo-app\r\n");
    EXPECT_EQ(TavloAppTile{}.dragContent(), nullptr);

    OnboardingContext context;
    // The tile appears on the accessibility step when the context carries the application's
    // location.
    context.appURL = "/opt/tavlo/tavlo-app";
    showStep(Step::accessibility, std::move(context));
    const ui::AccessibilityElement tree = accessibility();
    // Points into `tree`, which therefore has to stay alive until the last check on the element.
    const ui::AccessibilityElement* shown = tree.find("Tavlo application");
    ASSERT_NE(shown, nullptr) << tree.text();
    EXPECT_EQ(shown->hint, "Drag into the list of applications allowed to control the computer.");
    EXPECT_TRUE(shown->traits.contains(ui::AccessibilityTraits::image));
    EXPECT_EQ(dump().find("onboarding.accessibility.tile").frame.size.width, 88);
}

TEST_F(OnboardingStepsTest, TheLayoutStepMarksTheChosenLayoutAndTheSharedHighlight)
{
    const auto flow = showStep(Step::layout);
    // Two exclusive choices: radio buttons to a screen reader, the chosen one checked.
    const auto selected = [this](std::string_view choice) {
        // A new tree is read on each call, so the same lambda answers correctly before and after
        // the press. The element pointer is not used after the tree is gone.
        const ui::AccessibilityElement tree = accessibility();
        const ui::AccessibilityElement* element = tree.find(choice);
        EXPECT_EQ(element->role, ui::AccessibilityRole::radioButton);
        return element->traits.contains(ui::AccessibilityTraits::checked);
    };
    // With nothing chosen yet the shelf is the checked one, so the press on Palette below is a
    // real change.
    EXPECT_TRUE(selected("Shelf"));
    EXPECT_FALSE(selected("Palette"));
    EXPECT_EQ(accessibility().find("Palette")->hint, "A search field over a list, with a preview beside it.");
    EXPECT_NE(accessibility().find("Open the panel with Ctrl+Alt+V. Switch layouts any time with Ctrl+Alt+L."), nullptr)
        << accessibility().text();
    ASSERT_TRUE(accessibility().find("Palette")->perform("press"));
    settle();
    EXPECT_EQ(app->preferences->panelLayout.get(), PanelLayout::palette);
    EXPECT_TRUE(selected("Palette"));

    // The highlighted clip moves in both miniatures at once: the link shows two lines in the detail.
    const auto selectedFrames = [this] { return all("onboarding.miniature.selected"); };
    // One highlight for each miniature. The count is checked first because the first entry, the
    // shelf's card, is indexed next.
    ASSERT_EQ(selectedFrames().size(), 2u);
    const double shelfCardX = selectedFrames()[0].frame.minX();
    // The selection lives in the flow and not in either miniature, so this one call has to move
    // both highlights.
    flow->moveMiniatureSelection(1);
    settle();
    // The highlight slides to its new card, so the frame is read after the frame clock has passed
    // the animation.
    frames_.moveTo(frames_.now() + 5);
    settle();
    EXPECT_GT(selectedFrames()[0].frame.minX(), shelfCardX);
    EXPECT_EQ(all("onboarding.miniature.swatch").size(), 1u) << "only the shelf's colour card; the detail shows the link";
}

// The text takes the best count there is: the preview's, else the source's own, else it names no
// number. Pinned clips are mentioned when there is at least one.
TEST_F(OnboardingStepsTest, TheFoundTextNamesWhatThePreviewCounted)
{
    struct Case {
        const char* name;
        std::optional<std::int64_t> clipCount;
        std::optional<DataTransferModel::SourcePreview> preview;
        std::string text;
    };
    // In the third and fourth rows the source says 40 and the preview says 1,200, and the preview
    // wins. The count 1 takes the singular "clip", and larger counts are grouped by the locale.
    const std::vector<Case> cases{
        {"nothing counted", std::nullopt, std::nullopt, "Tavlo found a history from Maccy."},
        {"the store's own count", 1, std::nullopt, "Tavlo found 1 clip from Maccy."},
        {"none pinned", 40, DataTransferModel::SourcePreview{1200, 0, 0}, "Tavlo found 1,200 clips from Maccy."},
        {"one pinned", 40, DataTransferModel::SourcePreview{1200, 1, 0}, "Tavlo found 1,200 clips from Maccy, 1 of them pinned."},
        {"one clip, pinned", std::nullopt, DataTransferModel::SourcePreview{1, 1, 0}, "Tavlo found 1 clip from Maccy, 1 of them pinned."},
    };
    const OnboardingCopy copy{OnboardingLocalizer::standard(Locale("en"))};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ImportStep::foundText({"Maccy", "/home/u/.local/share/maccy/Storage.sqlite", test.clipCount}, test.preview, copy),
                  test.text);
    }
}

// Every age needs some label, also one that is not among the choices, since a retention set
// elsewhere can hold any duration.
TEST_F(OnboardingStepsTest, KeepHistoryChoicesAndTheirLabels)
{
    struct Case {
        std::optional<Duration> maxAge;
        std::string_view key;
    };
    // A single day reads as a week, and 90 days and 5 hours still reads as three months. No age at
    // all means forever.
    for (const Case& test :
         {Case{std::nullopt, "onboarding.privacy.keepHistory.forever"}, Case{Duration::days(7), "onboarding.privacy.keepHistory.week"},
          Case{Duration::days(30), "onboarding.privacy.keepHistory.month"},
          Case{Duration::days(90), "onboarding.privacy.keepHistory.threeMonths"},
          Case{Duration::days(180), "onboarding.privacy.keepHistory.sixMonths"},
          Case{Duration::days(365), "onboarding.privacy.keepHistory.year"}, Case{Duration::days(1), "onboarding.privacy.keepHistory.week"},
          Case{Duration::days(90) + Duration::hours(5), "onboarding.privacy.keepHistory.threeMonths"}}) {
        SCOPED_TRACE(test.key);
        EXPECT_EQ(PrivacyStep::keepHistoryLabelKey(test.maxAge), test.key);
    }
    // Goes through the choices as the step offers them, so one added later without a matching
    // label key fails here.
    for (const PrivacyStep::KeepHistoryChoice& choice : PrivacyStep::keepHistoryChoices())
        EXPECT_EQ(PrivacyStep::keepHistoryLabelKey(choice.maxAge), choice.labelKey);
}

// The step edits one field of a policy that holds several, so a new age must be written into the
// current policy and not into a fresh one.
TEST_F(OnboardingStepsTest, PickingAnAgeKeepsTheOtherRetentionLimits)
{
    RetentionPolicy policy = app->preferences->retention.get();
    policy.maxCount = 500;
    policy.keepPinned = true;
    app->preferences->retention.set(policy);
    const auto flow = makeFlow(runAgain());
    // Index 0 is the choice without a maximum age, which matches a policy whose age was left
    // unset.
    EXPECT_EQ(PrivacyStep::keepHistoryChoiceIndex(flow->retentionMaxAge()), 0) << "forever by default";
    flow->setRetentionMaxAge(Duration::days(90));
    // 90 days of 86,400 seconds are 7,776,000 seconds.
    EXPECT_EQ(app->preferences->retention.get().maxAge, Duration::seconds(7'776'000));
    EXPECT_EQ(app->preferences->retention.get().maxCount, 500);
    EXPECT_TRUE(app->preferences->retention.get().keepPinned);
    EXPECT_EQ(PrivacyStep::keepHistoryChoiceIndex(flow->retentionMaxAge()), 3);
    // An age none of the choices carries selects none.
    EXPECT_EQ(PrivacyStep::keepHistoryChoiceIndex(Duration::days(1)), -1);
}

// The text is split at line breaks, each piece is trimmed, empty pieces are dropped, and the rest
// is joined with a middle dot.
TEST_F(OnboardingStepsTest, SampleChipsShowEachSampleOnOneLine)
{
    struct Case {
        const char* name;
        std::string text;
        std::string chip;
    };
    // In the first row the blank line and the spaces and tabs around the letters disappear,
    // leaving a, b and c. The second row has a different line break between each pair of letters,
    // including the Unicode ones. A text of blanks leaves no pieces and so an empty chip.
    const std::vector<Case> cases{
        {"a list with blank lines", "  a \n\n\tb\t\r\n  c  ", "a · b · c"},
        {"every line break", "a\vb\fc\rd\u0085e\u2028f\u2029g", "a · b · c · d · e · f · g"},
        {"one line", "https://example.com/a", "https://example.com/a"},
        {"only blanks", " \n\t\n", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(SampleClipsRow::chipText(test.text), test.chip);
    }
    EXPECT_EQ(SampleClipsRow::chipKind(1), TavloSymbol::Kind::link);
    EXPECT_EQ(SampleClipsRow::chipKind(7), TavloSymbol::Kind::plainText);
}

// The hint names the key as the panel's key map has it now, which the shell tells; without a key
// for the sheet only the tray half is said.
TEST_F(OnboardingStepsTest, TheKeysHintNamesThePanelsKeyForTheSheetOfEveryKey)
{
    // The two hints are spoken as one element, joined by a comma, so the case without a key must
    // leave no comma behind.
    const struct {
        std::optional<std::string> keycap;
        std::string spoken;
    } cases[] = {
        {"Ctrl+Shift+K", "Tavlo lives in the tray, Press Ctrl+Shift+K in the panel to see every key."},
        {std::nullopt, "Tavlo lives in the tray"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.spoken);
        OnboardingContext context;
        // The context takes a function and not a string, so the key can be asked for when the hint
        // is built. The keycap is copied into the closure, which then does not depend on the
        // loop's table.
        context.allKeysKeycap = [keycap = each.keycap] { return keycap; };
        showStep(Step::practice, std::move(context));
        const ui::AccessibilityElement tree = accessibility();
        EXPECT_NE(tree.find(each.spoken), nullptr) << tree.text();
    }
}

// The checks have two arrangements, a row and a grid, and the available width decides which one is
// used. A flag recorded on the model turns one check from open to done.
TEST_F(OnboardingStepsTest, ThePracticeChecksFollowTheFlagsAndWrapWhenNarrow)
{
    // Only the arrangement that fits is placed: the other has no size, though its cells are measured.
    const auto placed = [this](std::string_view tag) {
        std::vector<ui::Rect> frames;
        // Both containers appear in the dump with cells inside, so counting by tag alone would
        // count each check twice. The width test keeps the arrangement in use. The search includes
        // the container itself, so its own tag can be looked up the same way.
        for (const std::string_view arrangement : {"onboarding.practice.checks.row", "onboarding.practice.checks.grid"})
            for (const ui::LayoutDump::Node& container : all(arrangement))
                if (container.frame.width() > 0)
                    collectPlaced(container, tag, frames);
        return frames;
    };
    const auto flow = showStep(Step::practice);
    EXPECT_EQ(placed("onboarding.practice.check.open").size(), 4u);
    // The flag is named by a pointer to the member, so one method serves all the practice checks.
    app->onboarding->recordPractice(&OnboardingModel::Practice::transformed);
    settle();
    const ui::AccessibilityElement tree = accessibility();
    EXPECT_EQ(placed("onboarding.practice.check.done").size(), 1u);
    ASSERT_NE(tree.find("Transformed"), nullptr) << tree.text();
    EXPECT_EQ(tree.find("Transformed")->value, "Done");
    EXPECT_EQ(tree.find("Pasted")->value, "Not yet");
    EXPECT_EQ(placed("onboarding.practice.checks.row").size(), 1u);
    EXPECT_TRUE(placed("onboarding.practice.checks.grid").empty());

    // In a narrow column: two rows of two, no space between the rows.
    show(ui::View(PracticeStep{flow}).frame(ui::FixedFrame{260, 1200, ui::Alignment::topLeading}));
    EXPECT_EQ(placed("onboarding.practice.checks.grid").size(), 1u) << dump().text().substr(0, 30000);
    // Open and done checks have different tags: three open and the one marked above make four. The
    // two lists are joined and then sorted by row and column to get their places back.
    std::vector<ui::Rect> cells = placed("onboarding.practice.check.open");
    const std::vector<ui::Rect> done = placed("onboarding.practice.check.done");
    cells.insert(cells.end(), done.begin(), done.end());
    ASSERT_EQ(cells.size(), 4u);
    std::ranges::sort(cells,
                      [](const ui::Rect& a, const ui::Rect& b) { return std::pair(a.minY(), a.minX()) < std::pair(b.minY(), b.minX()); });
    EXPECT_EQ(cells[0].minY(), cells[1].minY());
    // The second row starts exactly where the first ends, and the first column lines up in both
    // rows.
    EXPECT_EQ(cells[2].minY(), cells[0].maxY());
    EXPECT_EQ(cells[0].minX(), cells[2].minX());
}

// The step scrolls in a window shorter than its tasks, and its indicator covers the trailing edge:
// the column of tasks, field and choices ends before it, and every line wraps inside the column.
TEST_F(OnboardingStepsTest, ThePracticeStepsColumnEndsBeforeItsScrollIndicator)
{
    const auto flow = showStep(Step::practice);
    // The width the window gives its steps.
    constexpr double width = 530;
    // At 300 points high the tasks do not fit, so the step has to scroll and its indicator has to
    // have room.
    show(ui::View(PracticeStep{flow}).frame(ui::FixedFrame{width, 300, ui::Alignment::topLeading}));
    const ui::Rect column = dump().find("onboarding.practice.column").frame;
    EXPECT_EQ(column.maxX(), width - ui::scrollIndicatorRoom);
    double rightmost = 0;
    // A `std::function` gives the lambda a name it can call, which it needs to go down into the
    // children.
    const std::function<void(const ui::LayoutDump::Node&)> visit = [&](const ui::LayoutDump::Node& node) {
        // Takes the rectangle of each laid-out line, so a long line that runs past the column is
        // noticed even when its view is no wider than it should be.
        if (node.text)
            for (const ui::Rect& line : node.text->lines)
                rightmost = std::max(rightmost, line.maxX());
        for (const ui::LayoutDump::Node& child : node.children)
            visit(child);
    };
    visit(dump().root());
    // The failure message is cut to its first 20,000 characters, as the dump of a whole step is
    // long.
    EXPECT_LE(rightmost, column.maxX()) << dump().text().substr(0, 20000);
}

// Covers the way from a drop to the rows: files are turned into applications, added to the flow's
// list, ticked, and laid out in two columns.
TEST_F(OnboardingStepsTest, DroppedDesktopEntriesBecomeCheckedRowsInDropOrder)
{
    const testing::TemporaryDirectory applications;
    // Writes a small desktop entry and returns its path. The stream is a temporary that closes at
    // the end of its statement, so the file is complete before anything reads it.
    const auto entry = [&](const std::string& file, const std::string& name) {
        std::ofstream(applications / file) << "[Desktop Entry]\nType=Application\nName=" << name << "\nIcon=" << file << "\n";
        return applications / file;
    };
    // This entry's name ends in ".app" on purpose: the row is expected to read "Notes", without
    // the suffix.
    const std::filesystem::path notes = entry("org.example.Notes.desktop", "Notes.app");
    const std::filesystem::path vault = entry("vault.desktop", "Vault");
    const std::filesystem::path mail = entry("mail.desktop", "Mail");
    std::ofstream(applications / "readme.txt") << "not an application";
    const std::vector<std::filesystem::path> folders{applications.path()};

    const auto flow = showStep(Step::privacy);
    EXPECT_NE(accessibility().find("No password manager was found on this computer."), nullptr) << accessibility().text();
    // The result tells whether at least one application was accepted. The text file alone gives
    // false, while the mixed drop below gives true and just skips it.
    EXPECT_FALSE(PrivacyStep::acceptDroppedApps(*flow, {applications / "readme.txt"}, folders)) << "a text file alone is refused";
    EXPECT_TRUE(PrivacyStep::acceptDroppedApps(*flow, {notes, applications / "readme.txt", vault, mail}, folders));
    settle();
    std::vector<std::string> names;
    for (const OnboardingApp& app : flow->listedApps())
        names.push_back(app.displayName);
    // Notes, Vault, Mail is the order of the drop. Sorted by name, Mail would come first.
    EXPECT_EQ(names, (std::vector<std::string>{"Notes", "Vault", "Mail"}));
    // The identifiers are the file names without the ".desktop" ending, not the names shown in the
    // rows.
    EXPECT_EQ(flow->excludedApps.get(), (std::set<std::string>{"org.example.Notes", "vault", "mail"}));
    EXPECT_EQ(accessibility().find("No password manager was found on this computer."), nullptr);

    // Two columns, filled left to right, then the next line.
    const std::vector<ui::LayoutDump::Node> rows = all("onboarding.privacy.app");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].frame.minY(), rows[1].frame.minY());
    EXPECT_LT(rows[0].frame.maxX(), rows[1].frame.minX());
    EXPECT_EQ(rows[2].frame.minX(), rows[0].frame.minX());
    // Rows touch without a gap: the third starts where the first, 28 points high, ends.
    EXPECT_EQ(rows[2].frame.minY(), rows[0].frame.maxY());
    EXPECT_EQ(rows[0].frame.size.height, 28);

    // A row unchecked stays a row; dropping it again checks it without a second row.
    flow->excludedApps.set({"org.example.Notes", "mail"});
    settle();
    EXPECT_EQ(all("onboarding.privacy.app").size(), 3u);
    EXPECT_TRUE(PrivacyStep::acceptDroppedApps(*flow, {vault}, folders));
    EXPECT_TRUE(flow->excludedApps.get().contains("vault"));
    EXPECT_EQ(flow->listedApps().size(), 3u);

    // Comment lines and addresses that are not local files are dropped, and `%20` becomes a space.
    // Lines may end with or without a carriage return, and the last one needs no line break at
    // all, so two paths are left.
    EXPECT_EQ(droppedFiles("# a comment\r\nfile:///a/b%20c.desktop\r\nhttps://example.com/x.desktop\nfile:///d.desktop"),
              (std::vector<std::filesystem::path>{"/a/b c.desktop", "/d.desktop"}));
}

// This is a run again and not a first run, and the managers start ticked here as well. Rows follow
// the order of the context's list, KeePassXC on the left and Bitwarden beside it on the same line.
TEST_F(OnboardingStepsTest, PasswordManagersStartCheckedInTwoColumns)
{
    OnboardingContext context;
    context.passwordManagers = {{"", "KeePassXC", "org.keepassxc.KeePassXC"}, {"", "Bitwarden", "com.bitwarden.desktop"}};
    const auto flow = showStep(Step::privacy, std::move(context));
    const std::vector<ui::LayoutDump::Node> rows = all("onboarding.privacy.app");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].frame.minY(), rows[1].frame.minY());
    EXPECT_LT(rows[0].frame.minX(), rows[1].frame.minX());
    EXPECT_EQ(flow->excludedApps.get(), (std::set<std::string>{"org.keepassxc.KeePassXC", "com.bitwarden.desktop"}));
}

} // namespace
} // namespace tavlo
