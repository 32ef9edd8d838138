// Drawing the tree depth first, each node deciding how its children go.
#include "Platform/UI/Drawing/DisplayListBuilder.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/ViewNode.h"
#include "Platform/UI/Layout/ZIndex.h"

#include <cassert>
#include <memory>

namespace tavlo::ui {

void DisplayListBuilder::draw(const Element& element)
{
    // An element that layout left out ends the walk here, so nothing beneath it is drawn either.
    if (element.leftOutByLayout)
        return;
    element.node->draw(element, *this);
}

void DisplayListBuilder::drawChildren(const Element& element)
{
    // A reordered list is used only when there is one; otherwise the children are drawn in the
    // order they are stored.
    if (const std::optional<std::vector<Element*>> reordered = reorderedChildren(element)) {
        for (const Element* child : *reordered)
            draw(*child);
    } else {
        for (const auto& child : element.children)
            draw(*child);
    }
    // Departing children come last in both cases, so they paint over the children that stay.
    for (const auto& child : element.departing)
        draw(*child);
}

void DisplayListBuilder::drawKeptChildren(const Element& element)
{
    if (element.drawingHolds && element.keptDrawing) {
        list_.items.insert(list_.items.end(), element.keptDrawing->items.begin(), element.keptDrawing->items.end());
        return;
    }
    // The start is kept as an index because adding items may reallocate the list and invalidate an
    // iterator.
    const std::size_t start = list_.items.size();
    const int open = openGroups_;
    drawChildren(element);
    // The kept items are replayed as one block later, so every group opened among them must also
    // be closed among them.
    assert(openGroups_ == open);
    element.keptDrawing =
        std::make_shared<const KeptDrawing>(KeptDrawing{{list_.items.begin() + static_cast<std::ptrdiff_t>(start), list_.items.end()}});
    element.drawingHolds = true;
}

void DisplayListBuilder::begin(DisplayItem group)
{
    assert((std::holds_alternative<ClipItem>(group) || std::holds_alternative<TransformItem>(group)
            || std::holds_alternative<LayerItem>(group)));
    list_.items.push_back(std::move(group));
    ++openGroups_;
}

void DisplayListBuilder::end()
{
    assert(openGroups_ > 0);
    list_.items.emplace_back(EndItem{});
    --openGroups_;
}

DisplayList DisplayListBuilder::finish()
{
    // An open group here would leave the list without its matching end item.
    assert(openGroups_ == 0);
    return std::move(list_);
}

} // namespace tavlo::ui
