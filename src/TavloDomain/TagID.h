// The identifier of a tag (see Identifier.h for what all identifiers share).
#pragma once

#include "TavloDomain/Identifier.h"

namespace tavlo {

using TagID = Identifier<struct TagIDTag>;

} // namespace tavlo
