// A mask is laid out like an overlay (offered exactly the content's size and aligned in its
// frame) and multiplies the content's drawing by its alpha. The content alone decides the size.
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class MaskNode final : public ViewNode {
public:
    MaskNode(View content, View mask, Alignment alignment) : content_(std::move(content)), mask_(std::move(mask)), alignment_(alignment) { }

    std::string_view kind() const override { return "Mask"; }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        evaluator.reconcileChildren(element, {content_, mask_}, element.environment);
    }

    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override
    {
        return pass.measure(*element.children[0], proposal);
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        pass.place(*element.children[0], frame);
        placeAligned(pass, *element.children[1], Proposal::exactly(frame.size), frame, alignment_, layoutDirectionOf(element));
    }

    double layoutPriority(const Element& element) const override
    {
        const Element& content = *element.children[0];
        return content.node->layoutPriority(content);
    }

    // The mask only shapes how the content looks; the content takes the hits.
    Element* hitTest(Element& element, Point point) const override
    {
        Element& content = *element.children[0];
        return content.node->hitTest(content, point);
    }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        builder.begin(LayerItem{.masked = true});
        builder.draw(*element.children[0]);
        builder.beginMask();
        builder.draw(*element.children[1]);
        builder.end();
    }

private:
    View content_;
    View mask_;
    Alignment alignment_;
};

} // namespace

std::shared_ptr<const ViewNode> makeMaskNode(View content, View mask, Alignment alignment)
{
    return std::make_shared<const MaskNode>(std::move(content), std::move(mask), alignment);
}

} // namespace tavlo::ui
