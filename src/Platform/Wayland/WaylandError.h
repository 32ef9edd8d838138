// A failure to reach or use the Wayland compositor; the message says what to check.
#pragma once

#include <stdexcept>

namespace tavlo {

class WaylandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavlo
