// The palette's code slot and queue strip over a working panel model on fakes: how the code is
// grouped, spelled and counted down, that a press pastes it, and what the strip shows for the
// queue's phases, with clips dropped on it.
#include "TavloPanelUI/Clips/CodeSlotRow.h"
#include "TavloPanelUI/Queue/QueueStrip.h"

#include "MenuDescription.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/DragDrop/DropTarget.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "QueueTesting.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/PanelCommandTesting.h"

namespace tavlo {
namespace {

// Runs the code slot and the queue strip over the panel model that the base class builds on fakes.
// A test puts its state into the models, gives a view to show(), and reads the result back from
// the tree's dump or its accessibility elements.
class PaletteStatusRowsTest : public testing::PanelCommandTest {
protected:
    PaletteStatusRowsTest()
    {
        controller = make();
        // The queue model takes the place of the app's own after make(), and starts with no
        // entries. Tests then drive it by setting its state, or read what reached the fake `queue`
        // below it.
        app->queue = QueueModel::make(queue, app->preferences,
                                      QueueState{false, {}, 0, QueueOrder::fifo, QueueState::AfterPasteAction::none}, main, clock);
    }

    // Replaces the tree of an earlier call, so a reference returned before is no longer valid.
    ui::ViewTree& show(ui::View view)
    {
        tree.emplace(std::move(view), main, measurer, ui::EnvironmentValues().with(ui::env::locale, english));
        // A layout can leave work on the main executor that changes the next layout, so draining
        // and layout alternate. Each round ends with a layout, which leaves the frames and texts
        // current.
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout({804, 60}); // the regular palette, less the row's padding
        }
        return *tree;
    }

    // Without an expiry, expiresAt stays as testing::summary left it. A negative number of
    // milliseconds makes a code that has already expired.
    ClipSummary codeClip(std::string text, std::optional<std::int64_t> expiresInMilliseconds)
    {
        ClipSummary code = testing::summary(7, std::move(text));
        code.sensitivity = Sensitivity::oneTimeCode;
        code.sourceApp = AppIdentity{"com.authy.authy-mac", "Authy"};
        code.lastUsedAt = time.now();
        if (expiresInMilliseconds)
            code.expiresAt = time.now().advanced(Duration::milliseconds(*expiresInMilliseconds));
        return code;
    }

    const Locale english{"en_US"};
    const ui::FixedAdvanceMeasurer measurer;
    // Declared last so that it is destroyed first, while the measurer and the locale it was built
    // with still exist.
    std::optional<ui::ViewTree> tree;
};

// Digits go in threes from the left, so seven digits end in a group of one, while a code of four
// stays whole. Whitespace copied with the code is dropped first: " 123 456\n" reads the same as
// "123456".
TEST_F(PaletteStatusRowsTest, TheCodeIsGroupedForReadingAndSpelledForListening)
{
    for (const auto& [text, grouped, spelled] :
         {std::tuple{"123456", "123 456", "1 2 3 4 5 6"}, std::tuple{"1234", "1234", "1 2 3 4"},
          std::tuple{"1234567", "123 456 7", "1 2 3 4 5 6 7"}, std::tuple{" 123 456\n", "123 456", "1 2 3 4 5 6"}}) {
        const CodeSlotRow row{controller, codeClip(text, std::nullopt)};
        EXPECT_EQ(row.groupedCode(), grouped) << text;
        EXPECT_EQ(row.spelledCode(), spelled) << text;
    }
}

// Part of a second counts as a whole one: 89.2 s shows as 90 s, 1:30. Hours appear once they are
// needed, as 3725 s = 1 h 2 min 5 s. A code past its expiry and one without an expiry both show
// 0:00.
TEST_F(PaletteStatusRowsTest, TheCountdownRoundsUpAndRestsAtZero)
{
    for (const auto& [milliseconds, text] :
         {std::pair{std::optional<std::int64_t>(90'000), "1:30"}, std::pair{std::optional<std::int64_t>(89'200), "1:30"},
          std::pair{std::optional<std::int64_t>(3'725'000), "1:02:05"}, std::pair{std::optional<std::int64_t>(-5'000), "0:00"},
          std::pair{std::optional<std::int64_t>(), "0:00"}})
        EXPECT_EQ((CodeSlotRow{controller, codeClip("123456", milliseconds)}.countdown(time.now())), text);
}

TEST_F(PaletteStatusRowsTest, ThePressPastesTheCodeAndTheScreenReaderHearsItSpelled)
{
    const ClipSummary code = codeClip("123456", 90'000);
    openOver({code});
    app->panel->oneTimeCode.set(code);
    show(ui::View(CodeSlotRow{controller, code}));
    const std::string drawn = tree->dump().text();
    // The quotes belong to the search: the dump quotes each drawn text, so a part matches a whole
    // text and not a piece of a longer one.
    for (const char* part : {"\"Code\"", "\"123 456\"", "\" · Authy · 1:30 left\"", "\"Ctrl+0\""})
        EXPECT_NE(drawn.find(part), std::string::npos) << part << "\n" << drawn;
    const ui::AccessibilityElement root = tree->accessibility();
    const ui::AccessibilityElement* slot = root.find("One-time code 1 2 3 4 5 6, from Authy, expires in 1:30");
    ASSERT_NE(slot, nullptr) << root.text();
    // The slot reads as one element. With children, a screen reader would also come upon the
    // grouped digits and the countdown by themselves.
    EXPECT_TRUE(slot->children.empty());
    EXPECT_TRUE(slot->perform("press"));
    // The paste runs as work on the main executor, so nothing has been pasted until it is drained.
    main.runUntilIdle();
    EXPECT_EQ(pastedTexts(), std::vector<std::string>{"123456"});
}

// Collecting is named before the next entry. The strip draws eight tiles at most, while the count
// covers everything still to paste: twelve pending entries give eight tiles and "12 left".
TEST_F(PaletteStatusRowsTest, TheStripNamesThePhaseAndShowsEightTiles)
{
    struct Case {
        const char* name;
        QueueState state;
        std::string status;
        std::size_t tiles;
        std::string left;
    };
    // Six entries with the first already pasted: entries[1] is next and five are left.
    QueueState ready = testing::queueOf(false, 6, 1);
    ready.entries[1].label = "Invoice";
    const std::vector<Case> cases{{"twelve, none pasted", testing::queueOf(false, 12, 0), "Next: entry 1 · 12 left", 8, "12 left"},
                                  {"collecting three", testing::queueOf(true, 3, 0), "Collecting · 3", 3, "3 left"},
                                  {"next is Invoice", ready, "Next: Invoice · 5 left", 5, "5 left"},
                                  {"nothing left", testing::queueOf(false, 3, 3), "Queue", 0, "0 left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->queue->state.set(c.state);
        EXPECT_EQ(QueueStrip{controller}.statusText(english), c.status);
        const ui::AccessibilityElement root = show(ui::View(QueueStrip{controller})).accessibility();
        const ui::AccessibilityElement* strip = root.find("Queue");
        ASSERT_NE(strip, nullptr);
        std::vector<std::string> tiles;
        for (const ui::AccessibilityElement& child : strip->children) {
            // A tile's label is its number and its entry, as in "1, entry 1". The comma tells
            // tiles from the strip's other children, and labels that speak of what is left are
            // passed over.
            if (child.label.find(", ") != std::string::npos && child.label.find("left") == std::string::npos)
                tiles.push_back(child.label);
        }
        EXPECT_EQ(tiles.size(), c.tiles);
        // With nothing left, pending() is empty and has no front() to read.
        if (!tiles.empty()) {
            // Tiles count from the next entry to paste and not from the queue's start: Invoice is
            // the second entry, but its tile reads "1, Invoice".
            EXPECT_EQ(tiles.front(), "1, " + c.state.pending().front().label);
        }
        // The opening quote keeps "5 left" from being found inside the status "Next: Invoice · 5
        // left".
        EXPECT_NE(tree->dump().text().find("\"" + c.left + "\""), std::string::npos);
    }
}

TEST_F(PaletteStatusRowsTest, ClipsDroppedOnTheStripJoinTheQueue)
{
    openOver(numberedClips(2));
    app->queue->state.set(testing::queueOf(true, 0, 0));
    show(ui::View(QueueStrip{controller}));
    ui::EventRouter router(*tree);
    const std::string type(ClipDragReference::idLinesTypeName);
    const std::optional<ui::EventRouter::Drop> drop = router.dropAt(testing::centre(tree->dump().find("queue.strip").frame), {type}, true);
    ASSERT_TRUE(drop);
    // The payload holds one clip UUID per line, in the order the clips are to join.
    EXPECT_TRUE(drop->target->perform(type, testing::clip(1).uuid().uuidString() + "\n" + testing::clip(2).uuid().uuidString()));
    main.runUntilIdle();
    // Both clips travel in one command, not one command per clip.
    EXPECT_EQ(queue->commands(), std::vector<std::string>{"enqueueEntries 2"});
}

} // namespace
} // namespace tavlo
