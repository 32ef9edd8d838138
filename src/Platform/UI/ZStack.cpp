// The overlaid layout with an alignment.
#include "Platform/UI/ZStack.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/LayoutPass.h"
#include "Platform/UI/Placement.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class ZStackNode final : public ViewNode {
public:
    ZStackNode(Alignment alignment, std::vector<View> children) : alignment_(alignment), children_(std::move(children)) {}

    std::string_view kind() const override { return "ZStack"; }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        evaluator.reconcileChildren(element, children_, element.environment);
    }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        return measureOverlaid(pass, pass.layoutChildren(element), proposal);
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        placeOverlaid(pass, pass.layoutChildren(element), frame, alignment_, layoutDirectionOf(element));
    }

    void dumpChildren(const Element& element, std::vector<const Element*>& children) const override
    {
        children.assign(element.layoutChildren.begin(), element.layoutChildren.end());
    }

private:
    Alignment alignment_;
    std::vector<View> children_;
};

} // namespace

View ZStack(std::vector<View> children)
{
    return ZStack(Alignment::center, std::move(children));
}

View ZStack(Alignment alignment, std::vector<View> children)
{
    return View(std::make_shared<const ZStackNode>(alignment, std::move(children)));
}

} // namespace tavlo::ui
