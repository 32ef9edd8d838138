// Notice that a sensitive copy was not stored because it could not be sealed: the key store gave
// no key (no keyring answer, a locked keyring). It carries no content, only when and where from,
// so that the user can be told and shown what to do.
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloSupport/Timestamp.h"

#include <optional>

namespace tavlo {

struct DroppedSensitiveCopy {
    Timestamp at;
    std::optional<AppIdentity> app;

    bool operator==(const DroppedSensitiveCopy&) const = default;
};

} // namespace tavlo
