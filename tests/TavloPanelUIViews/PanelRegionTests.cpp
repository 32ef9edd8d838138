// The panel's regions as a mounted tree steps them with F6 and Shift+F6: the screen reader's focus
// and the ring on the one region reached only, never on the query field's, which keeps the
// keyboard; named as announced and moved once per step in the regions' own order, wrapping at
// both ends; and from a region that left, on to the next one after it, or back to the one before.
#include "TavloPanelUI/PanelRegionModifier.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

const ui::KeyPress f6{.key = ui::KeyPress::Key::other, .functionKey = 6};
const ui::KeyPress shiftF6{.key = ui::KeyPress::Key::other, .modifiers = ui::EventModifiers::shift, .functionKey = 6};

class PanelRegionTest : public testing::PanelControllerTest {
protected:
    PanelRegionTest() { controller = make(); }

    ui::View region(PanelRegion which, const std::string& label)
    {
        return ui::Text(label).frame(ui::FixedFrame{.width = 100, .height = 20}).modifier(PanelRegionModifier{controller, which, 6});
    }
    // The query field's region: a field the controller's query focus binds, which speaks for itself.
    ui::View queryRegion()
    {
        const std::shared_ptr<PanelController> owner = controller;
        return ui::Text("query")
            .frame(ui::FixedFrame{.width = 100, .height = 20})
            .accessibilityHidden()
            .focusable()
            .focused(ui::Binding<bool>{[owner] { return owner->queryFocused.get(); },
                                       [owner](bool focused) { owner->queryFocused.set(focused); }})
            .modifier(PanelRegionModifier{controller, PanelRegion::query, 6});
    }
    // The banner stands between the status and the clips in the regions' order, but reads last.
    ui::View panel(bool bannerShown)
    {
        std::vector<ui::View> rows{queryRegion(), region(PanelRegion::scopeBar, "scopes"), region(PanelRegion::statusCluster, "status"),
                                   region(PanelRegion::clipArea, "clips"), region(PanelRegion::footer, "footer")};
        if (bannerShown)
            rows.push_back(region(PanelRegion::banner, "banner"));
        return ui::VStack(std::move(rows));
    }
    void mount(bool bannerShown)
    {
        if (tree)
            tree->setRoot(panel(bannerShown));
        else
            tree.emplace(panel(bannerShown), main, measurer);
        router.emplace(*tree);
        settle();
    }
    void settle()
    {
        main.runUntilIdle();
        tree->layout({300, 200});
    }
    void press(const ui::KeyPress& key)
    {
        EXPECT_TRUE(router->keyPressed(key));
        settle();
    }

    // The labels of the regions whose element holds the screen reader's focus.
    std::vector<std::string> focusedRegions() const
    {
        std::vector<std::string> labels;
        for (const ui::AccessibilityElement& child : tree->accessibility().children)
            if (child.isFocused)
                labels.push_back(child.children.empty() ? child.label : child.children.front().label);
        return labels;
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
    std::optional<ui::EventRouter> router;
};

TEST_F(PanelRegionTest, OnlyTheRegionReachedHoldsTheFocusAndTheQueryFieldKeepsTheKeyboard)
{
    mount(false);
    EXPECT_TRUE(focusedRegions().empty());
    const std::size_t ringsBefore = tree->displayList().items.size();

    struct Step {
        const char* key;
        ui::KeyPress press;
        std::vector<std::string> focused;
        std::string announced;
    };
    const Step steps[] = {
        {"F6", f6, {"scopes"}, "Scopes"},
        {"F6", f6, {"status"}, "Status"},
        {"Shift+F6", shiftF6, {"scopes"}, "Scopes"},
        {"Shift+F6", shiftF6, {}, "Search field"},
        {"Shift+F6 wraps", shiftF6, {"footer"}, "Footer"},
        {"F6 wraps", f6, {}, "Search field"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.key) + " to " + step.announced);
        const std::size_t announcements = announcer->messages.size();
        press(step.press);
        EXPECT_EQ(focusedRegions(), step.focused);
        for (const ui::AccessibilityElement& child : tree->accessibility().children) {
            EXPECT_EQ(child.label, child.isFocused ? step.announced : "") << "only the focused region is named, as announced";
        }
        ASSERT_EQ(announcer->messages.size(), announcements + 1) << "one announcement a step";
        EXPECT_EQ(announcer->messages.back(), step.announced);
        EXPECT_EQ(tree->displayList().items.size() > ringsBefore, !step.focused.empty()) << "a ring only around a marked region";
        EXPECT_TRUE(controller->queryFocused.get()) << "the keyboard stays in the query field";
    }
}

TEST_F(PanelRegionTest, FromARegionThatLeftTheStepGoesOnFromItsPlace)
{
    struct Case {
        const char* name;
        ui::KeyPress press;
        PanelRegion reached;
    };
    const Case cases[] = {
        {"forward: the next region after it", f6, PanelRegion::clipArea},
        {"backward: the last one before it", shiftF6, PanelRegion::statusCluster},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        router.reset();
        tree.reset();
        controller = make();
        mount(true);
        for (int step = 0; step < 3; ++step)
            press(f6);
        ASSERT_EQ(controller->focusedRegion.get(), PanelRegion::banner);
        mount(false);
        press(item.press);
        EXPECT_EQ(controller->focusedRegion.get(), item.reached);
    }
}

} // namespace
} // namespace tavlo
