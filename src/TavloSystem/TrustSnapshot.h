// The wider reading of permissions for the diagnostics report: what paste and capture need, and
// whether input events can be listened to.
#pragma once

#include "TavloDomain/PasteboardAccessState.h"
#include "TavloSystem/DesktopBackend.h"

namespace tavlo {

struct TrustSnapshot {
    bool accessibility = false;
    bool postEvent = false;
    bool listenEvent = false;
    PasteboardAccessState pasteboard = PasteboardAccessState::allowed;
    // Which protocols the adapters speak, and what the compositor lacks.
    DesktopBackend backend;

    bool operator==(const TrustSnapshot&) const = default;
};

} // namespace tavlo
