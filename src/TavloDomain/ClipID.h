// The identifier of a clip of the history (see Identifier.h for what all identifiers share).
#pragma once

#include "TavloDomain/Identifier.h"

namespace tavlo {

using ClipID = Identifier<struct ClipIDTag>;

} // namespace tavlo
