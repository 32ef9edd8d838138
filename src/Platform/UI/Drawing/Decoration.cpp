// Background and overlay: a second view behind or in front of the content, offered exactly the
// content's size and aligned in its frame. The content alone decides the size and the layout
// priority; the dump lists the content first, then the decoration.
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/Layout/Placement.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class DecorationNode final : public ViewNode {
public:
    DecorationNode(View content, View decoration, Alignment alignment, DecorationLayer layer)
        : content_(std::move(content)), decoration_(std::move(decoration)), alignment_(alignment), layer_(layer)
    {
    }

    std::string_view kind() const override { return layer_ == DecorationLayer::background ? "Background" : "Overlay"; }

    // A background and an overlay are different nodes although they share this class. A changed
    // content, decoration or alignment is not looked at here and leaves the identity as it is.
    bool hasSameIdentity(const ViewNode& other) const override
    {
        const auto* decoration = dynamic_cast<const DecorationNode*>(&other);
        return decoration != nullptr && decoration->layer_ == layer_;
    }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        // The order is content, then decoration, for both layers. The other methods rely on it,
        // taking index 0 as the content and index 1 as the decoration, so the layer must not
        // change the order here.
        evaluator.reconcileChildren(element, {content_, decoration_}, element.environment);
    }

    // The decoration is not measured here, so one larger than the content cannot make the view
    // grow.
    Size measure(Element& element, Proposal proposal, LayoutPass& pass) const override { return pass.measure(content(element), proposal); }

    std::optional<double> baseline(Element& element, Proposal proposal, VerticalAlignment which, LayoutPass& pass) const override
    {
        return pass.baseline(content(element), proposal, which);
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        // The content fills the whole frame. The decoration is then proposed that frame's size,
        // for example 100 × 40 in a 100 × 40 frame, and the alignment positions it there.
        pass.place(content(element), frame);
        placeAligned(pass, *element.children[1], Proposal::exactly(frame.size), frame, alignment_, layoutDirectionOf(element));
    }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        const Element& content = *element.children[0];
        const Element& decoration = *element.children[1];
        // Painting order is list order, so whichever goes first ends up underneath: the decoration
        // for a background, the content for an overlay.
        builder.draw(layer_ == DecorationLayer::background ? decoration : content);
        builder.draw(layer_ == DecorationLayer::background ? content : decoration);
    }

    Element* hitTest(Element& element, Point point) const override
    {
        // Hits are tried in the reverse of the drawing order, so the view seen on top gets the
        // point first. The one behind is asked only when the front one returns null, which lets a
        // point pass through the parts of an overlay that take no hits.
        Element& content = *element.children[0];
        Element& decoration = *element.children[1];
        Element& front = layer_ == DecorationLayer::background ? content : decoration;
        Element& back = layer_ == DecorationLayer::background ? decoration : content;
        if (Element* hit = front.node->hitTest(front, point))
            return hit;
        return back.node->hitTest(back, point);
    }

    double layoutPriority(const Element& element) const override
    {
        const Element& content = *element.children[0];
        return content.node->layoutPriority(content);
    }

private:
    static Element& content(Element& element) { return *element.children[0]; }

    View content_;
    View decoration_;
    Alignment alignment_;
    DecorationLayer layer_;
};

} // namespace

std::shared_ptr<const ViewNode> makeDecorationNode(View content, View decoration, Alignment alignment, DecorationLayer layer)
{
    return std::make_shared<const DecorationNode>(std::move(content), std::move(decoration), alignment, layer);
}

} // namespace tavlo::ui
