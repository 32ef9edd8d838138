// The capture engine's announcements of copies it did not store in full; a listener that falls
// behind keeps the newest four.
#pragma once

#include "TavloCapture/CaptureBroadcaster.h"
#include "TavloDomain/SkippedCopy.h"

namespace tavlo {

using SkippedCopyBroadcaster = CaptureBroadcaster<SkippedCopy, 4>;

} // namespace tavlo
