// The editor risen over the panel, with what it works on. Equal when case and payload are equal.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/SnippetID.h"

#include <variant>
#include <vector>

namespace tavlo {

struct PanelLift {
    enum class Case { preview, edit, transform, merge, split, fillIn, info };

    Case liftCase;
    // One clip for preview, edit, split and info; the clips in order for transform and merge; the
    // snippet for fillIn.
    std::variant<ClipID, std::vector<ClipID>, SnippetID> payload;

    bool operator==(const PanelLift&) const = default;
};

} // namespace tavlo
