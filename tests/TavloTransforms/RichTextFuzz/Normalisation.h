// Whether rich text is in the normal form every reader delivers, for the fuzz loops.
#pragma once

#include "TavloTransforms/RichBlock.h"

#include <string>
#include <vector>

namespace tavlo::fuzzing {

// What went wrong with an inline list, or nothing.
inline std::string unnormalised(const std::vector<RichInline>& inlines)
{
    // Each element is checked alone first, then against the one before it, and the first fault
    // found ends the walk. An empty list has no fault.
    for (std::size_t index = 0; index < inlines.size(); ++index) {
        const RichInline& element = inlines[index];
        const RichInline::Kind kind = element.kind();
        if ((kind == RichInline::Kind::text || kind == RichInline::Kind::code) && element.string().empty())
            return "an empty text or code";
        if (element.hasChildren()) {
            if (element.children().empty())
                return "a mark or link without children";
            if (std::string inner = unnormalised(element.children()); !inner.empty())
                return inner;
        }
        // The first element has no neighbour on its left; index - 1 would wrap around.
        if (index == 0)
            continue;
        const RichInline& previous = inlines[index - 1];
        if (previous.kind() != kind)
            continue;
        // Neighbours of one kind are a fault for text and marks, so the texts a and b have to
        // arrive as the single text ab. Links may stand side by side as long as their urls differ.
        if (kind == RichInline::Kind::text || element.isMark())
            return "two neighbours that should have merged";
        if (kind == RichInline::Kind::link && previous.url() == element.url())
            return "two neighbouring links to one url";
    }
    return {};
}

// Returns the first fault in block order and judges the inline lists alone: a paragraph, list or
// table with nothing in it passes.
inline std::string unnormalised(const std::vector<RichBlock>& blocks)
{
    for (const RichBlock& block : blocks) {
        std::string fault;
        switch (block.kind()) {
        case RichBlock::Kind::paragraph:
        case RichBlock::Kind::heading:
            fault = unnormalised(block.inlines());
            break;
        case RichBlock::Kind::list:
            for (const RichBlock::ListItem& item : block.items()) {
                // An item is a list of blocks, so nested lists recurse through this function. The
                // check on fault keeps the result of a later item from overwriting an earlier
                // fault.
                if (fault.empty())
                    fault = unnormalised(item);
            }
            break;
        case RichBlock::Kind::quote:
            fault = unnormalised(block.blocks());
            break;
        case RichBlock::Kind::table:
            for (const RichBlock::TableRow& row : block.rows()) {
                for (const auto& cell : row) {
                    if (fault.empty())
                        fault = unnormalised(cell);
                }
            }
            break;
        case RichBlock::Kind::code:
        case RichBlock::Kind::rule:
            break;
        }
        if (!fault.empty())
            return fault;
    }
    return {};
}

} // namespace tavlo::fuzzing
