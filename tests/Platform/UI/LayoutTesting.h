// Laying a view out for a test: a view tree on a manual executor with the fixed-advance measurer,
// so every width is 0.6 × the font size per character (7.8 points at the default 13) and every
// line 1.2 × the size high (15.6 points).
#pragma once

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace tavlo::ui {

// The width of `characters` characters of the default font.
inline double charactersWide(double characters)
{
    return characters * 7.8;
}

inline constexpr double defaultLineHeight = 15.6;

// `read` of a tree of `view`, laid out for `proposal`.
template <typename Read> auto readLaidOut(View view, Proposal proposal, EnvironmentValues environment, Read read)
{
    static const FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    auto tree = std::make_unique<ViewTree>(std::move(view), executor, measurer, std::move(environment));
    tree->layout(proposal);
    // Tasks the views started are cancelled with the tree and end on the executor.
    const auto end = [&] {
        tree.reset();
        executor.runUntilIdle();
    };
    if constexpr (std::is_void_v<decltype(read(*tree))>) {
        read(*tree);
        end();
    } else {
        auto result = read(*tree);
        end();
        return result;
    }
}

inline LayoutDump layOut(View view, Proposal proposal, EnvironmentValues environment = {})
{
    return readLaidOut(std::move(view), proposal, std::move(environment), [](const ViewTree& tree) { return tree.dump(); });
}

// What the view draws when laid out for `proposal`.
inline DisplayList drawn(View view, Proposal proposal, EnvironmentValues environment = {})
{
    return readLaidOut(std::move(view), proposal, std::move(environment), [](const ViewTree& tree) { return tree.displayList(); });
}

// Frames are sums of such widths, so they are compared to within rounding.
inline void expectFrame(const LayoutDump::Node& node, Rect expected)
{
    SCOPED_TRACE(node.kind + " [" + node.testTag + "]");
    EXPECT_NEAR(node.frame.minX(), expected.minX(), 1e-9);
    EXPECT_NEAR(node.frame.minY(), expected.minY(), 1e-9);
    EXPECT_NEAR(node.frame.width(), expected.width(), 1e-9);
    EXPECT_NEAR(node.frame.height(), expected.height(), 1e-9);
}

} // namespace tavlo::ui
