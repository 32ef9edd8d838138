// A clip cell's screen-reader actions from the accessibility tree: the default action pastes the
// cell's clip whichever clip was focused, the sixteen named actions in order (Pin or Unpin by the
// clip), each focusing the clip first, and marking toggling the clip as a Ctrl-click does.
#include "TavloPanelUI/Clips/ClipAccessibilityActions.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Clips/ClipCellState.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class ClipAccessibilityActionsTest : public testing::PanelControllerTest {
protected:
    ClipAccessibilityActionsTest()
    {
        panel().results.set({testing::summary(1), testing::summary(2), testing::summary(3)});
        controller = make();
    }

    // The element of the cell of `clip`, labelled "cell".
    ui::AccessibilityElement cell(const ClipSummary& clip)
    {
        // Each call replaces the tree of the call before, so a test can ask for cells of different
        // clips in turn. The tree stays alive afterwards, while the test performs actions on the
        // returned element.
        tree.emplace(ui::Text("cell").modifier(ClipAccessibilityActions{controller, clip}), main, measurer,
                     ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        main.runUntilIdle();
        tree->layout(ui::Proposal::exactly({100, 20}));
        const ui::AccessibilityElement root = tree->accessibility();
        const ui::AccessibilityElement* found = root.find("cell");
        EXPECT_NE(found, nullptr);
        // The found pointer leads into the local root, so the element is returned by value. If
        // nothing matched, an empty element lets the caller's own checks fail without following a
        // null pointer.
        return found ? *found : ui::AccessibilityElement{};
    }

    // Declared before the tree, which uses it, so that it is destroyed after it.
    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

TEST_F(ClipAccessibilityActionsTest, TheDefaultActionAndTheSixteenNamedActions)
{
    ClipSummary pinned = testing::summary(2);
    pinned.isPinned = true;
    EXPECT_EQ(cell(pinned).actionNames(),
              (std::vector<std::string>{"press", "Paste as Plain Text", "Copy", "Preview", "Edit", "Rename…", "Add Note…", "Tags…", "Info",
                                        "Unpin", "Add to Pinboard…", "Add to Queue", "Merge…", "Mark for Selection", "Move Up", "Move Down",
                                        "Delete"}));
    // Index 0 is the default "press", so index 9 is the ninth named action, the one that reads
    // Unpin for a pinned clip.
    EXPECT_EQ(cell(testing::summary(2)).actionNames()[9], "Pin");

    // Focus starts on another clip, so finding it on clip 2 afterwards can only come from the
    // action.
    panel().focusClip(testing::clip(1));
    ASSERT_TRUE(cell(testing::summary(2)).perform("press"));
    EXPECT_EQ(panel().focused.get(), testing::clip(2)) << "the cell's clip is pasted, not the focused one";
    // Focus moves during the action itself, as the check above runs first. Work the action queued
    // is finished here so that it does not run into the next part.
    main.runUntilIdle();

    panel().focusClip(testing::clip(1));
    ASSERT_TRUE(cell(testing::summary(3)).perform("Info"));
    EXPECT_EQ(panel().focused.get(), testing::clip(3));
    main.runUntilIdle();
}

TEST_F(ClipAccessibilityActionsTest, MarkingTogglesLikeACtrlClick)
{
    panel().focusClip(testing::clip(1));
    ASSERT_TRUE(cell(testing::summary(2)).perform("Mark for Selection"));
    EXPECT_EQ(panel().selection.get(), (std::unordered_set<ClipID>{testing::clip(1), testing::clip(2)})) << "the focused clip joins first";
    // The second mark removes only clip 2. Clip 1, which joined because it was focused, stays
    // selected.
    ASSERT_TRUE(cell(testing::summary(2)).perform("Mark for Selection"));
    EXPECT_EQ(panel().selection.get(), std::unordered_set<ClipID>{testing::clip(1)});
}

// A cell drawn from its cell state, counting its evaluations.
struct CountingCell {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;
    // The tree keeps its own copy of the cell, so the count lives outside it and must outlive the
    // tree.
    int* evaluations;

    ui::View body(ui::Context& context) const
    {
        // The state call below is not given the context, so this call is what ties the cell to
        // later changes of its inputs.
        controller->observeCellStateInputs(context, clip.id);
        ++*evaluations;
        return ui::Text(controller->cellState(clip).arrived ? "new" : "seen");
    }
    // Equality compares the counter's address, not its value, so counting does not make two cells
    // differ.
    bool operator==(const CountingCell&) const = default;
};

TEST_F(ClipAccessibilityActionsTest, ACellObservingItsStateIsEvaluatedAgainWhenAnInputChanges)
{
    int evaluations = 0;
    ui::ViewTree cellTree(CountingCell{controller, testing::summary(1), &evaluations}, main, measurer);
    const auto settle = [&] {
        main.runUntilIdle();
        cellTree.layout(ui::Proposal::exactly({100, 20}));
    };
    settle();
    EXPECT_EQ(evaluations, 1);
    // The arrived clip is the cell's own, so besides being evaluated again its text turns from
    // "seen" to "new".
    controller->arrivals.set({testing::clip(1)});
    settle();
    EXPECT_EQ(evaluations, 2);
    EXPECT_NE(cellTree.dump().text().find("\"new\""), std::string::npos) << cellTree.dump().text();
    // Two inputs change before the executor runs, and together they cause one evaluation: the
    // count goes from 2 to 3, not 4.
    app->organization->pinboards.set({testing::namedBoard(1, "Work")});
    panel().setSelection({testing::clip(2)});
    settle();
    EXPECT_EQ(evaluations, 3) << "one evaluation per turn";
}

} // namespace
} // namespace tavlo
