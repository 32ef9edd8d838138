// Custom layouts: a layout of the test's own measures and places children through their proxies,
// shows in the dump under its name, is mirrored right to left without reading the direction, and
// a child it leaves out has no size and is neither drawn, hit nor announced.
#include "LayoutTesting.h"

#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewNode.h"

#include <gtest/gtest.h>

#include <string>

namespace tavlo::ui {
namespace {

// Children one after another down a diagonal, each at its ideal size; the last one is left out.
class Staircase final : public CustomLayout {
public:
    std::string_view name() const override { return "Staircase"; }

    Size sizeThatFits(Proposal, const LayoutSubviews& subviews) const override
    {
        Size total;
        for (std::size_t index = 0; index + 1 < subviews.size(); ++index) {
            Size size = subviews[index].sizeThatFits({});
            total = {total.width + size.width, total.height + size.height};
        }
        return total;
    }

    void placeSubviews(Rect bounds, const LayoutSubviews& subviews) const override
    {
        Point corner = bounds.origin;
        for (std::size_t index = 0; index + 1 < subviews.size(); ++index) {
            Size size = subviews[index].sizeThatFits({});
            subviews[index].place(corner, Proposal::exactly(size));
            corner = {corner.x + size.width, corner.y + size.height};
        }
    }
};

View step(double side, std::string tag)
{
    return Rectangle().frame(FixedFrame{side, side}).accessibilityLabel(tag).testTag(tag);
}

View staircase(LayoutDirection direction)
{
    return LayoutView(Staircase{}, {step(10, "a"), step(20, "b"), step(30, "left out")}).environment(env::layoutDirection, direction);
}

TEST(CustomLayout, PlacesThroughProxiesAndMirrorsRightToLeft)
{
    for (LayoutDirection direction : {LayoutDirection::leftToRight, LayoutDirection::rightToLeft}) {
        const bool mirrored = direction == LayoutDirection::rightToLeft;
        SCOPED_TRACE(mirrored ? "right to left" : "left to right");
        LayoutDump dump = layOut(staircase(direction), {100, 100});
        EXPECT_EQ(dump.root().kind, "Staircase");
        expectFrame(dump.root(), {{0, 0}, {30, 30}});
        expectFrame(dump.find("a"), {{mirrored ? 20.0 : 0.0, 0}, {10, 10}});
        expectFrame(dump.find("b"), {{mirrored ? 0.0 : 10.0, 10}, {20, 20}});
        expectFrame(dump.find("left out"), {{mirrored ? 30.0 : 0.0, 0}, {0, 0}});
    }
}

TEST(CustomLayout, AChildLeftOutIsNeitherDrawnHitNorAnnounced)
{
    readLaidOut(staircase(LayoutDirection::leftToRight), {100, 100}, {}, [](ViewTree& tree) {
        EXPECT_EQ(tree.displayList().all<FillItem>().size(), 2U);
        const AccessibilityElement root = tree.accessibility();
        std::vector<std::string> labels;
        for (const AccessibilityElement& child : root.children)
            labels.push_back(child.label);
        EXPECT_EQ(labels, (std::vector<std::string>{"a", "b"}));
        // The left-out child's square still reaches over "a" from the top-leading corner.
        Element& element = tree.rootElement();
        Element* hit = element.node->hitTest(element, {5, 5});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->frame.size, (Size{10, 10}));
    });
}

} // namespace
} // namespace tavlo::ui
