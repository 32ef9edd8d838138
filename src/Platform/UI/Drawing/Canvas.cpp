// Canvases record their paths into the display list inside a clip to their frame.
#include "Platform/UI/Drawing/Canvas.h"

#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

// Children-free leaf: its size, hits and clip come from the frame alone, and only the closure
// knows what is painted.
class CanvasNode final : public ViewNode {
public:
    explicit CanvasNode(std::function<void(GraphicsContext&, Size)> draw) : draw_(std::move(draw)) { }

    std::string_view kind() const override { return "Canvas"; }

    void reconcile(Element&, Evaluator&) const override { }

    Size measure(Element&, Proposal proposal, LayoutPass&) const override { return proposal.takingEverything(); }

    void place(Element&, Rect, LayoutPass&) const override { }

    // Hits are decided by the frame, so a spot where the closure painted nothing still counts as
    // part of the canvas.
    Element* hitTest(Element& element, Point point) const override { return hitTestFrame(element, point); }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        // The clip must be open before the closure runs and closed after it; without the matching
        // `end`, items recorded later would stay inside this clip.
        Path bounds;
        bounds.addRect(element.frame);
        builder.begin(ClipItem{std::move(bounds)});
        GraphicsContext context(builder, element.environment, element.frame);
        draw_(context, element.frame.size);
        builder.end();
    }

private:
    std::function<void(GraphicsContext&, Size)> draw_;
};

} // namespace

// The closure must not be empty, since calling an empty std::function throws
// std::bad_function_call at draw time.
View Canvas(std::function<void(GraphicsContext& context, Size size)> draw)
{
    return View(std::make_shared<const CanvasNode>(std::move(draw)));
}

} // namespace tavlo::ui
