// Where a view takes the pointer: a shape of its own that may reach beyond its frame (a round
// button's larger hit circle, a capsule over a row), or nowhere at all (borders and rings drawn
// over content, which must not catch what is meant for it).
#include "Platform/UI/Element.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

// Inside the shape, the view takes the point even where nothing of it is drawn: the deepest child
// there, else the view itself. Outside, nothing in it does.
class ContentShapeNode final : public PassThroughNode {
public:
    ContentShapeNode(View child, ShapeOutline outline) : PassThroughNode(std::move(child)), outline_(std::move(outline)) { }

    Element* hitTest(Element& element, Point point) const override
    {
        if (!outline_.contains(element.frame, point))
            return nullptr;
        Element* hit = hitTestChildren(element, point);
        return hit != nullptr ? hit : &element;
    }

private:
    ShapeOutline outline_;
};

class HitTestingNode final : public PassThroughNode {
public:
    HitTestingNode(View child, bool allows) : PassThroughNode(std::move(child)), allows_(allows) { }

    Element* hitTest(Element& element, Point point) const override { return allows_ ? hitTestChildren(element, point) : nullptr; }

private:
    bool allows_;
};

} // namespace

std::shared_ptr<const ViewNode> makeContentShapeNode(View child, ShapeOutline outline)
{
    return std::make_shared<const ContentShapeNode>(std::move(child), std::move(outline));
}

std::shared_ptr<const ViewNode> makeHitTestingNode(View child, bool allows)
{
    return std::make_shared<const HitTestingNode>(std::move(child), allows);
}

} // namespace tavlo::ui
