// The wider reading of permissions for the diagnostics report: what paste and capture need, and
// whether input events can be listened to.
#pragma once

#include "TavloDomain/PasteboardAccessState.h"

namespace tavlo {

struct TrustSnapshot {
    bool accessibility = false;
    bool postEvent = false;
    bool listenEvent = false;
    PasteboardAccessState pasteboard = PasteboardAccessState::allowed;

    bool operator==(const TrustSnapshot&) const = default;
};

} // namespace tavlo
