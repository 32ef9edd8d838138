// The card face of one clip: the card metrics from the environment's density, text scale and card
// size, and exactly one card for the clip, framed to the metrics' size. A sensitive or concealed
// clip shows the masked card unless the host lets previews show it; then its ordinary card, built
// from the clip without its secret facet (so a detected token, table or Markdown is shown as plain
// text), under the dashed outline with the corners of the media body.
//
// The body draws nothing of its own and holds no state; the entry view around it makes it one
// accessibility element. Each card carries its type's name as its test tag.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct CardMetrics;

struct ClipCardBody {
    ClipDescriptor descriptor;

    // The card of a descriptor, masking aside: the file thumbnail card where the clip has a
    // thumbnail kind, else the card of its presentation kind.
    static ui::View card(const ClipDescriptor& descriptor, const CardMetrics& metrics);
    // The card view of a presentation kind, made with the descriptor and the metrics.
    static ui::View cardOfKind(TavloSymbol::Kind kind, const ClipDescriptor& descriptor, const CardMetrics& metrics);
    // The revealed form of a sensitive clip's descriptor: its summary with sensitivity none and no
    // primary facet, the same detail, no analysis.
    static ClipDescriptor revealed(const ClipDescriptor& descriptor);

    ui::View body(ui::Context& context) const;

    bool operator==(const ClipCardBody&) const = default;
};

} // namespace tavlo
