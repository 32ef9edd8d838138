// What the running program says about itself in reports: its version, its build and where it was
// started from. `current` reads this build's versions and the program file the kernel names.
#pragma once

#include <string>

namespace tavlo {

struct AppInfo {
    std::string shortVersion; // "1.4.2"; empty when unknown
    std::string build; // empty when unknown
    std::string bundlePath;

    // The short version, then the build in parentheses, each only when known; "unknown" when
    // neither is.
    std::string versionText() const;

    static AppInfo current();

    bool operator==(const AppInfo&) const = default;
};

} // namespace tavlo
