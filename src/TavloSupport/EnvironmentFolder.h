// A folder that an environment variable names (HOME, XDG_RUNTIME_DIR, the XDG base directories).
#pragma once

#include <cstdlib>

namespace tavlo {

// The variable's value when it is an absolute path; none when unset or relative, since the
// base-directory rules ignore relative folders.
inline const char* absoluteEnvironmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

} // namespace tavlo
