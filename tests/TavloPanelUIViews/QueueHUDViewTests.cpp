// The queue's heads-up display over a queue model on a recording queue controller: the row for
// each phase and notice, the deck of the last entries, the progress and step texts, the
// after-paste pop-up in step mode, Done and Undo, and the sounds the display carries.
#include "TavloPanelUI/Queue/QueueHUDView.h"

#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/SampleSummaries.h"
#include "DrawnLayers.h"
#include "MenuDescription.h"
#include "QueueTesting.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/PanelControllerTesting.h"
#include "TavloPanelUI/Sounds/PanelSounds.h"
#include "TavloPanelUI/Queue/QueueHUDMotion.h"
#include "TavloSettings/Preferences.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::centre;
using testing::queueOf;
// Keeps the sounds in the order they were asked for, repeats included, so a test can check both
// the last one and how many there were.
class RecordingSoundPlayer final : public PanelSoundPlaying {
public:
    void play(PanelSound sound) override { played.push_back(sound); }
    std::vector<PanelSound> played;
};

// Tests set the queue model's state, step mode and notice directly and read the result from the
// tree. Clicks go the other way, through the model to the fake controller, which records them as
// commands.
class QueueHUDViewTest : public testing::PanelControllerTest {
protected:
    // The members are initialised before this body runs, so the fake controller can be used here
    // although it is declared at the bottom of the class.
    QueueHUDViewTest()
    {
        // Starts from an idle queue: not collecting, without entries, at position 0, with no key
        // pressed after a paste.
        app->queue = QueueModel::make(controllerFake, app->preferences,
                                      QueueState{false, {}, 0, QueueOrder::fifo, QueueState::AfterPasteAction::none}, main, clock);
        // Switched on explicitly, so the sound checks do not hang on the preference's default.
        app->preferences->soundsEnabled.set(true);
    }

    // Animated changes move on only when a frame clock is given.
    ui::ViewTree& show(bool reduceMotion = false, ui::FrameClock* frames = nullptr)
    {
        // Replaces the tree of an earlier call, so a router made for that one must not be used
        // afterwards.
        tree.emplace(ui::View(QueueHUDView{app, sounds}), main, measurer,
                     ui::EnvironmentValues()
                         .with(ui::env::locale, Locale("en_US"))
                         .with(ui::env::reduceMotion, reduceMotion)
                         .with(ui::env::menuPresenter, ui::MenuPresenter([this](const std::vector<ui::MenuItem>& items) {
                                   // Takes the place of a real menu: opening one adds its lines to
                                   // the record, so the record's size is the number of menus
                                   // opened.
                                   presented.push_back(testing::menuLines(items));
                               })));
        tree->setFrameClock(frames);
        // With a frame clock, changes arrive between the test's own layouts, so each is laid out
        // as it is reported. Without one, the layouts in settle are enough.
        if (frames != nullptr)
            tree->setChangeHandler([this] { tree->layout({}); });
        settle();
        return *tree;
    }

    // Needs a tree, so show comes first. The rounds alternate queued work and layout because
    // either may give the other something to do.
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout({});
        }
    }

    // Finds the view in the current layout and makes a new router for every click, so it works
    // after the row has changed. It settles at the end, so the caller can check the effect at
    // once.
    void click(const std::string& tag)
    {
        ui::EventRouter router(*tree);
        const ui::Point point = centre(tree->dump().find(tag).frame);
        router.pointerPressed(point, 1, {});
        router.pointerReleased(point, {});
        settle();
    }

    // The texts the display draws, in order; a rolling number, drawn a character at a time with its
    // spaces unbreakable, as one text with plain spaces.
    std::vector<std::string> texts()
    {
        std::vector<std::string> found;
        const std::function<void(const ui::LayoutDump::Node&, std::string*)> walk = [&](const ui::LayoutDump::Node& node,
                                                                                        std::string* joined) {
            // From a number's node downwards, text is appended to one entry: "2", an unbreakable
            // space and the letters of "clips" come out as "2 clips". The pointer into the vector
            // holds because nothing is pushed while it is in use, which requires that these two
            // tags do not nest.
            if (node.testTag == "hud.count" || node.testTag == "hud.progress") {
                found.emplace_back();
                joined = &found.back();
            }
            if (node.text && joined)
                joined->append(node.text->text == "\u00A0" ? std::string(" ") : node.text->text);
            else if (node.text)
                found.push_back(node.text->text);
            for (const ui::LayoutDump::Node& child : node.children)
                walk(child, joined);
        };
        walk(tree->dump().root(), nullptr);
        return found;
    }

    // How many views carry the tag, counting those still leaving under a transition.
    std::size_t tagged(const std::string& tag)
    {
        std::size_t count = 0;
        const std::function<void(const ui::LayoutDump::Node&)> walk = [&](const ui::LayoutDump::Node& node) {
            count += node.testTag == tag ? 1 : 0;
            for (const ui::LayoutDump::Node& child : node.children)
                walk(child);
        };
        walk(tree->dump().root());
        return count;
    }

    QueueModel& queue() { return *app->queue; }

    std::shared_ptr<testing::FakeQueueController> controllerFake = std::make_shared<testing::FakeQueueController>();
    std::shared_ptr<RecordingSoundPlayer> player = std::make_shared<RecordingSoundPlayer>();
    // Uses the player, so it must be declared after it; the preferences come from the base class,
    // which is complete by then.
    std::shared_ptr<PanelSounds> sounds = std::make_shared<PanelSounds>(app->preferences, player);
    const ui::FixedAdvanceMeasurer measurer;
    // Declared after the measurer and the sounds, so it is destroyed before them.
    std::optional<ui::ViewTree> tree;
    std::vector<std::vector<std::string>> presented;
};

TEST_F(QueueHUDViewTest, EachPhaseAndNoticeHasItsRow)
{
    struct Case {
        const char* name;
        QueueState state;
        bool stepMode;
        std::optional<QueueNotice> notice;
        std::vector<std::string> texts;
    };
    // Positions count from 0, so position 3 in a queue of four reads as clip 4 of 4.
    const std::string step = "Clip 4 of 4 is on your clipboard. Press Ctrl+V, then Super+Ctrl+V for the next.";
    // The arguments of queueOf are collecting, entries and position: (false, 4, 3) has three
    // entries behind it and draws "entry 4" and "4 of 4". The step loaded case shows that a notice
    // replaces the whole row, since its queue has entries left but no after-paste text is
    // expected.
    const std::vector<Case> cases{
        {"collecting two", queueOf(true, 2, 0), false, std::nullopt, {"Collecting", "2 clips", "Ctrl+V", "pastes in order", "Done"}},
        {"collecting one", queueOf(true, 1, 0), false, std::nullopt, {"Collecting", "1 clip", "Ctrl+V", "pastes in order", "Done"}},
        {"collecting none", queueOf(true, 0, 0), false, std::nullopt, {"Collecting", "0 clips", "Ctrl+V", "pastes in order", "Done"}},
        {"one of four left", queueOf(false, 4, 3), false, std::nullopt, {"Next", "entry 4", "4 of 4", "After paste: Nothing"}},
        {"step mode", queueOf(false, 4, 3), true, std::nullopt, {step, "After paste: Nothing"}},
        {"finished", queueOf(false, 0, 0), false, QueueNotice::finished(3), {"All 3 pasted"}},
        {"ended", queueOf(false, 0, 0), false, QueueNotice::ended(2), {"Queue ended · 2 not pasted", "Undo"}},
        {"step loaded",
         queueOf(false, 5, 1),
         false,
         QueueNotice::stepLoaded(2, 5),
         {"Clip 2 of 5 is on your clipboard. Press Ctrl+V, then Super+Ctrl+V for the next."}},
        {"secure input", queueOf(false, 0, 0), false, QueueNotice::pausedForSecureInput(), {"Secure input is on: queue paused"}},
        {"paste failed", queueOf(false, 0, 0), false, QueueNotice::pasteFailed(), {"Couldn't paste the next clip: queue paused"}},
        {"merged", queueOf(false, 0, 0), false, QueueNotice::copyMerged(), {"Added to the previous clip"}},
        {"no queue", queueOf(false, 0, 0), false, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three inputs are written for each case, since a notice left from the case before
        // would cover the row under test.
        queue().state.set(c.state);
        queue().isStepMode.set(c.stepMode);
        queue().notice.set(c.notice);
        show();
        std::vector<std::string> drawn = texts();
        // Symbols are drawn as text too; only words count here.
        std::erase_if(drawn, [](const std::string& text) {
            // A lone character of three or four bytes in UTF-8 starts with a byte of 0xE0 or more,
            // while "Done", also four bytes long, starts with an ASCII letter and stays. The cast
            // matters where char is signed: such a byte would be negative and pass as small.
            return text.size() <= 4 && !text.empty() && static_cast<unsigned char>(text[0]) >= 0xE0;
        });
        // A line too long for the widest capsule ends in an ellipsis.
        ASSERT_EQ(drawn.size(), c.texts.size());
        // The sizes were asserted equal, so one index serves both lists.
        for (std::size_t index = 0; index < drawn.size(); ++index) {
            const std::string& text = drawn[index];
            // The ending is tested first, so the subtraction cannot run below zero. What is left
            // after the ellipsis is removed must still be the beginning of the expected line.
            const bool cut = text.ends_with("…") && c.texts[index].starts_with(text.substr(0, text.size() - std::string("…").size()));
            EXPECT_TRUE(text == c.texts[index] || cut) << text;
        }
        // Checked for every case, including the one without a queue: the display keeps its
        // accessible element, its height and its minimum width even when it draws no words.
        EXPECT_NE(tree->accessibility().find("Queue"), nullptr);
        EXPECT_EQ(tree->dump().find("hud").frame.height(), 44);
        EXPECT_GE(tree->dump().find("hud").frame.width(), 300);
    }
}

// In front of a terminal the queue's paste key is the terminal's own: its Ctrl+V inserts the next
// character literally.
TEST_F(QueueHUDViewTest, CollectingNamesThePasteKeyOfTheWindowInFront)
{
    queue().state.set(queueOf(true, 2, 0));
    // Covers a terminal, an ordinary window and no known window; the last falls back to Ctrl+V.
    for (const auto& [windowClass, key] : {std::pair{std::optional<WindowClass>(WindowClass{"xterm", "XTerm"}), "Shift+Insert"},
                                           std::pair{std::optional<WindowClass>(WindowClass{"gedit", "Gedit"}), "Ctrl+V"},
                                           std::pair{std::optional<WindowClass>(), "Ctrl+V"}}) {
        SCOPED_TRACE(key);
        app->panel->frontmostWindowClass.set(windowClass);
        show();
        const std::vector<std::string> drawn = texts();
        // The key is a text of its own in the collecting row, so it is compared whole and not
        // searched for inside a sentence.
        EXPECT_NE(std::ranges::find(drawn, std::string(key)), drawn.end());
    }
}

// A step only copies, to the clipboard alone, which a terminal pastes with Ctrl+Shift+V: its
// Shift+Insert reads PRIMARY, and Ctrl+V inserts the next character literally.
TEST_F(QueueHUDViewTest, ACopyOnlyStepNamesTheKeyThatPastesTheClipboardInTheWindowInFront)
{
    // The same sentence can come from the step loaded notice or from the step mode row, and both
    // have to name the right key for the window.
    for (const auto& [windowClass, key] : {std::pair{std::optional<WindowClass>(WindowClass{"xterm", "XTerm"}), "Ctrl+Shift+V"},
                                           std::pair{std::optional<WindowClass>(WindowClass{"gedit", "Gedit"}), "Ctrl+V"}}) {
        SCOPED_TRACE(key);
        app->panel->frontmostWindowClass.set(windowClass);
        const std::string step = std::string("Clip 2 of 5 is on your clipboard. Press ") + key + ", then Super+Ctrl+V for the next.";
        queue().state.set(queueOf(false, 5, 1));
        queue().notice.set(QueueNotice::stepLoaded(2, 5));
        show();
        // Read from the accessibility tree because the drawn line may be cut short by an ellipsis
        // before it reaches the key.
        EXPECT_NE(tree->accessibility().find(step), nullptr) << tree->accessibility().text();
        // The notice would cover the step mode row, so it is cleared before that row is checked.
        queue().notice.set(std::nullopt);
        queue().isStepMode.set(true);
        show();
        EXPECT_NE(tree->accessibility().find(step), nullptr) << "the step row" << tree->accessibility().text();
        // Switched off again so that the next window's first check sees the notice without step
        // mode.
        queue().isStepMode.set(false);
    }
}

TEST_F(QueueHUDViewTest, TheDeckShowsTheLastThreeEntries)
{
    // A badge is 20 wide and the next one starts 12 further on, so three take 24 + 20 = 44. Five
    // entries still give three badges, and an empty deck keeps the width of one.
    for (const auto& [entries, badges, width] : {std::tuple{5u, 3u, 44.0}, std::tuple{1u, 1u, 20.0}, std::tuple{0u, 0u, 20.0}}) {
        SCOPED_TRACE(entries);
        queue().state.set(queueOf(true, entries, 0));
        show();
        const ui::LayoutDump dump = tree->dump();
        const ui::LayoutDump::Node& deck = dump.find("hud.deck");
        EXPECT_EQ(deck.frame.width(), width);
        std::vector<double> offsets;
        const std::function<void(const ui::LayoutDump::Node&)> walk = [&](const ui::LayoutDump::Node& node) {
            // Measured from the deck's own edge, so the check does not depend on where the row
            // places the deck.
            if (node.testTag == "hud.deck.badge")
                offsets.push_back(node.frame.minX() - deck.frame.minX());
            for (const ui::LayoutDump::Node& child : node.children)
                walk(child);
        };
        walk(deck);
        EXPECT_EQ(offsets.size(), badges);
        if (badges == 3) {
            EXPECT_EQ(offsets, (std::vector<double>{0, 12, 24}));
        }
    }
}

// A paste moves the queue on: the next entry's card is replaced, the old one leaving while the new
// one arrives, and the progress rolls its changed digit; a collected entry joins the deck as the
// oldest of the three leaves, and the count rolls. Under reduce motion every change shows at once.
TEST_F(QueueHUDViewTest, ChangesOfTheQueueMoveTheCardTheDeckAndTheDigitsUnlessMotionIsReduced)
{
    // The cards of next entries drawn, counting one still leaving.
    const auto cards = [this] {
        // Counts by the text's beginning, so "entry 2" on its way out and "entry 3" on its way in
        // make two.
        return static_cast<std::size_t>(std::ranges::count_if(texts(), [](const std::string& text) { return text.starts_with("entry "); }));
    };
    const auto badges = [this] { return tagged("hud.deck.badge"); };
    // The function counts the views that move, and the settled number is what it returns at rest.
    // While a change is under way there is one more, the view that is leaving.
    struct Case {
        const char* name;
        QueueState before;
        QueueState after;
        std::function<std::size_t()> moved;
        std::size_t settled;
        std::string number;
    };
    // In both cases a single digit changes: "2 of 4" becomes "3 of 4", and "3 clips" becomes "4
    // clips". That is why one extra character is expected during the roll. The fourth entry makes
    // four badges until the oldest has left.
    const std::vector<Case> cases{
        {"a paste replaces the next card", queueOf(false, 4, 1), queueOf(false, 4, 2), cards, 1, "hud.progress"},
        {"a collected entry joins the deck", queueOf(true, 3, 0), queueOf(true, 4, 0), badges, 3, "hud.count"},
    };
    // The characters the number draws, counting those still rolling away.
    const auto characters = [this](const std::string& tag) {
        std::size_t count = 0;
        const std::function<void(const ui::LayoutDump::Node&)> walk = [&](const ui::LayoutDump::Node& node) {
            count += node.text ? 1 : 0;
            for (const ui::LayoutDump::Node& child : node.children)
                walk(child);
        };
        walk(tree->dump().find(tag));
        return count;
    };
    for (const bool reduceMotion : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reduceMotion ? ", reduced motion" : ""));
            queue().state.set(c.before);
            ui::ContinuousFrameClock frames(clock, main);
            show(reduceMotion, &frames);
            // Taken at rest before the change, as the baseline for the count during the roll and
            // after it.
            const std::size_t digits = characters(c.number);

            queue().state.set(c.after);
            // The view has to take in the new state before time moves, or the 40 ms would pass
            // before the animation has begun.
            settle();
            advance(Duration::milliseconds(40));
            settle();
            EXPECT_EQ(c.moved(), c.settled + (reduceMotion ? 0 : 1)) << "while the change is under way";
            EXPECT_EQ(characters(c.number), digits + (reduceMotion ? 0 : 1)) << "while the change is under way";

            // Far longer than the animations take, so what was leaving must be gone and the counts
            // back at their resting values.
            advance(Duration::seconds(1));
            settle();
            EXPECT_EQ(c.moved(), c.settled);
            EXPECT_EQ(characters(c.number), digits);
            // The tree holds a pointer to the frame clock, which ends with this pass of the loop,
            // so the tree has to go first.
            tree.reset();
        }
    }
}

// The next card is replaced in two beats: the old card starts leaving with the paste, and the new
// one waits 0.04 s before it arrives, so the two do not cross in the same place at once.
TEST_F(QueueHUDViewTest, TheNewNextCardArrivesAMomentAfterTheOldOneStartsToLeave)
{
    // Position 1 of four makes "entry 2" the card that leaves and "entry 3" the one that replaces
    // it.
    queue().state.set(queueOf(false, 4, 1));
    ui::ContinuousFrameClock frames(clock, main);
    show(false, &frames);
    queue().state.set(queueOf(false, 4, 2));
    settle();
    // 30 ms is inside the 40 ms delay: the old card has begun to fade and the new one is in the
    // tree but fully transparent.
    advance(Duration::milliseconds(30));
    settle();
    const std::optional<testing::DrawnLayers> leaving = testing::drawnLayersAround(tree->displayList(), "entry 2");
    const std::optional<testing::DrawnLayers> waiting = testing::drawnLayersAround(tree->displayList(), "entry 3");
    ASSERT_TRUE(leaving && waiting);
    EXPECT_LT(leaving->opacity, 1) << "the old card is on its way out";
    EXPECT_EQ(waiting->opacity, 0) << "the new card has not started";

    // Brings the total to 60 ms, 20 ms past the delay, which is enough for some opacity but no
    // fixed amount is expected.
    advance(Duration::milliseconds(30));
    settle();
    const std::optional<testing::DrawnLayers> arriving = testing::drawnLayersAround(tree->displayList(), "entry 3");
    ASSERT_TRUE(arriving.has_value());
    EXPECT_GT(arriving->opacity, 0) << "past the delay it comes in";
    // Drops the tree before the local frame clock it points to is destroyed.
    tree.reset();
}

TEST_F(QueueHUDViewTest, TheAfterPastePopUpIsClosedInStepMode)
{
    queue().state.set(queueOf(false, 4, 1));
    show();
    ui::EventRouter router(*tree);
    const ui::Point popUp = centre(tree->dump().find("hud.afterPaste").frame);
    // While the pop-up can be used it offers no help text; the text appears together with the
    // disabled state below.
    EXPECT_EQ(router.helpAt(popUp), std::nullopt);
    click("hud.afterPaste");
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented.front(), (std::vector<std::string>{"Nothing", "Press Tab", "Press Enter"}));

    queue().isStepMode.set(true);
    settle();
    // Step mode draws another row, so the pop-up is looked up again in the new layout instead of
    // reusing the earlier point.
    ui::EventRouter stepped(*tree);
    const std::optional<ui::EventRouter::Help> help = stepped.helpAt(centre(tree->dump().find("hud.afterPaste").frame));
    ASSERT_TRUE(help);
    EXPECT_EQ(help->text, "Needs permission to paste");
    click("hud.afterPaste");
    // The count is still the one from the first click, so the second opened no menu.
    EXPECT_EQ(presented.size(), 1u) << "disabled";
}

// Each button belongs to a different row, so the test sets the state or notice that brings up the
// row before it clicks.
TEST_F(QueueHUDViewTest, DoneAndEndQueueAndUndoReachTheQueue)
{
    queue().state.set(queueOf(true, 3, 0));
    show();
    click("hud.done");
    // Three entries at position 1 leave two unpasted, the number the ended notice then reports.
    queue().state.set(queueOf(false, 3, 1));
    settle();
    click("hud.end");
    queue().notice.set(QueueNotice::ended(2));
    settle();
    click("hud.undo");
    main.runUntilIdle();
    const std::vector<std::string> commands = controllerFake->commands();
    // Asserted first, because front and back need a command to be there.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front(), "stopCollecting");
    // Looked for anywhere in the list, as other commands may be recorded around it; the first and
    // last are checked by place.
    EXPECT_NE(std::find(commands.begin(), commands.end(), "end"), commands.end());
    // Searching backwards from position 0 tests for a prefix, which leaves the rest of the command
    // open.
    EXPECT_EQ(commands.back().rfind("restoreEnded", 0), 0u) << commands.back();
    EXPECT_EQ(queue().notice.get(), std::nullopt);
    // Lets the time allowed for Undo run out while the model and the fake controller still exist.
    advance(QueueModel::undoWindow);
}

// Drives the motion object without a tree. It answers as soon as a value is set, so nothing has to
// be settled between the steps.
TEST_F(QueueHUDViewTest, SoundsFollowTheCountLeftAndTheDoneNotice)
{
    queue().state.set(queueOf(false, 5, 2));
    QueueHUDMotion motion(app->queue, sounds);
    EXPECT_TRUE(player->played.empty()) << "nothing for the values found";
    // The number left is entries minus position: 5 - 2 = 3 falls to 5 - 3 = 2, and a fall outside
    // collecting is what plays the advance sound.
    queue().state.set(queueOf(false, 5, 3));
    EXPECT_EQ(player->played, std::vector{PanelSound::queueAdvance(3)}) << "3 left to 2 of 5";
    // The number left rises from 2 to 3 here, and a rise is silent.
    queue().state.set(queueOf(false, 5, 2));
    EXPECT_EQ(player->played.size(), 1u) << "Back One";
    // The number left falls to 2 again, but the queue is collecting, so the fall does not count.
    queue().state.set(queueOf(true, 5, 3));
    EXPECT_EQ(player->played.size(), 1u) << "while collecting";
    // Position 3 stays while entries are added, so 3 and then 4 are left, both of them rises.
    queue().state.set(queueOf(false, 6, 3));
    queue().state.set(queueOf(false, 7, 3));
    EXPECT_EQ(player->played.size(), 1u) << "entries added";
    // The ended notice adds no sound and the finished one does, which is why the total is 2 after
    // both.
    queue().notice.set(QueueNotice::ended(1));
    queue().notice.set(QueueNotice::finished(7));
    EXPECT_EQ(player->played.back(), PanelSound::queueDone());
    EXPECT_EQ(player->played.size(), 2u);

    // Both objects now follow the same queue. Going from 4 left to 3 adds one sound, from the
    // first; the one given no sounds must accept the null and stay quiet.
    QueueHUDMotion silent(app->queue, nullptr);
    queue().state.set(queueOf(false, 7, 4));
    EXPECT_EQ(player->played.size(), 3u) << "only the display with sounds plays";
}

} // namespace
} // namespace tavlo
