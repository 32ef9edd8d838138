// The card of Markdown text: the styled text the clip's analysis rendered, wrapped like the text
// card's running text (same style, lines, direction of the clip's first letter and bottom fade,
// the fade estimated from the clip's own text). Without a rendering it is the text card.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct MarkdownCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    ui::View body(ui::Context& context) const;

    bool operator==(const MarkdownCard&) const = default;
};

} // namespace tavlo
