// Identifiers in the library: a UUID column holds the 16 raw bytes (identifiers are always written
// that way, and bound in lists that way), and the UUID's text is accepted on reading as well, for
// rows written by hand or by older tools. Anything else, NULL included, fails the read with the
// database layer's error.
#pragma once

#include "Platform/Database/DatabaseValue.h"
#include "Platform/Database/Statement.h"
#include "TavloSupport/UUID.h"

#include <optional>

namespace tavlo::StoredUUID {

UUID read(const Statement& row, Column column);
// NULL reads as none; any other value must be a UUID.
std::optional<UUID> readOptional(const Statement& row, Column column);

// The stored form, 16 raw bytes, as one argument of a run-time list (an IN list).
DatabaseValue argument(const UUID& uuid);

} // namespace tavlo::StoredUUID
