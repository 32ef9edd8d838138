// A frame of fixed lengths: the child is offered them, and the frame takes them whatever size the
// child answers, aligning the child inside.
#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class FixedFrameNode final : public ModifierNode {
public:
    FixedFrameNode(View child, FixedFrame frame) : ModifierNode(std::move(child)), frame_(frame) { }

    std::string_view kind() const override { return "Frame"; }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        Size child = pass.measure(onlyChild(element), childProposal(proposal));
        return {frame_.width.value_or(child.width), frame_.height.value_or(child.height)};
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        placeAligned(pass, onlyChild(element), childProposal(Proposal::exactly(frame.size)), frame, frame_.alignment,
                     layoutDirectionOf(element));
    }

    std::optional<double> baseline(Element& element, Proposal proposal, VerticalAlignment which, LayoutPass& pass) const override
    {
        const Size size = pass.measure(element, proposal);
        return alignedBaseline(pass, onlyChild(element), childProposal(Proposal::exactly(size)), size.height, frame_.alignment.vertical,
                               which);
    }

private:
    Proposal childProposal(Proposal proposal) const
    {
        return {frame_.width ? frame_.width : proposal.width, frame_.height ? frame_.height : proposal.height};
    }

    FixedFrame frame_;
};

} // namespace

std::shared_ptr<const ViewNode> makeFixedFrameNode(View child, FixedFrame frame)
{
    return std::make_shared<const FixedFrameNode>(std::move(child), frame);
}

} // namespace tavlo::ui
