// Shape views take every offer whole.
#include "Platform/UI/Shape.h"

#include "Platform/UI/ViewNode.h"

#include <optional>

namespace tavlo::ui {
namespace {

// The length of a shape on an axis asked for its ideal.
constexpr double idealLength = 10;

// A leaf without children, so `reconcile` and `place` have nothing to do. An empty `fill_` stands
// for the foreground colour.
class ShapeNode final : public ViewNode {
public:
    ShapeNode(Shape::Kind kind, double cornerRadius, std::optional<Color> fill) : kind_(kind), cornerRadius_(cornerRadius), fill_(fill) {}

    std::string_view kind() const override
    {
        switch (kind_) {
        case Shape::Kind::rectangle:
            return "Rectangle";
        case Shape::Kind::roundedRectangle:
            return "RoundedRectangle";
        case Shape::Kind::capsule:
            return "Capsule";
        case Shape::Kind::circle:
            return "Circle";
        }
        return "Shape";
    }

    void reconcile(Element&, Evaluator&) const override {}

    Size measure(Element&, Proposal proposal, LayoutPass&) const override
    {
        // Each axis is settled alone: an offer 40 wide with no height gives 40 by 10. An infinite
        // offer is returned as it is.
        return {proposal.width.value_or(idealLength), proposal.height.value_or(idealLength)};
    }

    void place(Element&, Rect, LayoutPass&) const override {}

private:
    Shape::Kind kind_;
    double cornerRadius_;
    std::optional<Color> fill_;
};

} // namespace

Shape::Shape(Kind kind, double cornerRadius) : kind_(kind), cornerRadius_(cornerRadius)
{
    // Assigns only the View part of this object. The node carries kind and radius itself, so a
    // Shape copied into a plain View loses nothing that is drawn.
    static_cast<View&>(*this) = View(std::make_shared<const ShapeNode>(kind, cornerRadius, std::nullopt));
}

View Shape::fill(Color color) const
{
    // Makes a new node and leaves this shape as it was, so one shape can be filled several times
    // in different colours.
    return View(std::make_shared<const ShapeNode>(kind_, cornerRadius_, color));
}

Shape Rectangle()
{
    return Shape(Shape::Kind::rectangle, 0);
}

Shape RoundedRectangle(double cornerRadius)
{
    return Shape(Shape::Kind::roundedRectangle, cornerRadius);
}

Shape Capsule()
{
    return Shape(Shape::Kind::capsule, 0);
}

Shape Circle()
{
    return Shape(Shape::Kind::circle, 0);
}

} // namespace tavlo::ui
