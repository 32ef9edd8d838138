// How carefully a clip must be handled. The grades are ordered by their integers, which are also
// the stored and JSON form: the classifier raises a grade by taking the greater one, and a repeated
// copy keeps the greater of the stored and the new grade, so the integers must never be renumbered.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>

namespace tavlo {

// The built-in comparisons of the enumeration follow the integers: none < sensitive < concealed <
// oneTimeCode.
enum class Sensitivity {
    none = 0,
    sensitive = 1, // a detected secret, or marked so by the user
    concealed = 2, // the source application marked the copy as concealed
    oneTimeCode = 3,
};

template <> struct RawValues<Sensitivity> {
    static constexpr std::array cases{Sensitivity::none, Sensitivity::sensitive, Sensitivity::concealed, Sensitivity::oneTimeCode};
};

} // namespace tavlo
