// The text drawn at or under a node of a layout dump, for a tag that sits on a modifier around its
// text: the first text depth first, or "<no text>" when none is drawn there.
#pragma once

#include "Platform/UI/Layout/LayoutDump.h"

#include <string>

namespace tavlo::testing {

inline std::string drawnText(const ui::LayoutDump::Node& node)
{
    if (node.text)
        return node.text->text;
    for (const ui::LayoutDump::Node& child : node.children)
        if (std::string found = drawnText(child); found != "<no text>")
            return found;
    return "<no text>";
}

} // namespace tavlo::testing
