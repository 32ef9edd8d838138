// Spacers: the offer, but never less than the minimum.
#include "Platform/UI/Layout/Spacer.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/ViewNode.h"

#include <algorithm>
#include <limits>

namespace tavlo::ui {
namespace {

class SpacerNode final : public ViewNode {
public:
    explicit SpacerNode(double minLength) : minLength_(minLength) { }

    std::string_view kind() const override { return "Spacer"; }
    void reconcile(Element&, Evaluator&) const override { }

    Size measure(Element& element, Proposal proposal, LayoutPass&) const override
    {
        if (std::optional<Axis> axis = enclosingStackAxis(element))
            return Size::make(*axis, length(proposal.along(*axis)), 0);
        return {length(proposal.width), length(proposal.height)};
    }

    void place(Element&, Rect, LayoutPass&) const override { }

    // Below every other child, so a stack offers spacers only what the other children leave.
    double layoutPriority(const Element&) const override { return -std::numeric_limits<double>::infinity(); }

private:
    double length(std::optional<double> offer) const { return std::max(minLength_, offer.value_or(minLength_)); }

    double minLength_;
};

} // namespace

View Spacer(double minLength)
{
    return View(std::make_shared<const SpacerNode>(minLength));
}

} // namespace tavlo::ui
