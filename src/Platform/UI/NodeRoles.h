// Kinds of node that passes over the whole tree look for and most of a tree lacks. An element
// notes the roles it and what it holds have shown (Element::noteRoles), so those passes skip
// the subtrees without them. A node gives its roles through ViewNode::roles.
#pragma once

#include <cstdint>

namespace tavlo::ui {

struct NodeRoles {
    // A key monitor, a keyboard shortcut, a modal presentation that limits shortcuts to itself.
    static constexpr std::uint8_t routesKeys = 1U << 0U;
    // A focusable view, a `focused` binding or a focus section (FocusNodes.h).
    static constexpr std::uint8_t focus = 1U << 1U;
    // A hosted Qt widget (Hosted.h).
    static constexpr std::uint8_t hostedWidget = 1U << 2U;
    // A write of env::floatsOverHostedWidgets (Hosted.h).
    static constexpr std::uint8_t floatsOverHostedWidgets = 1U << 3U;
    // A window scroll-wheel monitor (View::onWindowScrollWheel), which every wheel event visits.
    static constexpr std::uint8_t watchesWindowWheel = 1U << 4U;
    // A region the reading focus visits (Focus.h), which a window holds a few of.
    static constexpr std::uint8_t readingRegion = 1U << 5U;
};

} // namespace tavlo::ui
