// The card of code, shell commands, YAML and XML: the code block of the clip's first lines, as
// many as the preset shows for code (5 on compact cards, 9 on others), in the card frame. The JSON
// and token cards show it when they have nothing of their own.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct CodeCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    ui::View body(ui::Context& context) const;

    bool operator==(const CodeCard&) const = default;
};

} // namespace tavlo
