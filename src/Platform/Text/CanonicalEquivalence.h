// Whether two texts are the same Unicode text: canonically equivalent, so a precomposed é equals
// an e followed by a combining acute accent.
#pragma once

#include <string_view>

namespace tavlo {

// Equal bytes are equal and two different ASCII texts never are, without normalising either;
// any other pair is compared in its composed form (NFC).
bool canonicallyEqual(std::string_view left, std::string_view right);

} // namespace tavlo
