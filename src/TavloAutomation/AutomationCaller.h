// The program behind an automation request as the bus knows it: the process of the connection
// that sent the call (the bus daemon's word, from the socket's credentials) and the executable
// that process runs. Never what the program says about itself.
#pragma once

#include <cstdint>
#include <string>

namespace tavlo {

struct AutomationCaller {
    std::int64_t processID = 0;
    // The program file as /proc names it ("/usr/bin/python3"); empty when it could not be read.
    std::string executable;

    bool operator==(const AutomationCaller&) const = default;
};

} // namespace tavlo
