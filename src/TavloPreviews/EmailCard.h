// The card of an e-mail address: the initials avatar above the address (the primary facet's
// value, else the first line), always left to right and cut in the middle; compact cards show a
// smaller avatar and one line, centred in the card.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct EmailCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    ui::View body(ui::Context& context) const;

    bool operator==(const EmailCard&) const = default;
};

} // namespace tavlo
