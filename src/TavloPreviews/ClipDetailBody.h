// The detail face of a clip until the clip details exist: the clip's title over its text as shown
// (a masked clip's descriptor holds no text, so it shows its title alone).
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct ClipDetailBody {
    ClipDescriptor descriptor;

    ui::View body(ui::Context& context) const;

    bool operator==(const ClipDetailBody&) const = default;
};

} // namespace tavlo
