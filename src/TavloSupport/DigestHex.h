// Reading a digest back from its hexadecimal text, as blob file names and archives spell it.
#pragma once

#include "TavloSupport/Digest.h"

#include <optional>
#include <string_view>

namespace tavlo {

// The digest whose 32 bytes the text spells as 64 hexadecimal digits (either case, two per byte,
// in order); none for any other text. Digest::hexString() writes the lower-case form.
std::optional<Digest> digestFromHex(std::string_view text);

} // namespace tavlo
