// The message for a failed system call: what failed, then the description of errno.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

namespace tavlo::testing {

inline std::string systemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

} // namespace tavlo::testing
