// Bitmaps in the box that the thumbnail service hands out and keeps.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"
#include "TavloDomain/SharedBitmap.h"

#include <memory>
#include <utility>

namespace tavlo::testing {

inline SharedBitmap boxed(RGBABitmap bitmap)
{
    return SharedBitmap{std::make_shared<const RGBABitmap>(std::move(bitmap))};
}

} // namespace tavlo::testing
