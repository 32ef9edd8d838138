/*
 * Picks one of several arrangements by comparing their ideal widths with the width on offer, then
 * measures and places that one alone. The choice is not stored: it is made once from the offer
 * when measuring and again from the final bounds when placing.
 */
#include "Platform/UI/Layout/ViewThatFits.h"

#include "Platform/UI/Layout/CustomLayout.h"

#include <algorithm>
#include <string_view>

namespace tavlo::ui {
namespace {

class FitLayout final : public CustomLayout {
public:
    std::string_view name() const override { return "ViewThatFits"; }

    Size sizeThatFits(Proposal proposal, const LayoutSubviews& subviews) const override
    {
        if (subviews.empty())
            return {};
        // When even the last does not fit it overflows its frame rather than widening the parent.
        Size size = subviews[chosen(proposal, subviews)].sizeThatFits(proposal);
        // An arrangement 120 wide in an offer of 100 reports 100.
        if (proposal.width)
            size.width = std::min(size.width, *proposal.width);
        return size;
    }

    void placeSubviews(Rect bounds, const LayoutSubviews& subviews) const override
    {
        if (subviews.empty())
            return;
        const Proposal proposal{bounds.width(), bounds.height()};
        const LayoutSubview& subview = subviews[chosen(proposal, subviews)];
        const Size size = subview.sizeThatFits(proposal);
        // Centred in height; one taller than the bounds sticks out equally above and below.
        subview.place({bounds.minX(), bounds.minY() + (bounds.height() - size.height) / 2}, proposal);
    }

private:
    // Callers rule out an empty list first, since the last index would wrap around.
    static std::size_t chosen(Proposal proposal, const LayoutSubviews& subviews)
    {
        if (!proposal.width)
            return 0;
        // Ideal widths of 400, 250 and 120 in an offer of 300 choose index 1. The last is the
        // fallback and needs no test.
        for (std::size_t index = 0; index + 1 < subviews.size(); ++index) {
            if (subviews[index].sizeThatFits(Proposal{std::nullopt, proposal.height}).width <= *proposal.width)
                return index;
        }
        return subviews.size() - 1;
    }
};

} // namespace

View ViewThatFits(std::vector<View> arrangements)
{
    return LayoutView(FitLayout{}, std::move(arrangements));
}

} // namespace tavlo::ui
