// A concealed copy (a password manager's copy) that the user lets capture keep in memory only,
// for the keep time, never in the library.
#pragma once

#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloDomain/Provenance.h"
#include "TavloSupport/Timestamp.h"
#include "TavloSupport/UUID.h"

#include <optional>
#include <string>

namespace tavlo {

struct ConcealedCapture {
    UUID id;
    PasteboardSnapshot snapshot;
    std::optional<std::string> plainText;
    Provenance provenance;
    Timestamp expiresAt; // gone from this moment on

    // Whether the record is gone at `now`: at its expiry exactly, not a millisecond later.
    bool hasExpired(Timestamp now) const { return now >= expiresAt; }

    bool operator==(const ConcealedCapture&) const = default;
};

} // namespace tavlo
