// The single result shown above the others for the current query: a clip or a snippet.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/SnippetID.h"

#include <variant>

namespace tavlo {

struct BestMatch {
    std::variant<ClipID, SnippetID> match;

    const ClipID* clip() const { return std::get_if<ClipID>(&match); }
    const SnippetID* snippet() const { return std::get_if<SnippetID>(&match); }

    bool operator==(const BestMatch&) const = default;
};

} // namespace tavlo
