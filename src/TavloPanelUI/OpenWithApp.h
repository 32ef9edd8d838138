// An application that can open a clip's file: the name its menu item shows and the file URL of its
// desktop file, whose last path component also makes the item's id unique.
#pragma once

#include "Platform/Text/URL.h"

#include <string>

namespace tavlo {

struct OpenWithApp {
    std::string name;
    URL url;

    bool operator==(const OpenWithApp&) const = default;
};

} // namespace tavlo
