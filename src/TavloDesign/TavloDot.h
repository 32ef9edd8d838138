// A small status mark: a disc of `diameter` in `fill` with, when given, a one-device-pixel edge
// inside its outline (whatever the contrast). Hidden from accessibility: its holder says the
// state.
#pragma once

#include "TavloDesign/TavloColorToken.h"

#include "Platform/UI/View.h"

#include <optional>

namespace tavlo {

struct TavloDot {
    TavloColorToken fill;
    std::optional<TavloColorToken> edge;
    double diameter = 0;

    // In "signal" with a "signalEdge" edge.
    static TavloDot signal(double diameter);

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloDot&) const = default;
};

} // namespace tavlo
