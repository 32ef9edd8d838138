// Fixed size: the child is asked for its ideal length on the chosen axes, whatever the offer, and
// overflows its frame, centred, when placed in less.
#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class FixedSizeNode final : public ModifierNode {
public:
    FixedSizeNode(View child, bool horizontal, bool vertical) : ModifierNode(std::move(child)), horizontal_(horizontal), vertical_(vertical)
    {
    }

    std::string_view kind() const override { return "FixedSize"; }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        return pass.measure(onlyChild(element), childProposal(proposal));
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        placeAligned(pass, onlyChild(element), childProposal(Proposal::exactly(frame.size)), frame, Alignment::center,
                     layoutDirectionOf(element));
    }

private:
    Proposal childProposal(Proposal proposal) const
    {
        return {horizontal_ ? std::nullopt : proposal.width, vertical_ ? std::nullopt : proposal.height};
    }

    bool horizontal_;
    bool vertical_;
};

} // namespace

std::shared_ptr<const ViewNode> makeFixedSizeNode(View child, bool horizontal, bool vertical)
{
    return std::make_shared<const FixedSizeNode>(std::move(child), horizontal, vertical);
}

} // namespace tavlo::ui
