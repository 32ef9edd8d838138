// Shape views take every offer whole and draw one fill or stroke.
#include "Platform/UI/Drawing/Shape.h"

#include "Platform/UI/Animation/AnimatedState.h"
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Drawing/ForegroundPaint.h"
#include "Platform/UI/ViewNode.h"

#include <optional>

namespace tavlo::ui {
namespace {

// Turns a shape's outline and style into one display list item. Each Shape is a view over an
// immutable node; its modifiers copy the outline and build a new node instead of changing the old
// one. Reconciling sends the resolved colour and trim to animations kept in the element's state,
// and drawing reads the values those present at that moment. The paint is resolved in both steps,
// from the element's environment and frame.
enum class Drawing { fill, stroke, strokeBorder };

// What of a shape animates: a plain colour (gradients change at once) and the trimmed part.
struct ShapeAnimation final : ElementState {
    // Null while the paint last reconciled was not a plain colour.
    std::shared_ptr<Animated<Color>> color;
    std::shared_ptr<Animated<double>> trimFrom;
    std::shared_ptr<Animated<double>> trimTo;
};

class ShapeNode final : public ViewNode {
public:
    ShapeNode(ShapeOutline outline, std::optional<ShapeStyle> style, Drawing drawing, StrokeStyle stroke)
        : outline_(std::move(outline)), style_(std::move(style)), drawing_(drawing), stroke_(std::move(stroke))
    {
    }

    std::string_view kind() const override { return outline_.name(); }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        // State lives in the element because the node is constant and may be replaced by a new one
        // on the next evaluation.
        auto& animation = element.state<ShapeAnimation>();
        Paint paint = this->paint(element);
        if (const auto* color = std::get_if<Color>(&paint))
            animateTo(animation.color, *color, evaluator);
        else
            animation.color.reset();
        animateTo(animation.trimFrom, outline_.trimFrom, evaluator);
        animateTo(animation.trimTo, outline_.trimTo, evaluator);
    }

    // The element and the pass go unused: a shape's size depends on the proposal alone.
    Size measure(Element&, Proposal proposal, LayoutPass&) const override { return proposal.takingEverything(); }

    void place(Element&, Rect, LayoutPass&) const override { }

    // A shape takes the points inside its outline, whether it fills or strokes it.
    Element* hitTest(Element& element, Point point) const override { return outline_.contains(element.frame, point) ? &element : nullptr; }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        Paint paint = this->paint(element);
        // A copy takes the animated trim, as outline_ must keep the target values that reconcile
        // and hitTest read.
        ShapeOutline outline = outline_;
        if (const auto* animation = element.existingState<ShapeAnimation>()) {
            // The paint is resolved afresh, so its kind is checked again; a gradient is drawn as
            // resolved. The resolved colour goes in beside the animation, whose pointer can be
            // null.
            if (std::holds_alternative<Color>(paint))
                paint = presentedValue(animation->color, std::get<Color>(paint));
            outline.trimFrom = presentedValue(animation->trimFrom, outline.trimFrom);
            outline.trimTo = presentedValue(animation->trimTo, outline.trimTo);
        }
        switch (drawing_) {
        case Drawing::fill:
            builder.add(FillItem{outline.path(element.frame), std::move(paint)});
            return;
        case Drawing::stroke:
            builder.add(StrokeItem{outline.path(element.frame), std::move(paint), stroke_});
            return;
        case Drawing::strokeBorder: {
            ShapeOutline inner = outline;
            // A stroke is centred on its path, so half its width falls on each side. With a line
            // width of 4 the path moves in by 2 and the line covers 0 to 4 points from the edge.
            // Adding keeps an inset the outline already had.
            inner.inset += stroke_.lineWidth / 2;
            builder.add(StrokeItem{inner.path(element.frame), std::move(paint), stroke_});
            return;
        }
        }
    }

private:
    Paint paint(const Element& element) const
    {
        // A shape without a style of its own takes the foreground paint, which is how a bare Shape
        // is drawn.
        return style_ ? style_->resolve(element.environment, element.frame) : foregroundPaint(element.environment, element.frame);
    }

    ShapeOutline outline_;
    std::optional<ShapeStyle> style_;
    Drawing drawing_;
    StrokeStyle stroke_;
};

ShapeOutline outlineOf(ShapeOutline::Kind kind, double cornerRadius = 0)
{
    return ShapeOutline{.kind = kind, .cornerRadius = cornerRadius};
}

} // namespace

// The base is initialised before outline_, so the node copies the outline before the parameter is
// moved from.
Shape::Shape(ShapeOutline outline)
    : View(std::make_shared<const ShapeNode>(outline, std::nullopt, Drawing::fill, StrokeStyle{})), outline_(std::move(outline))
{
}

// Insets add up: inset(2).inset(3) gives 5.
Shape Shape::inset(double amount) const
{
    ShapeOutline outline = outline_;
    outline.inset += amount;
    return Shape(std::move(outline));
}

// Replaces an earlier trim instead of trimming within it: trim(0, 0.5).trim(0, 0.5) still ends at
// 0.5, not 0.25.
Shape Shape::trim(double from, double to) const
{
    ShapeOutline outline = outline_;
    outline.trimFrom = from;
    outline.trimTo = to;
    return Shape(std::move(outline));
}

Shape Shape::topPart(double height) const
{
    ShapeOutline outline = outline_;
    outline.visibleHeight = height;
    return Shape(std::move(outline));
}

// The result is a plain View, so inset, trim and topPart have to be called before this.
View Shape::fill(ShapeStyle style) const
{
    return View(std::make_shared<const ShapeNode>(outline_, std::move(style), Drawing::fill, StrokeStyle{}));
}

// The line is centred on the outline, so where that follows the frame's edge, a width of 4 reaches
// 2 points outside the frame.
View Shape::stroke(ShapeStyle style, StrokeStyle stroke) const
{
    return View(std::make_shared<const ShapeNode>(outline_, std::move(style), Drawing::stroke, std::move(stroke)));
}

View Shape::stroke(ShapeStyle style, double lineWidth) const
{
    return this->stroke(std::move(style), StrokeStyle{.lineWidth = lineWidth});
}

View Shape::strokeBorder(ShapeStyle style, StrokeStyle stroke) const
{
    return View(std::make_shared<const ShapeNode>(outline_, std::move(style), Drawing::strokeBorder, std::move(stroke)));
}

View Shape::strokeBorder(ShapeStyle style, double lineWidth) const
{
    return strokeBorder(std::move(style), StrokeStyle{.lineWidth = lineWidth});
}

Shape Rectangle()
{
    return Shape(outlineOf(ShapeOutline::Kind::rectangle));
}

Shape RoundedRectangle(double cornerRadius)
{
    return Shape(outlineOf(ShapeOutline::Kind::roundedRectangle, cornerRadius));
}

Shape Capsule()
{
    return Shape(outlineOf(ShapeOutline::Kind::capsule));
}

Shape Circle()
{
    return Shape(outlineOf(ShapeOutline::Kind::circle));
}

// The other outline fields keep their defaults, and the modifiers above apply to this shape's
// outline too.
Shape PathShape(Path path)
{
    return Shape(ShapeOutline{.kind = ShapeOutline::Kind::path, .fixedPath = std::move(path)});
}

} // namespace tavlo::ui
