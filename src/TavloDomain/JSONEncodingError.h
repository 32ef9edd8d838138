// The error of encoding a record as JSON.
//
// Encoding fails only for a floating-point value that JSON cannot hold (NaN or infinite); every
// other value of a record always encodes.
#pragma once

#include <stdexcept>

namespace tavlo {

class JSONEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavlo
