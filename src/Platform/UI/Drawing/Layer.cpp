// Opacity, saturation and shadows composite the view as one layer. A view at full opacity and
// saturation without a shadow needs no layer, and one at no opacity draws nothing at all.
#include "Platform/UI/Animation/AnimatedState.h"
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class LayerNode final : public PassThroughNode {
public:
    LayerNode(View child, LayerItem layer) : PassThroughNode(std::move(child)), layer_(std::move(layer)) { }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        animateTo(element, layer_.opacity, evaluator);
        PassThroughNode::reconcile(element, evaluator);
    }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        LayerItem layer = layer_;
        layer.opacity = presentedValue(element, layer_.opacity);
        if (layer.opacity <= 0)
            return;
        if (layer.opacity >= 1 && layer.saturation == 1 && !layer.shadow) {
            builder.drawChildren(element);
            return;
        }
        builder.begin(layer);
        builder.drawChildren(element);
        builder.end();
    }

    // A view drawn at no opacity is not there for the pointer either.
    Element* hitTest(Element& element, Point point) const override
    {
        return presentedValue(element, layer_.opacity) <= 0 ? nullptr : hitTestChildren(element, point);
    }

private:
    LayerItem layer_;
};

} // namespace

std::shared_ptr<const ViewNode> makeLayerNode(View child, LayerItem layer)
{
    return std::make_shared<const LayerNode>(std::move(child), std::move(layer));
}

} // namespace tavlo::ui
