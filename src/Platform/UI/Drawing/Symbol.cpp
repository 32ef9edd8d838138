// Symbol views: a fixed square, the catalogue's glyph in it, mirrored where the layout runs right
// to left and the glyph faces a direction.
#include "Platform/UI/Drawing/Symbol.h"

#include "Platform/Log/Logger.h"
#include "Platform/UI/Accessibility/AccessibilityPass.h"
#include "Platform/UI/Drawing/DisplayListBuilder.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/ForegroundPaint.h"
#include "Platform/UI/Drawing/SymbolCatalog.h"
#include "Platform/UI/ViewNode.h"

#include <mutex>
#include <optional>
#include <set>

namespace tavlo::ui {
namespace {

// The dashed box of an unknown name: a thin line inside the em square.
constexpr double unknownBoxLineWidth = 1;

void logUnknownOnce(const std::string& name)
{
    // One set serves all symbol views and keeps its names until the program ends. The lock guards
    // it when views are drawn on several threads.
    static std::mutex mutex;
    static std::set<std::string> logged;
    std::lock_guard lock(mutex);
    // insert() reports true only when the name was new, so the test and the record are one step
    // and a redraw of the same view logs nothing.
    if (logged.insert(name).second)
        Logger("com.pemtar.Tavlo", "ui")
            .error("The symbol \"{}\" is not in the symbol catalogue; a dashed box stands in for it", publicValue(name));
}

class SymbolNode final : public ViewNode {
public:
    SymbolNode(std::string name, std::optional<double> pointSize) : name_(std::move(name)), pointSize_(pointSize) { }

    std::string_view kind() const override { return "Symbol"; }

    // Pictures are decoration unless a label says what they show.
    std::vector<AccessibilityElement> accessibility(const Element& element, AccessibilityPass& pass,
                                                    const AccessibilityAttributes& pending) const override
    {
        return pass.leaf(element, pending, AccessibilityTraits::image, {});
    }

    // A symbol has no child views, so there is nothing to bring up to date; the font size is read
    // from the element's environment when it is measured and drawn.
    void reconcile(Element&, Evaluator&) const override { }

    Size measure(Element& element, Proposal, LayoutPass&) const override
    {
        // The proposal is ignored: a 20 point symbol asks for 24 by 24 whatever space is offered.
        double em = this->em(element);
        return {em, em};
    }

    void place(Element&, Rect, LayoutPass&) const override { }

    Element* hitTest(Element& element, Point point) const override { return hitTestFrame(element, point); }

    void draw(const Element& element, DisplayListBuilder& builder) const override
    {
        double em = this->em(element);
        const Rect& frame = element.frame;
        // The frame can differ from the measured size, so the square is centred in it: an em of 24
        // in a frame of 40 by 30 starts 8 from the left and 3 from the top. In a smaller frame it
        // overhangs equally on both sides.
        Rect square{{frame.minX() + (frame.width() - em) / 2, frame.minY() + (frame.height() - em) / 2}, {em, em}};
        // The paint is resolved for the square and not the frame, so a gradient runs across the
        // glyph itself.
        Paint paint = foregroundPaint(element.environment, square);
        std::optional<SymbolGlyph> glyph = SymbolCatalog::glyph(name_);
        if (!glyph) {
            logUnknownOnce(name_);
            Path box;
            // A stroke lies half on each side of its path. Moving the path in by half the line
            // width keeps the outer edge of the line on the em square.
            double inset = unknownBoxLineWidth / 2;
            box.addRect({{square.minX() + inset, square.minY() + inset}, {em - 2 * inset, em - 2 * inset}});
            builder.add(StrokeItem{std::move(box), std::move(paint), StrokeStyle{.lineWidth = unknownBoxLineWidth, .dash = {2, 2}}});
            return;
        }
        bool mirrored = glyph->mirrorsInRightToLeft && element.environment[env::layoutDirection] == LayoutDirection::rightToLeft;
        builder.add(SymbolItem{name_, *glyph, square, std::move(paint), mirrored});
    }

private:
    // Both measure() and draw() take the size from here, so the glyph keeps to the space that was
    // asked for. A symbol without its own point size follows the environment's font: 15 points
    // give an em of 18.
    double em(const Element& element) const { return symbolEmPerPoint * pointSize_.value_or(element.environment[env::font].size); }

    std::string name_;
    std::optional<double> pointSize_;
};

} // namespace

View Symbol(std::string name, double pointSize, Font::Weight)
{
    return View(std::make_shared<const SymbolNode>(std::move(name), pointSize));
}

View Symbol(std::string name)
{
    return View(std::make_shared<const SymbolNode>(std::move(name), std::nullopt));
}

} // namespace tavlo::ui
