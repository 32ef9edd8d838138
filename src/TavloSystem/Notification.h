// One posted notification: its name and the details its poster attached.
#pragma once

#include <map>
#include <string>

namespace tavlo {

struct Notification {
    std::string name;
    std::map<std::string, std::string> userInfo;
};

} // namespace tavlo
