// The detail well's surface for a picture or a placeholder: the content centred in all the room
// the well is offered, on the card colour, clipped to 8-point corners and outlined in the card
// line; no inset and no scrolling.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo {

struct MediaWell {
    ui::View body(ui::Context& context, const ui::View& content) const;

    bool operator==(const MediaWell&) const = default;
};

} // namespace tavlo
