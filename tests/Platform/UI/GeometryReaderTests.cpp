// A geometry reader builds its content for the size it is offered, and again when the offer changes.
#include "Platform/UI/Layout/GeometryReader.h"

#include "LayoutTesting.h"

#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

namespace tavlo::ui {
namespace {

TEST(GeometryReader, BuildsItsContentForTheSizeItIsOfferedAndFollowsAChange)
{
    // Static, so the measurer outlives the tree that is built with it.
    static const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    std::vector<double> widths;
    // Each build records its width, so the length of the list counts the builds.
    const View reader = GeometryReader{[&widths](Size size) {
        widths.push_back(size.width);
        return Text(size.width >= 568 ? "wide" : "narrow").testTag("content");
    }};
    auto tree = std::make_unique<ViewTree>(reader, executor, measurer, EnvironmentValues());
    const auto settle = [&](double width) {
        // Every round runs the work its layout queued, so rebuilt content can settle before the
        // final layout and the dump.
        for (int round = 0; round < 3; ++round) {
            tree->layout({width, 100});
            executor.runUntilIdle();
        }
        tree->layout({width, 100});
        return tree->dump().find("content").text->text;
    };
    EXPECT_EQ(settle(567), "narrow");
    EXPECT_EQ(settle(568), "wide");
    EXPECT_EQ(tree->dump().find("content").frame.origin, (Point{0, 0})) << "laid out from the top-leading corner";
    // Taken once 568 has settled; the four further layouts at that width must leave the count
    // alone.
    const std::size_t builds = widths.size();
    EXPECT_EQ(settle(568), "wide");
    EXPECT_EQ(widths.size(), builds) << "an unchanged size builds nothing again";
    // The tree goes first, then the executor drains what is left while the objects the closure
    // refers to still exist.
    tree.reset();
    executor.runUntilIdle();
}

} // namespace
} // namespace tavlo::ui
