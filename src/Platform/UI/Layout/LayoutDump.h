// The placed tree as data, for tests and for failure messages: each view's kind, test tag and
// frame in root coordinates (points, unrounded), and for text the string as drawn after elision,
// whether it was truncated, its line count and line rectangles.
//
//     EXPECT_EQ(dump.find("keycap").frame.height(), 16);
//
// Views that only pass their child through (components, environment writes, identities, layout
// priorities) do not appear; a test tag names the view it modifies.
#pragma once

#include "Platform/UI/Layout/Geometry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::ui {

class LayoutDump {
public:
    struct DrawnText {
        // The lines as drawn, joined by "\n", ellipses included.
        std::string text;
        bool truncated = false;
        std::size_t lineCount = 0;
        std::vector<Rect> lines;
    };

    struct Node {
        std::string kind;
        std::string testTag;
        Rect frame;
        std::optional<DrawnText> text;
        // The view has the keyboard focus (Focus.h).
        bool focused = false;
        std::vector<Node> children;
    };

    explicit LayoutDump(Node root) : root_(std::move(root)) { }

    const Node& root() const { return root_; }
    // The first view with the tag, depth first. Throws std::out_of_range naming the tag, with the
    // whole dump, when no view has it.
    const Node& find(std::string_view testTag) const;
    // One line per view, indented by depth: kind, [tag], (x, y, width × height), and for text the
    // drawn string in quotes, "truncated" when it is, and its line count; "focused" for the view
    // with the keyboard focus.
    std::string text() const;

private:
    Node root_;
};

} // namespace tavlo::ui
