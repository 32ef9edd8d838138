// The marker that keeps other clipboard tools from storing or showing a sensitive clip
// ("org.nspasteboard.ConcealedType", empty data), added to what the program writes for a clip
// whose sensitivity is not none.
#pragma once

#include "TavloDomain/PasteboardPayload.h"

#include <string_view>

namespace tavlo {

inline constexpr std::string_view concealedType = "org.nspasteboard.ConcealedType";

// Adds the marker to every item that does not carry it yet.
void markConcealed(PasteboardPayload& payload);

} // namespace tavlo
