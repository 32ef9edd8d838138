// A failure to reach or use the X server; the message says what to check.
#pragma once

#include <stdexcept>

namespace tavlo {

class X11Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavlo
