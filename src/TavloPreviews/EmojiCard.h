// The card of an emoji: the clip's text as one large line of glyphs (shrinking to half before it
// is cut) and, on regular cards, the names of its visible characters.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct EmojiCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    ui::View body(ui::Context& context) const;

    bool operator==(const EmojiCard&) const = default;
};

} // namespace tavlo
