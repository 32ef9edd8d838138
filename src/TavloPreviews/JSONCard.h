// The card of JSON: for a document that parses, an outline of its top level (a header that says
// what the root is, then one row per member, at most 7, or 3 on compact cards: a chevron where the
// value has children, the key, and the value in short, syntax coloured, on one line); for one that
// does not, the invalid-line strip over the first lines of the text (2 fewer than the code card
// shows); without an analysis, the code card. The outline reads left to right in every locale.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/JSONNode.h"
#include "TavloPreviews/SyntaxRun.h"

#include "Platform/UI/View.h"

#include <cstddef>
#include <vector>

namespace tavlo {

struct JSONCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    static constexpr std::size_t rowLimit = 7;
    static constexpr std::size_t compactRowLimit = 3;
    static constexpr std::size_t stringPreviewLength = 16;

    // The members shown: the root's children (array elements keyed by position), or the root
    // itself under an empty key when it has none, the first 7 (3 compact).
    static std::vector<previews::JSONMember> rows(const previews::JSONNode& root, bool isCompact);
    // A value on one line: {3} and [12] for containers, a string in quotation marks cut to 16
    // characters and an ellipsis, a number as written, true, false and null.
    static SyntaxRun previewText(const previews::JSONNode& node);

    ui::View body(ui::Context& context) const;

    bool operator==(const JSONCard&) const = default;
};

} // namespace tavlo
