// Accessibility modifiers: each adds its attributes to those gathered above it. Modifiers chained
// directly on one view form one node with their attributes merged, the outer ones winning where
// both say something, as they would gathered on the way down (so the order of modifiers in one
// chain does not matter, and a chain costs one element). Where the gathered attributes say how the
// element takes its children, the element forms here.
#include "Platform/UI/Accessibility/AccessibilityPass.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class AccessibilityNode final : public PassThroughNode {
public:
    AccessibilityNode(View child, AccessibilityAttributes attributes)
        : PassThroughNode(std::move(child)), attributes_(std::move(attributes))
    {
    }

    // The attributes `attributes` around `child`, taken into the child's own when it is one.
    static std::shared_ptr<const ViewNode> around(View child, AccessibilityAttributes attributes)
    {
        if (const auto* inner = dynamic_cast<const AccessibilityNode*>(child.node().get())) {
            attributes.adopt(inner->attributes_);
            child = inner->child_;
        }
        return std::make_shared<const AccessibilityNode>(std::move(child), std::move(attributes));
    }

    std::vector<AccessibilityElement> accessibility(const Element& element, AccessibilityPass& pass,
                                                    const AccessibilityAttributes& pending) const override
    {
        AccessibilityAttributes gathered = pending;
        gathered.adopt(attributes_);
        const Element* inner = &onlyChild(element);
        if (gathered.hidden)
            return {};
        if (!gathered.children)
            return pass.collect(*inner, gathered);
        std::vector<AccessibilityElement> inside;
        if (*gathered.children != AccessibilityChildBehavior::ignore)
            inside = pass.collect(*inner, {});
        return {pass.form(element, gathered, *gathered.children, std::move(inside))};
    }

private:
    AccessibilityAttributes attributes_;
};

} // namespace

std::shared_ptr<const ViewNode> makeAccessibilityNode(View child, AccessibilityAttributes attributes)
{
    return AccessibilityNode::around(std::move(child), std::move(attributes));
}

} // namespace tavlo::ui
