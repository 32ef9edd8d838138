// The overlaid layout with an alignment.
#include "Platform/UI/Layout/ZStack.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

// Measuring and placing both take the children from the pass, not from the element: a child
// decides itself which elements it contributes to the layout, and each of those is overlaid
// separately.
class ZStackNode final : public ContainerNode {
public:
    ZStackNode(Alignment alignment, std::vector<View> children) : ContainerNode(std::move(children)), alignment_(alignment) { }

    std::string_view kind() const override { return "ZStack"; }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        return measureOverlaid(pass, pass.layoutChildren(element), proposal);
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        placeOverlaid(pass, pass.layoutChildren(element), frame, alignment_, layoutDirectionOf(element));
    }

private:
    // Needed only for placing; the size of the stack does not depend on it.
    Alignment alignment_;
};

} // namespace

View ZStack(std::vector<View> children)
{
    return ZStack(Alignment::center, std::move(children));
}

View ZStack(Alignment alignment, std::vector<View> children)
{
    // The node is shared as const, so its alignment and children stay fixed once built.
    return View(std::make_shared<const ZStackNode>(alignment, std::move(children)));
}

} // namespace tavlo::ui
