// The hotkey coordinator with the real hotkey centre over recorded key grabs, the real panel,
// queue, capture-status, lock and snippets models, and recording stand-ins for the panel's actions
// and the peek strip: registration, the action table with its lock guard, hold-to-peek,
// pass-through and the screen reader's choice, on virtual time.
#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeProfileStore.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "PanelModelTesting.h"
#include "SystemFakes/FakeKeyGrabber.h"
#include "SystemFakes/FakeKeyboardLayoutResolver.h"
#include "SystemFakes/FakeKeystrokeSynthesizer.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/HotkeyCoordinator.h"
#include "TavloAppCore/PanelActions.h"
#include "TavloAppCore/PeekStrip.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloArchive/ArchiveLibrary.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloSnippets/TemplateEngine.h"
#include "TavloTransforms/LinkCleaningRules.h"
#include "TavloTransforms/TransformEngine.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Case = HotkeyAction::Case;
using Modifiers = KeyCombo::Modifiers;
using Phase = HotkeyEvent::Phase;
using testing::FakeKeystrokeSynthesizer;

const HotkeyAction togglePanel(Case::togglePanel);
// The combination the preferences give the panel shortcut when a test sets none; tests that rely
// on the default press exactly this one, so the two must agree.
const KeyCombo panelKey{9, {Modifiers::option, Modifiers::command}};

// The panel's actions as the coordinator calls them, in order.
class RecordingPanelActions final : public PanelActions {
public:
    // Compared as a whole, so an expected call also states that no clip or no transforms were
    // passed.
    struct Call {
        std::string what;
        std::optional<ClipID> clip;
        std::vector<TransformID> transforms;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;

    void prepareTarget() override { calls.push_back({"prepareTarget", std::nullopt, {}}); }
    Task<ActionResult> paste(ClipID clip, std::optional<PasteShape> shape, std::vector<TransformID> transforms) override
    {
        // Any given shape is recorded as "paste original". An expected "paste" therefore also says
        // that the coordinator passed no shape.
        calls.push_back({shape ? "paste original" : "paste", clip, std::move(transforms)});
        co_return ActionResult::done();
    }
    Task<ActionResult> pastePlain(ClipID clip) override
    {
        calls.push_back({"pastePlain", clip, {}});
        co_return ActionResult::done();
    }
    Task<ActionResult> runChain(ClipID clip, TransformChainID) override
    {
        calls.push_back({"runChain", clip, {}});
        co_return ActionResult::done();
    }
    // The actions run, without the target refreshes before them.
    std::vector<Call> actions() const
    {
        std::vector<Call> run;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(run), [](const Call& each) { return each.what != "prepareTarget"; });
        return run;
    }
};

// Counts what the coordinator asks of the strip and keeps just enough state to answer isActive:
// start turns it on unless it refuses, and a paste turns it off.
class RecordingPeekStrip final : public PeekStrip {
public:
    bool active = false;
    bool refuses = false;
    int starts = 0;
    int highlights = 0;
    int pastes = 0;

    bool isActive() const override { return active; }
    void start() override
    {
        ++starts;
        active = !refuses;
    }
    void highlightNext() override { ++highlights; }
    Task<void> pasteHighlighted() override
    {
        ++pastes;
        active = false;
        co_return;
    }
};

// Compares the position of the alternative a source holds. The two constants below depend on the
// order in which PanelOpenSource declares its alternatives and must change with it.
bool isFrom(const PanelOpenSource& source, std::size_t alternative)
{
    return source.source.index() == alternative;
}
constexpr std::size_t hotkeySource = 2;
constexpr std::size_t peekSource = 4;

class HotkeyCoordinatorTest : public testing::PanelModelTest {
protected:
    // Connects the collaborators the coordinator takes as properties. The panel is not given the
    // lock here; only engageLock does that, so the other tests run without one.
    HotkeyCoordinatorTest()
    {
        coordinator->shell = shell;
        coordinator->peek = peek;
        coordinator->panelActions = actions;
        coordinator->snippets = snippets;
        lock->preferences = preferences;
    }

    // Lets go of the models first and then drains main, so that work they left there finishes
    // while the fakes they use, destroyed only after this body, still exist.
    ~HotkeyCoordinatorTest() override
    {
        coordinator.reset();
        snippets.reset();
        panel.reset();
        main.runUntilIdle();
    }

    // Delivers the press alone, without a release, so to the coordinator the key stays down. On
    // the virtual clock a hold comes due only when a test moves time forward.
    void press(const HotkeyAction& action)
    {
        coordinator->handle({action, Phase::pressed});
        main.runUntilIdle();
    }
    void release(const HotkeyAction& action)
    {
        coordinator->handle({action, Phase::released});
        main.runUntilIdle();
    }
    void start() { run(coordinator->start(center)); }
    bool isRegistered(const HotkeyAction& action) const { return center->registeredCombos().contains(action); }
    // Sets the locked state directly instead of going through lock(), and hands the lock to the
    // panel.
    void engageLock()
    {
        preferences->appLockEnabled.set(true);
        lock->isLocked.set(true);
        panel->appLock = lock;
    }
    bool isVisible() const { return panel->phase.get() == PanelModel::Phase::visible; }
    // Feeds the queue model a state as its controller would, with no clips, then registers again
    // so the shortcuts match the new state when the helper returns.
    void setQueue(bool collecting)
    {
        queue->receive(QueueState{collecting, {}, 0, QueueOrder::fifo, QueueState::AfterPasteAction::none});
        coordinator->registerAll();
    }
    static ClipSummary sensitiveClip(std::uint32_t number)
    {
        ClipSummary clip = testing::summary(number, "secret");
        clip.sensitivity = Sensitivity::sensitive;
        return clip;
    }

    // Members are initialised in the order of their declaration: the centre needs the grabs, the
    // capture status needs the privacy fake, and the coordinator needs the panel, queue and
    // capture status. Keep each one below those it uses.
    std::shared_ptr<testing::FakeKeyGrabber> grabs = std::make_shared<testing::FakeKeyGrabber>();
    // Real centre and dispatcher over fake grabs and a fake layout, with no system shortcuts to
    // collide with.
    std::shared_ptr<HotkeyCenter> center =
        std::make_shared<HotkeyCenter>(HotkeyDispatcher::make(grabs, main, std::make_shared<testing::FakeKeyboardLayoutResolver>()),
                                       KeyGrabbing::Mode::shortcut, SymbolicHotkeys::noShortcuts());
    std::shared_ptr<testing::FakeQueueController> queueController = std::make_shared<testing::FakeQueueController>();
    std::shared_ptr<QueueModel> queue = QueueModel::make(queueController, preferences, QueueState{}, main, clock);
    std::shared_ptr<testing::FakePrivacyController> privacy = std::make_shared<testing::FakePrivacyController>();
    std::shared_ptr<CaptureStatusModel> captureStatus =
        CaptureStatusModel::make({capture, privacy, std::make_shared<testing::FakeStoreMaintenance>(), ledger, time, nullptr},
                                 CaptureState{CaptureState::Running{}}, main, clock);
    std::shared_ptr<AppLockModel> lock = std::make_shared<AppLockModel>(false, AuthenticationAvailability::passwordOnly, main, main);
    std::shared_ptr<RecordingPanelActions> actions = std::make_shared<RecordingPanelActions>();
    std::shared_ptr<RecordingPeekStrip> peek = std::make_shared<RecordingPeekStrip>();
    std::shared_ptr<SnippetsModel> snippets = SnippetsModel::preview({});
    std::shared_ptr<PanelModel> panel = makeModel({});
    std::shared_ptr<HotkeyCoordinator> coordinator = HotkeyCoordinator::make(panel, queue, captureStatus, preferences, main, clock);
};

TEST_F(HotkeyCoordinatorTest, TheQueueShortcutsComeAndGoWithTheQueue)
{
    start();
    EXPECT_TRUE(isRegistered(togglePanel));
    // The shortcut that starts collecting is not one of queueActions: it has to work while the
    // queue is idle, or nothing could start the queue from the keyboard.
    EXPECT_TRUE(isRegistered(HotkeyAction(Case::toggleQueueCollect)));
    for (const HotkeyAction& action : HotkeyCoordinator::queueActions())
        EXPECT_FALSE(isRegistered(action));

    setQueue(true);
    for (const HotkeyAction& action : HotkeyCoordinator::queueActions())
        EXPECT_TRUE(isRegistered(action));
    setQueue(false);
    for (const HotkeyAction& action : HotkeyCoordinator::queueActions())
        EXPECT_FALSE(isRegistered(action));
    EXPECT_TRUE(coordinator->registrationErrors().get().empty());

    // Enters at the lowest level, the key grab, so the press passes through the dispatcher, the
    // centre and the handler that start installed. The other tests mostly call handle directly.
    grabs->press(panelKey.keyCode, panelKey.modifiers.rawValue);
    main.runUntilIdle();
    EXPECT_TRUE(isVisible()) << "the installed handler turns a press into the action";
}

TEST_F(HotkeyCoordinatorTest, ARestartKeepsUnchangedShortcutsAndDropsTransformsLeftTheCatalogue)
{
    const auto engine = std::make_shared<TransformEngine>(LinkCleaningRules::bundled());
    // Takes an identifier from the engine's own catalogue, so the test does not depend on which
    // transforms exist.
    const HotkeyAction known = HotkeyAction::runTransform(engine->transformDescriptors().front().id);
    const HotkeyAction gone = HotkeyAction::runTransform(TransformID{"no.such.transform"});
    const auto store = std::make_shared<testing::FakeProfileStore>();
    run(store->saveHotkeyBindings(known, KeyCombo{18, {Modifiers::control, Modifiers::option}}));
    run(store->saveHotkeyBindings(gone, KeyCombo{19, {Modifiers::control, Modifiers::option}}));
    coordinator->profileStore = store;
    start();
    ASSERT_TRUE(isRegistered(gone)) << "without a catalogue nothing is dropped";

    coordinator->transforms = engine;
    // The second start happens with the catalogue set. The count shows that the kept shortcuts
    // were left alone, which spares the moment in which a released key would be free.
    const std::size_t grabsBefore = grabs->grabCalls();
    start();
    EXPECT_EQ(grabs->grabCalls(), grabsBefore) << "unchanged shortcuts are not grabbed again";
    EXPECT_TRUE(isRegistered(known));
    EXPECT_FALSE(isRegistered(gone));
}

TEST_F(HotkeyCoordinatorTest, StoredBindingsOverrideTheSettingButNeverMakeAQueueShortcut)
{
    const auto store = std::make_shared<testing::FakeProfileStore>();
    const KeyCombo stored{11, {Modifiers::control, Modifiers::option}};
    run(store->saveHotkeyBindings(togglePanel, stored));
    run(store->saveHotkeyBindings(HotkeyAction(Case::pasteNextInQueue), KeyCombo{12, Modifiers::control}));
    // The setting lists the panel shortcut only, so a queue shortcut could come from nowhere but
    // the store. Even while the queue collects, the stored one is not registered, and for the
    // panel the stored combination wins over the setting's.
    preferences->globalHotkeys.set({{togglePanel, panelKey}});
    coordinator->profileStore = store;
    start();
    setQueue(true);

    EXPECT_EQ(center->registeredCombos(), (HotkeyCoordinator::Bindings{{togglePanel, stored}}));

    // The earlier stored combination is not kept from the last start either: the bindings are
    // worked out anew, and a failed read counts as no stored ones.
    store->setFailing(true);
    start();
    EXPECT_EQ(center->registeredCombos(), (HotkeyCoordinator::Bindings{{togglePanel, panelKey}}))
        << "a store that fails leaves the setting's bindings";
}

TEST_F(HotkeyCoordinatorTest, TwoActionsOnOneCombinationGiveOneRegistrationAndOneLoggedError)
{
    testing::CapturedLog log;
    // One combination can belong to one action only. The other action is reported in
    // registrationErrors under its own key and logged once.
    preferences->globalHotkeys.set({{togglePanel, panelKey}, {HotkeyAction(Case::openHistory), panelKey}});
    start();
    EXPECT_EQ(center->registeredCombos().size(), 1u);
    ASSERT_EQ(coordinator->registrationErrors().get().size(), 1u);
    EXPECT_EQ(coordinator->registrationErrors().get().begin()->second, HotkeyError::alreadyRegisteredInTavlo());
    ASSERT_EQ(log.messages("hotkeys").size(), 1u);
    EXPECT_TRUE(log.messages("hotkeys").front().starts_with("Hotkey registration failed: "));

    preferences->globalHotkeys.set({{togglePanel, panelKey}});
    start();
    EXPECT_TRUE(coordinator->registrationErrors().get().empty()) << "each start rebuilds the errors";
}

TEST_F(HotkeyCoordinatorTest, WhileLockedPastingShortcutsOnlyBringUpThePanel)
{
    panel->setWarm({testing::summary(1, "one")});
    engageLock();
    // There is nothing in the queue command log afterwards: the press is turned into opening the
    // panel, where the user can unlock, and the source recorded is the hotkey.
    press(HotkeyAction(Case::pasteNextInQueue));
    EXPECT_TRUE(isVisible());
    ASSERT_EQ(shell->shown.size(), 1u);
    EXPECT_TRUE(isFrom(shell->shown.front(), hotkeySource));

    // Each of these would paste or touch the queue when unlocked. The panel is already visible
    // from the press before, so they do not open it a second time.
    for (const HotkeyAction& action :
         {HotkeyAction::pasteRecent(1), HotkeyAction(Case::pastePlainLast), HotkeyAction(Case::splitCopy), HotkeyAction(Case::skipInQueue)})
        press(action);
    EXPECT_EQ(shell->shown.size(), 1u) << "with the panel visible the press does nothing";
    EXPECT_TRUE(actions->calls.empty());
    EXPECT_TRUE(queueController->commands().empty());

    // Starting to collect reveals no clip, so the lock lets it through. Opening a pinboard also
    // still sets the panel's scope.
    press(HotkeyAction(Case::toggleQueueCollect));
    EXPECT_EQ(queueController->commands(), std::vector<std::string>{"startCollecting fifo"}) << "not guarded";
    const PinboardID board(testing::numberedUUID(7));
    press(HotkeyAction::openPinboard(board));
    EXPECT_EQ(panel->panelScope.get(), PanelScope::pinboard(board));
}

TEST_F(HotkeyCoordinatorTest, RecentClipsAreCountedAmongTheNonSensitiveOnes)
{
    panel->setWarm({sensitiveClip(1), testing::summary(2, "two"), testing::summary(3, "three")});
    // Positions start at 1. With one sensitive and two ordinary clips, 0 lies before the first,
    // and 3 and 11 lie past the last; all of them paste nothing instead of the nearest clip.
    for (const std::int64_t position : {0, 11, 3})
        press(HotkeyAction::pasteRecent(position));
    EXPECT_TRUE(actions->calls.empty());

    // Position 1 is clip 2, because the sensitive clip 1 is not counted. The target is refreshed
    // before the paste, so the paste goes to the application in front now.
    press(HotkeyAction::pasteRecent(1));
    EXPECT_EQ(actions->calls,
              (std::vector<RecordingPanelActions::Call>{{"prepareTarget", std::nullopt, {}}, {"paste", testing::clip(2), {}}}));
}

TEST_F(HotkeyCoordinatorTest, ChainsAndTransformsNeverReachPastASensitiveNewestClip)
{
    const TransformID upper{"case.upper"};
    // The newest clip is sensitive and the one after it is ordinary, so a shortcut either stops at
    // the first or moves on to the second. The text has three lines, the middle one only spaces
    // and a tab.
    panel->setWarm({sensitiveClip(1), testing::summary(2, "a\n  \t\nb")});
    press(HotkeyAction::runChain(TransformChainID(testing::numberedUUID(5))));
    press(HotkeyAction::runTransform(upper));
    EXPECT_TRUE(actions->calls.empty());

    // Unlike chains and transforms, plain paste and split copy skip the sensitive clip and use
    // clip 2.
    press(HotkeyAction(Case::pastePlainLast));
    press(HotkeyAction(Case::splitCopy));
    EXPECT_EQ(actions->actions(), (std::vector<RecordingPanelActions::Call>{{"pastePlain", testing::clip(2), {}}}));
    // The presses only start the queue's commands; wait for them before looking at what was
    // queued.
    run(queue->waitForCommands());
    ASSERT_EQ(queueController->enqueued().size(), 2u) << "the blank line is not queued";
    EXPECT_EQ(queueController->enqueued()[1].label, "b");

    // With an ordinary clip newest, the transform runs as a paste with a list of one transform and
    // no shape.
    panel->setWarm({testing::summary(2, "two")});
    press(HotkeyAction::runTransform(upper));
    EXPECT_EQ(actions->actions().back(), (RecordingPanelActions::Call{"paste", testing::clip(2), {upper}}));
    peek->active = true;
    const std::size_t before = actions->calls.size();
    press(HotkeyAction::runTransform(upper));
    EXPECT_EQ(actions->calls.size(), before) << "nothing while the peek strip shows";
}

TEST_F(HotkeyCoordinatorTest, AChainOrTransformWhileThePanelShowsBecomesItsTransformRequest)
{
    const auto store = std::make_shared<testing::FakeProfileStore>();
    const TransformChain chain{TransformChainID(testing::numberedUUID(5)), "Tidy", {TransformID{"a"}, TransformID{"b"}}};
    run(store->saveChain(chain));
    coordinator->profileStore = store;
    panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});

    // The chain is looked up in the store by its identifier, and the visible panel gets its steps
    // in order; a single transform becomes a request with one step.
    press(HotkeyAction::runChain(chain.id));
    EXPECT_EQ(panel->transformRequest.get(), chain.steps);
    press(HotkeyAction::runTransform(TransformID{"c"}));
    EXPECT_EQ(panel->transformRequest.get(), std::vector<TransformID>{TransformID{"c"}});

    // Calls handle directly, since press would run main at once. The loading of the chains is
    // still pending when the panel closes, and its continuation must check again that the panel is
    // visible.
    coordinator->handle({HotkeyAction::runChain(chain.id), Phase::pressed});
    panel->close(PanelCloseReason::escape);
    main.runUntilIdle();
    EXPECT_EQ(panel->transformRequest.get(), std::nullopt) << "the panel closed while the chains loaded";
}

TEST(HotkeyCoordinatorLines, QueuedLinesBreakAtEveryLineBreakAndSkipBlankOnes)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // The rows cover, in order: CR LF as one break and not two; a lone CR and the Unicode line and
    // paragraph breaks; vertical tab and form feed; lines of spaces, tabs or a no-break space
    // dropped while kept lines are not trimmed; and text with no line at all.
    const std::vector<Case> cases{
        {"one\r\ntwo", {"one", "two"}},
        {"a\rb\u0085c\u2028d\u2029e", {"a", "b", "c", "d", "e"}},
        {"tab\vfeed\fend", {"tab", "feed", "end"}},
        {"  kept  \n \t \n\n\u00a0\nlast", {"  kept  ", "last"}},
        {"\n\n", {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(HotkeyCoordinator::splitLines(testCase.text), testCase.lines);
    }
}

TEST_F(HotkeyCoordinatorTest, LayoutAndHistoryShortcutsToggleOrSwitchThePanel)
{
    // The first press opens the shelf and the second, for the layout already shown, closes it.
    press(HotkeyAction(Case::openShelf));
    ASSERT_TRUE(isVisible());
    press(HotkeyAction(Case::openShelf));
    EXPECT_FALSE(isVisible()) << "the same layout closes";

    press(HotkeyAction(Case::openPalette));
    press(HotkeyAction(Case::openShelf));
    EXPECT_TRUE(isVisible()) << "another layout reopens";
    EXPECT_EQ(panel->sessionLayout.get(), PanelLayout::shelf);

    // The setting was the shelf, as was the layout shown, so the switch stores the palette.
    press(HotkeyAction(Case::switchLayout));
    EXPECT_EQ(preferences->panelLayout.get(), PanelLayout::palette);
    EXPECT_TRUE(isVisible()) << "switching while visible only changes the setting";

    // With a query typed, the history shortcut clears it and leaves the panel open; once the query
    // is empty, the next press closes the panel.
    panel->setQueryText("invoice");
    press(HotkeyAction(Case::openHistory));
    EXPECT_TRUE(isVisible());
    EXPECT_EQ(panel->queryText.get(), "");
    press(HotkeyAction(Case::openHistory));
    EXPECT_FALSE(isVisible());
}

TEST_F(HotkeyCoordinatorTest, SwitchingTheLayoutShowsTheOtherOneOverTheSessionsChoice)
{
    ASSERT_EQ(preferences->panelLayout.get(), PanelLayout::shelf);
    // Opening the palette by its shortcut applies to this session only: the setting stays on the
    // shelf while the layout in effect differs from it.
    press(HotkeyAction(Case::openPalette));
    ASSERT_EQ(panel->layoutInEffect.get(), PanelLayout::palette);
    // The switch starts from the layout in effect, not from the setting. Starting from the setting
    // would turn shelf into palette, the layout already on screen, and the user would see no
    // change.
    press(HotkeyAction(Case::switchLayout));
    EXPECT_EQ(panel->layoutInEffect.get(), PanelLayout::shelf) << "the palette shown switches to the shelf";
    EXPECT_EQ(preferences->panelLayout.get(), PanelLayout::shelf);
    press(HotkeyAction(Case::openShelf));
    EXPECT_FALSE(isVisible()) << "the shelf shown is the one the toggle compares";
}

TEST_F(HotkeyCoordinatorTest, CaptureShortcutsAndIgnoredPresses)
{
    // The shortcut is a toggle: a second press takes the request back before any copy has used it.
    press(HotkeyAction(Case::ignoreNextCopy));
    EXPECT_TRUE(captureStatus->isIgnoringNextCopy.get());
    press(HotkeyAction(Case::ignoreNextCopy));
    EXPECT_FALSE(captureStatus->isIgnoringNextCopy.get());

    press(HotkeyAction(Case::captureSelection));
    // Only presses act. Releases matter to the panel shortcut's hold, so for these two they must
    // neither open the shelf nor ask for a wipe.
    for (const HotkeyAction& action : {HotkeyAction(Case::openShelf), HotkeyAction(Case::panicWipe)})
        release(action);
    EXPECT_FALSE(isVisible());
    EXPECT_EQ(shell->panicWipePrompts, 0);
    // The press only has the shell ask for confirmation; it wipes nothing by itself.
    press(HotkeyAction(Case::panicWipe));
    EXPECT_EQ(shell->panicWipePrompts, 1);
}

TEST_F(HotkeyCoordinatorTest, ASnippetWithInputsOpensItsFormAndOneWithoutPastesAtOnce)
{
    testing::ArchiveLibrary library;
    const auto paste = std::make_shared<testing::FakePasteService>();
    // Replaces the preview snippets model with one over a real archive and a recording paste
    // service. The coordinator has to be pointed at the new one, as it was given the old one in
    // the constructor.
    snippets =
        SnippetsModel::make({library.snippets, std::make_shared<TemplateEngine>("UTC"), paste, nullptr, time, clips}, preferences, {});
    coordinator->snippets = snippets;
    Snippet form = snippets->makeSnippet("Form", "Dear {input:Name}");
    Snippet plain = snippets->makeSnippet("Plain", "Thanks");
    run(library.snippets->saveSnippet(form));
    run(library.snippets->saveSnippet(plain));
    // The snippets were saved straight to the store, so the model learns of them only through this
    // reload.
    run(snippets->reload());

    // An identifier without a snippet does nothing; it does not even open the panel.
    press(HotkeyAction::pasteSnippet(SnippetID(testing::numberedUUID(99))));
    EXPECT_FALSE(isVisible());
    // The {input:Name} field needs an answer first, so the panel opens on the snippets with the
    // fill-in form lifted, and nothing is pasted yet.
    press(HotkeyAction::pasteSnippet(form.id));
    EXPECT_EQ(panel->panelScope.get(), PanelScope::snippets());
    EXPECT_EQ(panel->lift.get(), (PanelLift{PanelLift::Case::fillIn, form.id}));
    EXPECT_TRUE(paste->requests().empty());

    panel->close(PanelCloseReason::escape);
    press(HotkeyAction::pasteSnippet(plain.id));
    // Rendering and pasting go on after the press returns, so wait for the request instead of
    // expecting it at once.
    ASSERT_TRUE(runUntil([&] { return paste->requests().size() == 1; }));
    // The fixture's member would outlive the local library it reads from, so it is let go here,
    // before the library is destroyed.
    snippets.reset();
}

TEST_F(HotkeyCoordinatorTest, HoldingThePanelShortcutTurnsItIntoThePeekStrip)
{
    // Released after 100 ms, before the hold delay is over. The 300 ms that follow would let a
    // timer that was not cancelled start the strip.
    press(togglePanel);
    advance(Duration::milliseconds(100), Duration::milliseconds(50));
    release(togglePanel);
    advance(Duration::milliseconds(300), Duration::milliseconds(50));
    EXPECT_TRUE(isVisible());
    EXPECT_EQ(peek->starts, 0) << "a short press opens the panel as usual";
    press(togglePanel);
    EXPECT_FALSE(isVisible());

    // Still held after 200 ms: the panel already opened by the press changes its source to peek,
    // and the shell is asked to show it again with that source.
    press(togglePanel);
    advance(Duration::milliseconds(200), Duration::milliseconds(50));
    EXPECT_EQ(peek->starts, 1);
    EXPECT_EQ(panel->openSource().has_value() && isFrom(*panel->openSource(), peekSource), true);
    EXPECT_TRUE(isFrom(shell->shown.back(), peekSource));
    // While the strip is active, further presses of the same shortcut move the highlight and do
    // not close the panel.
    press(togglePanel);
    press(togglePanel);
    EXPECT_EQ(peek->highlights, 2);
    // Ending the hold this way does not discard the strip: the highlighted tile is pasted once.
    coordinator->cancelHold();
    main.runUntilIdle();
    EXPECT_EQ(peek->pastes, 1);
}

// Opened, closed with Escape and opened again within the hold delay: the first press's timer fires
// as the second press comes, and its resumption, already on its way, must not take the second
// press for a hold and turn the panel into the peek strip under the user's next key.
TEST_F(HotkeyCoordinatorTest, AReopeningWithinTheHoldDelayIsNoHold)
{
    press(togglePanel);
    release(togglePanel);
    // Moves the clock without running main, so the fired timer's resumption is still queued while
    // the panel closes. The press below is handled first, and only then does main run that
    // resumption.
    clock.advance(preferences->peekHoldDelay.get());
    panel->close(PanelCloseReason::escape);
    press(togglePanel);
    EXPECT_TRUE(isVisible());
    EXPECT_EQ(peek->starts, 0) << "the first press's timer, fired as the second press came, started the peek strip";
    // Waits past the second press's own delay as well: it was released in time and must not start
    // the strip either.
    release(togglePanel);
    advance(Duration::milliseconds(300), Duration::milliseconds(50));
    EXPECT_EQ(peek->starts, 0);
}

TEST_F(HotkeyCoordinatorTest, HoldingOnlyOpensThePanelWhenPeekIsOffOrTheScreenReaderSaysSo)
{
    struct Case {
        const char* name;
        bool holdToPeek;
        bool voiceOver;
        ScreenReaderHoldBehavior behavior;
        int peekStarts;
    };
    // The last row is the control: with the reader running and peek chosen, the same 400 ms hold
    // does start the strip, so the zeros above come from the settings and not from the timing.
    for (const Case& testCase : {Case{"peek off", false, false, ScreenReaderHoldBehavior::showsPeek, 0},
                                 Case{"screen reader opens the panel", true, true, ScreenReaderHoldBehavior::opensPanel, 0},
                                 Case{"screen reader shows peek", true, true, ScreenReaderHoldBehavior::showsPeek, 1}}) {
        SCOPED_TRACE(testCase.name);
        // The cases share one fixture, so the strip and the panel are reset; a panel still open
        // would be closed by the next press.
        peek->starts = 0;
        peek->active = false;
        panel->close(PanelCloseReason::escape);
        preferences->holdToPeek.set(testCase.holdToPeek);
        preferences->screenReaderHoldBehavior.set(testCase.behavior);
        coordinator->isScreenReaderRunning = testCase.voiceOver;
        press(togglePanel);
        advance(Duration::milliseconds(400), Duration::milliseconds(50));
        release(togglePanel);
        EXPECT_TRUE(isVisible());
        EXPECT_EQ(peek->starts, testCase.peekStarts);
    }
}

TEST_F(HotkeyCoordinatorTest, ListedApplicationsGetTheFirstPressAndASecondQuickPressOpensThePanel)
{
    // The target application is fixed when the panel is made, so this test builds its own panel
    // and coordinator. The fixture's coordinator is never started here, and the centre serves this
    // one.
    const auto terminal = makeModel({}, AppIdentity{"org.example.Terminal", "Terminal"});
    const auto subject = HotkeyCoordinator::make(terminal, queue, captureStatus, preferences, main, clock);
    const auto keystrokes = std::make_shared<FakeKeystrokeSynthesizer>();
    subject->keystrokes = keystrokes;
    preferences->hotkeyPassThroughApps.set({"org.example.Terminal"});
    run(subject->start(center));
    // Press and release are handled before main runs, a short tap that cannot count as a hold.
    const auto pressPanelKey = [&] {
        subject->handle({togglePanel, Phase::pressed});
        subject->handle({togglePanel, Phase::released});
        main.runUntilIdle();
    };

    pressPanelKey();
    EXPECT_NE(terminal->phase.get(), PanelModel::Phase::visible);
    // The application gets the very combination that was pressed. Its own grab has to be released
    // meanwhile, or the posted stroke would come back as another press; within 100 ms it is
    // registered again.
    EXPECT_EQ(keystrokes->requests(), std::vector<FakeKeystrokeSynthesizer::Request>{panelKey});
    EXPECT_FALSE(isRegistered(togglePanel)) << "the posted stroke must reach the application";
    advance(Duration::milliseconds(100), Duration::milliseconds(50));
    EXPECT_TRUE(isRegistered(togglePanel));

    // 100 ms plus 600 ms since the first press is beyond the 0.5 s window, so this press counts as
    // a new first one and is posted too.
    advance(Duration::milliseconds(600), Duration::milliseconds(50));
    pressPanelKey();
    EXPECT_NE(terminal->phase.get(), PanelModel::Phase::visible) << "0.7 s later the press passes through again";
    // Only 300 ms after that second pass-through, so this press opens the panel and posts nothing.
    advance(Duration::milliseconds(300), Duration::milliseconds(50));
    pressPanelKey();
    EXPECT_EQ(terminal->phase.get(), PanelModel::Phase::visible) << "a second press within 0.5 s opens the panel";
    pressPanelKey();
    EXPECT_NE(terminal->phase.get(), PanelModel::Phase::visible) << "a press on the visible panel closes it";
    // Two of the four presses were posted: the first and the one 0.7 s later. Opening and closing
    // the panel sent no keystroke.
    EXPECT_EQ(keystrokes->requests().size(), 2u);

    subject->keystrokes = nullptr;
    // A full second passes so that the press cannot open the panel merely as a quick second one;
    // it opens because there is nothing to post the stroke with.
    advance(Duration::seconds(1));
    pressPanelKey();
    EXPECT_EQ(terminal->phase.get(), PanelModel::Phase::visible) << "without a synthesiser every press opens";
}

} // namespace
} // namespace tavlo
