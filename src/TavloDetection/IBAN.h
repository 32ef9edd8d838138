// International Bank Account Numbers, recognised by the structure and check digits of ISO 13616
// (the MOD 97-10 check of ISO 7064): whether a whole text is one IBAN, and where IBANs stand
// inside a text.
//
// Only the 77 countries of the built-in length table are recognised, whatever later editions of
// the registry add. Every operation reads bytes, never fails and allocates at most the candidate
// it checks; the table is built once, on first use, and shared by every thread.
#pragma once

#include "TavloDetection/ByteRange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo::IBAN {

// The total length of each country's IBAN, keyed by the two capital letters of the country with
// the first in the high byte.
const std::unordered_map<std::uint16_t, int>& lengths();

// The check of one compact IBAN (no spaces, capital letters): length, layout, the country's
// length and the check digits.
bool isValid(std::string_view compact);

// The compact form of a whole text of 15 to 42 bytes that is one valid IBAN, spaces allowed
// anywhere and letters of either case; none for anything else.
std::optional<std::string> normalized(std::string_view text);

// The valid IBANs written inside the bytes, in ascending order and without overlap, each from its
// first letter to just after its last character, group spaces included. A group space counts only
// after a multiple of four characters, and an IBAN glued to a letter or digit is none.
std::vector<ByteRange> find(std::string_view bytes);

} // namespace tavlo::IBAN
