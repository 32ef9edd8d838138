// One change of the pasteboard as it was announced: the change count it moved to and the owner
// that made it, whose answers alone belong to that change.
#pragma once

#include "Platform/Desktop/X11SelectionChange.h"

#include <cstdint>

namespace tavlo {

struct AnnouncedChange {
    std::int64_t count = 0;
    X11SelectionChange owner;
};

} // namespace tavlo
