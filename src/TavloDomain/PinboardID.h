// The identifier of a pinboard (see Identifier.h for what all identifiers share).
#pragma once

#include "TavloDomain/Identifier.h"

namespace tavlo {

using PinboardID = Identifier<struct PinboardIDTag>;

} // namespace tavlo
