// The identifier of a transform chain (see Identifier.h for what all identifiers share).
#pragma once

#include "TavloDomain/Identifier.h"

namespace tavlo {

using TransformChainID = Identifier<struct TransformChainIDTag>;

} // namespace tavlo
