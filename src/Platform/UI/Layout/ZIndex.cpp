/*
 * Wraps a view in a node that carries its index and, when asked, lists an element's children
 * sorted by it. Reconciling such a node marks its parent, and the sorting function reads that mark
 * first, so containers without indexed children skip the scan.
 */
#include "Platform/UI/Layout/ZIndex.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <typeinfo>

namespace tavlo::ui {
namespace {

class ZIndexNode final : public PassThroughNode {
public:
    ZIndexNode(View child, double index) : PassThroughNode(std::move(child)), index_(index) { }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        if (element.parent != nullptr)
            element.parent->mayReorderChildren = true;
        PassThroughNode::reconcile(element, evaluator);
    }

    double index() const { return index_; }

private:
    double index_;
};

// Looks only at the child's own node, so an index hidden inside another modifier counts as 0.
double indexOf(const Element& element)
{
    // Asked of every child of every container for each frame drawn: an exact type comparison (the
    // node is final) costs far less than a cast that fails.
    const ViewNode& node = *element.node;
    return typeid(node) == typeid(ZIndexNode) ? static_cast<const ZIndexNode&>(node).index() : 0;
}

} // namespace

View zIndex(View view, double index)
{
    return View(std::make_shared<const ZIndexNode>(std::move(view), index));
}

std::optional<std::vector<Element*>> reorderedChildren(const Element& element)
{
    if (!element.mayReorderChildren
        || std::none_of(element.children.begin(), element.children.end(), [](const auto& child) { return indexOf(*child) != 0; }))
        return std::nullopt;
    std::vector<Element*> children;
    children.reserve(element.children.size());
    for (const auto& child : element.children)
        children.push_back(child.get());
    // Stability keeps equal indices in their own order: indices 0, 2, 0, -1 draw the fourth child
    // first, then the first, third and second.
    std::stable_sort(children.begin(), children.end(), [](const Element* a, const Element* b) { return indexOf(*a) < indexOf(*b); });
    return children;
}

} // namespace tavlo::ui
