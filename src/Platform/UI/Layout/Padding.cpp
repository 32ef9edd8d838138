// Padding: the child is offered the offer less the insets and the view is the child plus the
// insets. The leading inset is on the right in a right-to-left layout. Negative insets grow the
// child out of the view, as a ring drawn around a view needs.
#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>

namespace tavlo::ui {
namespace {

std::optional<double> shortened(std::optional<double> length, double by)
{
    if (!length)
        return std::nullopt;
    return std::max(0.0, *length - by);
}

class PaddingNode final : public ModifierNode {
public:
    PaddingNode(View child, EdgeInsets insets) : ModifierNode(std::move(child)), insets_(insets) { }

    std::string_view kind() const override { return "Padding"; }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        Size child = pass.measure(onlyChild(element), childProposal(proposal));
        return {std::max(0.0, child.width + horizontal()), std::max(0.0, child.height + vertical())};
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        Element& child = onlyChild(element);
        Size size = pass.measure(child, childProposal(Proposal::exactly(frame.size)));
        double x = mirroredX(frame, insets_.leading, size.width, layoutDirectionOf(element));
        pass.place(child, Rect{{x, frame.minY() + insets_.top}, size});
    }

    std::optional<double> baseline(Element& element, Proposal proposal, VerticalAlignment which, LayoutPass& pass) const override
    {
        const Size size = pass.measure(element, proposal);
        const std::optional<double> child = pass.baseline(onlyChild(element), childProposal(Proposal::exactly(size)), which);
        return child ? std::optional(*child + insets_.top) : std::nullopt;
    }

private:
    double horizontal() const { return insets_.leading + insets_.trailing; }
    double vertical() const { return insets_.top + insets_.bottom; }
    Proposal childProposal(Proposal proposal) const
    {
        return {shortened(proposal.width, horizontal()), shortened(proposal.height, vertical())};
    }

    EdgeInsets insets_;
};

} // namespace

std::shared_ptr<const ViewNode> makePaddingNode(View child, EdgeInsets insets)
{
    return std::make_shared<const PaddingNode>(std::move(child), insets);
}

} // namespace tavlo::ui
