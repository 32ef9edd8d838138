// Layout priority: stacks offer space to children of higher priority first, so a priority below
// the default gives its room away before its siblings do.
#include "Platform/UI/Element.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class LayoutPriorityNode final : public PassThroughNode {
public:
    LayoutPriorityNode(View child, double priority) : PassThroughNode(std::move(child)), priority_(priority) { }

    double layoutPriority(const Element&) const override { return priority_; }

private:
    double priority_;
};

} // namespace

std::shared_ptr<const ViewNode> makeLayoutPriorityNode(View child, double priority)
{
    return std::make_shared<const LayoutPriorityNode>(std::move(child), priority);
}

} // namespace tavlo::ui
