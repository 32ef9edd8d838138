// What the detail shows of a sensitive clip while it may not be revealed: over the diagonal hatch
// of a media well, a lock, the clip's own title when it has one, the description of what it holds
// (emphasised when there is no title), the masked ending of a card number or IBAN, and the hint
// that holding Alt reveals it. Nothing of the clip's content, facts or analysis; no buttons.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct MaskedDetail {
    ClipDescriptor descriptor;

    ui::View body(ui::Context& context) const;

    bool operator==(const MaskedDetail&) const = default;
};

} // namespace tavlo
