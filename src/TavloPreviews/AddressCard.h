// The card of a postal address: a map pin (regular cards only) above the address's first lines,
// the first in the title style; lines are the text's non-blank lines, or its comma-separated parts
// when it has fewer than two. Laid out in the direction of the address's own text.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct AddressCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    static std::vector<std::string> lines(std::string_view text);

    ui::View body(ui::Context& context) const;

    bool operator==(const AddressCard&) const = default;
};

} // namespace tavlo
