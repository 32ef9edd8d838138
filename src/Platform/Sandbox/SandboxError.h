// A step of entering the sandbox that failed; its text names the step and the system's reason.
#pragma once

#include <stdexcept>

namespace tavlo {

class SandboxError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavlo
