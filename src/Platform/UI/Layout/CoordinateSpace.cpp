// Named coordinate spaces and views that report their frame in one. A frame is measured from the
// origin of the nearest view above that names the space (the root when none does) and reported
// after the layout pass, only when it differs from the last one reported, so a view that keeps its
// place reports once. `namedSpaceOrigin` lets the window convert a rectangle of a space to its own
// points.
#include "Platform/UI/Element.h"
#include "Platform/UI/Layout/LayoutPass.h"
#include "Platform/UI/ModifierNodes.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class CoordinateSpaceNode final : public PassThroughNode {
public:
    CoordinateSpaceNode(View child, std::string name) : PassThroughNode(std::move(child)), name_(std::move(name)) { }

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

struct ReportedFrame final : ElementState {
    std::optional<Rect> frame;
};

class GeometryReaderNode final : public PassThroughNode {
public:
    GeometryReaderNode(View child, std::string space, std::function<void(Rect)> action)
        : PassThroughNode(std::move(child)), space_(std::move(space)), action_(std::move(action))
    {
    }

    void place(Element& element, Rect frame, LayoutPass& pass) const override
    {
        PassThroughNode::place(element, frame, pass);
        Point origin = originOfSpace(element);
        Rect inSpace{{frame.minX() - origin.x, frame.minY() - origin.y}, frame.size};
        auto& reported = element.state<ReportedFrame>();
        if (reported.frame == inSpace)
            return;
        reported.frame = inSpace;
        pass.report([action = action_, inSpace] { action(inSpace); });
    }

private:
    // Ancestors are placed before their children, so their frames are this pass's.
    Point originOfSpace(const Element& element) const
    {
        for (const Element* above = element.parent; above != nullptr; above = above->parent) {
            const auto* space = dynamic_cast<const CoordinateSpaceNode*>(above->node.get());
            if (space != nullptr && space->name() == space_)
                return above->frame.origin;
        }
        return {};
    }

    std::string space_;
    std::function<void(Rect)> action_;
};

} // namespace

std::shared_ptr<const ViewNode> makeCoordinateSpaceNode(View child, std::string name)
{
    return std::make_shared<const CoordinateSpaceNode>(std::move(child), std::move(name));
}

std::optional<Point> namedSpaceOrigin(const Element& root, std::string_view name)
{
    const auto* space = dynamic_cast<const CoordinateSpaceNode*>(root.node.get());
    if (space != nullptr && space->name() == name)
        return root.frame.origin;
    for (const auto& child : root.children)
        if (std::optional<Point> origin = namedSpaceOrigin(*child, name))
            return origin;
    return std::nullopt;
}

std::shared_ptr<const ViewNode> makeGeometryReaderNode(View child, std::string space, std::function<void(Rect)> action)
{
    return std::make_shared<const GeometryReaderNode>(std::move(child), std::move(space), std::move(action));
}

} // namespace tavlo::ui
