// The capture engine's announcements of repeated copies merged into the previous clip; a
// listener that falls behind keeps only the newest.
#pragma once

#include "TavloCapture/CaptureBroadcaster.h"
#include "TavloDomain/CopyMerge.h"

namespace tavlo {

using CopyMergeBroadcaster = CaptureBroadcaster<CopyMerge, 1>;

} // namespace tavlo
