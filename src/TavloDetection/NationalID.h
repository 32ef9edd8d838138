// National identity numbers written in a text: the Turkish identity number (11 digits, two check
// digits) and the United States Social Security Number (DDD-DD-DDDD). Nothing else is one.
//
// A number must not touch an ASCII letter or digit, "+", ".", "/" or "_" on either side (a hyphen
// may touch it), and a run of digits and hyphens is judged as a whole, never searched inside. The
// search reads bytes in one pass and never fails.
#pragma once

#include "TavloDetection/ByteRange.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::NationalID {

struct Found {
    std::string country; // "TR" or "US"
    ByteRange range; // from the first digit to just after the last

    bool operator==(const Found&) const = default;
};

// Every identity number in the bytes, in ascending order and without overlap.
std::vector<Found> find(std::string_view bytes);

// Eleven digits, the first not 0, whose tenth and eleventh digits are the check digits.
bool isTurkishIdentityNumber(std::string_view candidate);
// DDD-DD-DDDD with an area other than 000, 666 and 900 to 999, a group other than 00 and a
// serial other than 0000.
bool isSocialSecurityNumber(std::string_view candidate);

} // namespace tavlo::NationalID
