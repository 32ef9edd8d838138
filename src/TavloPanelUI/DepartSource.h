// Where a departure may start: the focused cell's clip and its frame in the panel's coordinate space
// "tavlo.departRoot" (origin at the top left).
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "TavloDomain/ClipID.h"

namespace tavlo {

struct DepartSource {
    ClipID clip;
    ui::Rect frame;

    bool operator==(const DepartSource&) const = default;
};

} // namespace tavlo
