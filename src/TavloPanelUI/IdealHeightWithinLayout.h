// One child at its ideal height, but never taller than the height proposed: a pop-up list that
// stands over the clip area is as tall as its rows ask while the panel has room below it, and no
// taller than that room in a low panel (the shelf), where its rows scroll inside it instead of
// running past the panel's edge. The width is the child's for the proposed width. An open height
// gives the ideal height.
#pragma once

#include "Platform/UI/Layout/CustomLayout.h"

namespace tavlo {

class IdealHeightWithinLayout final : public ui::CustomLayout {
public:
    std::string_view name() const override { return "IdealHeightWithinLayout"; }
    ui::Size sizeThatFits(ui::Proposal proposal, const ui::LayoutSubviews& subviews) const override;
    void placeSubviews(ui::Rect bounds, const ui::LayoutSubviews& subviews) const override;
};

} // namespace tavlo
