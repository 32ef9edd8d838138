// The large preview of one clip: a sensitive or concealed clip is masked unless previews may reveal
// it, and is then shown as if it were not sensitive (no facet, no analysis) inside a dashed
// border; every other clip gets the detail view of its presentation kind. A kind whose richer view
// has nothing to show yet (no analysis, no loaded rich text, a colour that does not parse) falls
// back to the text or code detail of the same clip, so every kind has a view.
//
// The body adds no frame of its own: each detail frames itself with a detail or media well. The
// chosen view carries its type's name as its test tag.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct CodeDetail;

struct ClipDetailBody {
    static constexpr double revealedBorderRadius = 8;

    ClipDescriptor descriptor;

    // The detail view of the descriptor's presentation kind, fallbacks included; never masked.
    static ui::View detailView(const ClipDescriptor& descriptor);
    // The clip as code: the analysis's lines when it has them, else its display text prepared for
    // code (the first 4,096 characters, blank ends dropped, the common indent of spaces removed) as
    // plain lines; the prompt "$ " for a shell command alone.
    static CodeDetail codeDetail(const ClipDescriptor& descriptor);
    // The descriptor of a revealed sensitive clip: its summary without sensitivity and facet, its
    // detail, no analysis.
    static ClipDescriptor revealed(const ClipDescriptor& descriptor);

    ui::View body(ui::Context& context) const;

    bool operator==(const ClipDetailBody&) const = default;
};

} // namespace tavlo
