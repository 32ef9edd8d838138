// The permissions paste and capture rely on: accessibility trust, posting synthetic key events and
// reading the pasteboard.
#pragma once

#include "TavloDomain/PasteboardAccessState.h"

namespace tavlo {

struct PermissionStatus {
    bool accessibility;
    bool postEvents;
    PasteboardAccessState pasteboard;

    bool operator==(const PermissionStatus&) const = default;
};

} // namespace tavlo
