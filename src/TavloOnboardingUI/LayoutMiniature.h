// A drawn miniature of one panel layout, decorative only: the shelf as a ribbon of three cards at
// the bottom, the palette as a query row over a list and a detail pane. Its three sample clips are
// a colour, a link and plain text; `selection` (0 to 2) is the highlighted one, as a ring on the
// shelf's card and as the palette's highlighted row with that clip in the detail pane. A colour
// shows as a swatch, other kinds as lines of text (three for plain text, two for a link).
#pragma once

#include "TavloSettings/PanelLayout.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct LayoutMiniature {
    PanelLayout layout = PanelLayout::shelf;
    int selection = 0;

    ui::View body(ui::Context& context) const;
    bool operator==(const LayoutMiniature&) const = default;
};

} // namespace tavlo
