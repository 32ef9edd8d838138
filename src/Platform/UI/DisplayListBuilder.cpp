// Drawing the tree depth first, each node deciding how its children go.
#include "Platform/UI/DisplayListBuilder.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/ViewNode.h"
#include "Platform/UI/ZIndex.h"

#include <cassert>

namespace tavlo::ui {

// Skipping the element here also skips its subtree, since descendants are reached only through the
// node's own draw.
void DisplayListBuilder::draw(const Element& element)
{
    if (element.leftOutByLayout)
        return;
    element.node->draw(element, *this);
}

void DisplayListBuilder::drawChildren(const Element& element)
{
    // The optional owns the reordered vector, so it has to outlive the loop that walks the
    // pointers.
    if (const std::optional<std::vector<Element*>> reordered = reorderedChildren(element)) {
        for (const Element* child : *reordered)
            draw(*child);
    } else {
        for (const auto& child : element.children)
            draw(*child);
    }
    // Departing children are appended after the current ones, whichever of the two orders was used
    // above.
    for (const auto& child : element.departing)
        draw(*child);
}

// Each begin needs a matching end: a clip around one child appends the clip, the child's items,
// then an EndItem, and the count goes from 0 to 1 and back.
void DisplayListBuilder::begin(DisplayItem group)
{
    assert((std::holds_alternative<ClipItem>(group) || std::holds_alternative<TransformItem>(group) || std::holds_alternative<LayerItem>(group)));
    list_.items.push_back(std::move(group));
    ++openGroups_;
}

void DisplayListBuilder::end()
{
    assert(openGroups_ > 0);
    list_.items.emplace_back(EndItem{});
    --openGroups_;
}

// Moves the list out, so call it once, after the last group is closed.
DisplayList DisplayListBuilder::finish()
{
    assert(openGroups_ == 0);
    return std::move(list_);
}

} // namespace tavlo::ui
