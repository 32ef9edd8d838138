/*
 * Measures its single child twice: first with an open height for the ideal, then at the height it
 * settles on.
 */
#include "TavloPanelUI/IdealHeightWithinLayout.h"

#include <algorithm>
#include <cassert>

namespace tavlo {

ui::Size IdealHeightWithinLayout::sizeThatFits(ui::Proposal proposal, const ui::LayoutSubviews& subviews) const
{
    assert(subviews.size() == 1);
    const ui::Size ideal = subviews.front().sizeThatFits({proposal.width, std::nullopt});
    // With an ideal of 300, a proposal of 180 gives 180 and one of 500 gives 300.
    const double height = proposal.height ? std::min(ideal.height, *proposal.height) : ideal.height;
    return subviews.front().sizeThatFits({proposal.width, height});
}

void IdealHeightWithinLayout::placeSubviews(ui::Rect bounds, const ui::LayoutSubviews& subviews) const
{
    assert(subviews.size() == 1);
    subviews.front().place(bounds.origin, ui::Proposal::exactly(bounds.size));
}

} // namespace tavlo
