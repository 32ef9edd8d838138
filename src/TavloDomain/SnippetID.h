// The identifier of a snippet (see Identifier.h for what all identifiers share).
#pragma once

#include "TavloDomain/Identifier.h"

namespace tavlo {

using SnippetID = Identifier<struct SnippetIDTag>;

} // namespace tavlo
