// Image views: sizes from the pixel size and the offer, drawn centred in the frame.
#include "Platform/UI/Drawing/ImageView.h"

#include "Platform/UI/Accessibility/AccessibilityPass.h"
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <cmath>

namespace tavlo::ui {
namespace {

// The scale that fits (or fills) `natural` in the offer; an axis offered nothing or infinity
// does not constrain it.
std::optional<double> aspectScale(Size natural, Proposal proposal, ImageSizing sizing)
{
    // For a picture of 200 by 50 offered 100 by 100, the factors are 0.5 and 2: fit takes 0.5 and
    // gives 100 by 25, fill takes 2 and gives 400 by 100.
    std::optional<double> byWidth, byHeight;
    if (proposal.width && std::isfinite(*proposal.width))
        byWidth = *proposal.width / natural.width;
    if (proposal.height && std::isfinite(*proposal.height))
        byHeight = *proposal.height / natural.height;
    if (byWidth && byHeight)
        return sizing == ImageSizing::fit ? std::min(*byWidth, *byHeight) : std::max(*byWidth, *byHeight);
    // With one axis constrained, its factor serves both, which keeps the proportions. With
    // neither, there is no scale and the callers use 1.
    return byWidth ? byWidth : byHeight;
}

// A leaf that shows one picture. Measuring and drawing share the scale rule but apply it
// separately, first to the offer and then to the frame, so the two results can differ.
class ImageNode final : public ViewNode {
public:
    ImageNode(Image image, ImageSizing sizing) : image_(std::move(image)), sizing_(sizing) { }

    std::string_view kind() const override { return "Image"; }

    // Pictures are decoration unless a label says what they show.
    std::vector<AccessibilityElement> accessibility(const Element& element, AccessibilityPass& pass,
                                                    const AccessibilityAttributes& pending) const override
    {
        return pass.leaf(element, pending, AccessibilityTraits::image, {});
    }

    void reconcile(Element&, Evaluator&) const override { }

    Size measure(Element&, Proposal proposal, LayoutPass&) const override
    {
        Size natural = image_.pixelSize();
        switch (sizing_) {
        case ImageSizing::natural:
            return natural;
        case ImageSizing::stretch:
            // Each axis is settled on its own, so the proportions may change; an axis without an
            // offer keeps its pixel length.
            return {proposal.width.value_or(natural.width), proposal.height.value_or(natural.height)};
        case ImageSizing::fit:
        case ImageSizing::fill:
            break;
        }
        // When filling, the result may exceed the offer on one axis.
        double scale = aspectScale(natural, proposal, sizing_).value_or(1);
        return {natural.width * scale, natural.height * scale};
    }

    // There are no children to position, and the picture's own place is worked out from the frame
    // when it is drawn.
    void place(Element&, Rect, LayoutPass&) const override { }

    Element* hitTest(Element& element, Point point) const override { return hitTestFrame(element, point); }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        const Rect& frame = element.frame;
        Size natural = image_.pixelSize();
        // Stretching keeps this value, so the picture covers the frame exactly.
        Size drawn = frame.size;
        if (sizing_ == ImageSizing::natural) {
            drawn = natural;
        } else if (sizing_ == ImageSizing::fit || sizing_ == ImageSizing::fill) {
            // The scale is taken anew from the frame, which may not be the size that was measured.
            double scale = aspectScale(natural, Proposal::exactly(frame.size), sizing_).value_or(1);
            drawn = {natural.width * scale, natural.height * scale};
        }
        // Half the difference on each side centres the picture. It is negative when the picture is
        // larger: 400 wide in a frame of 100 starts 150 to the left of it. No clip is added here,
        // so the overhang stays in the item.
        builder.add(ImageItem{
            image_, {{frame.minX() + (frame.width() - drawn.width) / 2, frame.minY() + (frame.height() - drawn.height) / 2}, drawn}});
    }

private:
    Image image_;
    ImageSizing sizing_;
};

} // namespace

View ImageView(Image image, ImageSizing sizing)
{
    return View(std::make_shared<const ImageNode>(std::move(image), sizing));
}

} // namespace tavlo::ui
