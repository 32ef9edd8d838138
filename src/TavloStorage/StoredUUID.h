// Reading identifiers back from the library: a UUID column holds the 16 raw bytes (identifiers
// are always written that way), and the UUID's text is accepted as well, for rows written by hand
// or by older tools. Anything else, NULL included, fails the read with the database layer's error.
#pragma once

#include "Platform/Database/Statement.h"
#include "TavloSupport/UUID.h"

#include <optional>

namespace tavlo::StoredUUID {

UUID read(const Statement& row, Column column);
// NULL reads as none; any other value must be a UUID.
std::optional<UUID> readOptional(const Statement& row, Column column);

} // namespace tavlo::StoredUUID
