// A frame with bounds per axis, sized as the declarative framework sizes one:
//
//   1. The child is offered the frame's offer, or its ideal length when the frame is asked for its
//      ideal and has one, clamped to the bounds.
//   2. The frame is then the child's length, raised to the minimum but not past that offer when
//      the child is larger, and lowered to the maximum but not below that offer when the child is
//      smaller. So a minimum is kept even around a smaller child, and a maximum of infinity makes
//      the frame take every offer it gets while its ideal stays the child's.
#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>

namespace tavlo::ui {
namespace {

struct Bounds {
    std::optional<double> minimum;
    std::optional<double> ideal;
    std::optional<double> maximum;

    std::optional<double> childOffer(std::optional<double> offer) const
    {
        if (!offer)
            offer = ideal;
        if (!offer)
            return std::nullopt;
        double length = *offer;
        if (minimum)
            length = std::max(length, *minimum);
        if (maximum)
            length = std::min(length, *maximum);
        return length;
    }

    double frameLength(double child, std::optional<double> childOffer) const
    {
        double length = child;
        if (minimum)
            length = std::max(*minimum, std::min(length, childOffer.value_or(length)));
        if (maximum)
            length = std::min(*maximum, std::max(length, childOffer.value_or(length)));
        return length;
    }
};

class FlexibleFrameNode final : public ModifierNode {
public:
    FlexibleFrameNode(View child, FrameLimits limits)
        : ModifierNode(std::move(child)), width_{limits.minWidth, limits.idealWidth, limits.maxWidth}, height_{limits.minHeight,
                                                                                                               limits.idealHeight,
                                                                                                               limits.maxHeight},
          alignment_(limits.alignment)
    {
    }

    std::string_view kind() const override { return "Frame"; }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        Proposal offer = childProposal(proposal);
        Size child = pass.measure(onlyChild(element), offer);
        return {width_.frameLength(child.width, offer.width), height_.frameLength(child.height, offer.height)};
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        placeAligned(pass, onlyChild(element), childProposal(Proposal::exactly(frame.size)), frame, alignment_, layoutDirectionOf(element));
    }

    std::optional<double> baseline(Element& element, Proposal proposal, VerticalAlignment which, LayoutPass& pass) const override
    {
        const Size size = pass.measure(element, proposal);
        return alignedBaseline(pass, onlyChild(element), childProposal(Proposal::exactly(size)), size.height, alignment_.vertical, which);
    }

private:
    Proposal childProposal(Proposal proposal) const { return {width_.childOffer(proposal.width), height_.childOffer(proposal.height)}; }

    Bounds width_;
    Bounds height_;
    Alignment alignment_;
};

} // namespace

std::shared_ptr<const ViewNode> makeFlexibleFrameNode(View child, FrameLimits limits)
{
    return std::make_shared<const FlexibleFrameNode>(std::move(child), limits);
}

} // namespace tavlo::ui
