// Onboarding views shown in a view tree at the window's size: measured with fixed advances,
// animated on a stepped frame clock, read through layout dumps and accessibility trees.
#pragma once

#include "OnboardingTesting.h"

#include "TavloDesign/DesignTesting.h"
#include "TavloOnboardingUI/OnboardingView.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/ViewTree.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

namespace tavlo::testing {

class OnboardingViewTest : public OnboardingTest {
protected:
    // Shows the view at the window's size and lets its first tasks run.
    ui::ViewTree& show(ui::View view, ui::EnvironmentValues environment = {})
    {
        tree_ =
            std::make_unique<ui::ViewTree>(std::move(view), main, measurer_, environment.with(previews::env::clipPreviewCache, iconCache));
        tree_->setFrameClock(&frames_);
        settle();
        return *tree_;
    }

    void settle()
    {
        main.runUntilIdle();
        tree_->layout({OnboardingView::windowSize.width, OnboardingView::maximumHeight});
        main.runUntilIdle();
        tree_->layout({OnboardingView::windowSize.width, OnboardingView::maximumHeight});
    }

    ui::LayoutDump dump() const { return tree_->dump(); }

    // Every view with the tag, depth first.
    std::vector<ui::LayoutDump::Node> all(std::string_view tag) const
    {
        std::vector<ui::LayoutDump::Node> found;
        collect(dump().root(), tag, found);
        return found;
    }
    ui::AccessibilityElement accessibility() const { return tree_->accessibility(); }

    // The translations drawn by views entering or leaving.
    // The horizontal offsets of steps sliding in or out. A step's content may draw parts of itself
    // moved farther than a step ever slides; those are not counted.
    std::vector<double> entryOffsets() const
    {
        std::vector<double> offsets;
        const ui::DisplayList list = tree_->displayList();
        for (const ui::TransformItem* item : list.all<ui::TransformItem>())
            if (item->transform.tx != 0 && std::abs(item->transform.tx) <= std::abs(OnboardingView::stepEntryOffset(true, false)))
                offsets.push_back(item->transform.tx);
        return offsets;
    }

    ~OnboardingViewTest() override
    {
        tree_.reset();
        main.runUntilIdle();
    }

    testing::SteppedFrameClock frames_;
    std::unique_ptr<ui::ViewTree> tree_;

private:
    static void collect(const ui::LayoutDump::Node& node, std::string_view tag, std::vector<ui::LayoutDump::Node>& found)
    {
        if (node.testTag == tag)
            found.push_back(node);
        for (const ui::LayoutDump::Node& child : node.children)
            collect(child, tag, found);
    }

    inline static const ui::FixedAdvanceMeasurer measurer_;
};

} // namespace tavlo::testing
