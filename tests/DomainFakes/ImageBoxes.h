// Bitmaps in the box that the thumbnail service hands out and keeps.
#pragma once

#include "Platform/Imaging/RGBABitmap.h"
#include "TavloDomain/CGImageBox.h"

#include <memory>
#include <utility>

namespace tavlo::testing {

inline CGImageBox boxed(RGBABitmap bitmap)
{
    return CGImageBox{std::make_shared<const RGBABitmap>(std::move(bitmap))};
}

} // namespace tavlo::testing
