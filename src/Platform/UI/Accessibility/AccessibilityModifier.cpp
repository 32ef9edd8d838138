// Accessibility modifiers: each adds its attributes to those gathered above it. Where the
// gathered attributes say how the element takes its children, the element forms here, after
// taking in the accessibility modifiers right below (so the order of modifiers in one chain does
// not matter).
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

    std::vector<AccessibilityElement> accessibility(const Element& element, AccessibilityPass& pass,
                                                    const AccessibilityAttributes& pending) const override
    {
        AccessibilityAttributes gathered = pending;
        gathered.adopt(attributes_);
        const Element* inner = &onlyChild(element);
        if (gathered.children) {
            while (const auto* chained = dynamic_cast<const AccessibilityNode*>(inner->node.get())) {
                gathered.adopt(chained->attributes_);
                inner = &onlyChild(*inner);
            }
        }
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
    return std::make_shared<const AccessibilityNode>(std::move(child), std::move(attributes));
}

} // namespace tavlo::ui
