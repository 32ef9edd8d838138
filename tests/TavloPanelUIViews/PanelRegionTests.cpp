// Regions stepped with the focus-region command: the ring and the screen reader's focus on the one
// marked region only, never on the query field's, named as announced, and moved once per step,
// wrapping at both ends.
#include "TavloPanelUI/PanelRegionModifier.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "TavloPanelUI/Controller/PanelCommand.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class PanelRegionTest : public testing::PanelControllerTest {
protected:
    ui::View region(PanelRegion which, const std::string& label)
    {
        return ui::Text(label).frame(ui::FixedFrame{.width = 100, .height = 20}).modifier(PanelRegionModifier{controller, which, 6});
    }

    // The labels of the regions whose element holds the screen reader's focus.
    std::vector<std::string> focusedRegions()
    {
        main.runUntilIdle();
        tree->layout({300, 200});
        std::vector<std::string> labels;
        for (const ui::AccessibilityElement& child : tree->accessibility().children)
            if (child.isFocused)
                labels.push_back(child.children.empty() ? child.label : child.children.front().label);
        return labels;
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

TEST_F(PanelRegionTest, OnlyTheMarkedRegionHoldsTheFocusAndTheQueryIsNeverMarked)
{
    controller = make();
    tree.emplace(ui::VStack({region(PanelRegion::query, "query"), region(PanelRegion::scopeBar, "scopes"),
                             region(PanelRegion::statusCluster, "status"), region(PanelRegion::clipArea, "clips"),
                             region(PanelRegion::footer, "footer")}),
                 main, measurer);
    EXPECT_TRUE(focusedRegions().empty());
    const std::size_t ringsBefore = tree->displayList().items.size();

    struct Step {
        bool forward;
        std::vector<std::string> focused;
        std::string announced;
    };
    const Step steps[] = {
        {true, {"scopes"}, "Scopes"}, {true, {"status"}, "Status"},  {false, {"scopes"}, "Scopes"},
        {false, {}, "Search field"},  {false, {"footer"}, "Footer"}, {true, {}, "Search field"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.announced);
        controller->perform(PanelCommand::focusRegion(step.forward));
        EXPECT_EQ(focusedRegions(), step.focused);
        for (const ui::AccessibilityElement& child : tree->accessibility().children) {
            EXPECT_EQ(child.label, child.isFocused ? step.announced : "") << "only the focused region is named, as announced";
        }
        ASSERT_FALSE(announcer->messages.empty());
        EXPECT_EQ(announcer->messages.back(), step.announced);
        EXPECT_EQ(tree->displayList().items.size() > ringsBefore, !step.focused.empty()) << "a ring only around a marked region";
    }
}

} // namespace
} // namespace tavlo
