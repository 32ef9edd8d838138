// One hint line of an empty state: an optional standard keycap, then what the key does in "meta"
// type on one line, 6 points apart in a row 20 points high at every text scale. Read as one
// element: the key's label, then the text.
#pragma once

#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace tavlo {

struct TavloEmptyStateHint {
    std::optional<std::string> keycap;
    std::string text;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloEmptyStateHint&) const = default;
};

} // namespace tavlo
