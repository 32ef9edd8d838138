// The rounded card surface that frames the body of a clip detail and scrolls it: the content, inset
// by 12 points when padded, starts at the top-leading corner of a well that takes all the room it
// is offered; along the vertical axis alone the content takes the well's width and wraps, with the
// horizontal axis it keeps its own width and scrolls sideways. The surface is the card colour,
// clipped to 8-point corners and outlined in the card line at the hairline.
//
// Under `clipPreviewRendersStatically` the content is laid out whole and clipped, never scrolled.
// The well selects nothing and says nothing to accessibility: the details do that for their texts.
#pragma once

#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/View.h"

namespace tavlo {

struct DetailWell {
    static constexpr double inset = 12;
    static constexpr double cornerRadius = 8;

    bool isPadded = true;
    ui::ScrollAxes axes = ui::ScrollAxes::vertical;
    // The scroll view tells the lazy stacks inside what is on screen (ui::TrackingScrollView), for
    // content of many rows or with a pinned header; other content scrolls without that cost.
    bool tracksVisibleRows = false;

    ui::View body(ui::Context& context, const ui::View& content) const;

    // The card surface, corners and outline that the media well shares.
    static ui::View surface(ui::Context& context, const ui::View& content);

    bool operator==(const DetailWell&) const = default;
};

} // namespace tavlo
