// The two settings edited on a slider whose position is not the stored value: the largest clip,
// on a logarithmic scale from 1 MB to 500 MB, and the fixed paste delay, in steps of 10 ms from
// 50 to 500 ms.
#pragma once

#include <cstdint>

namespace tavlo {
class Duration;
}

namespace tavlo::settingsui {

// The byte count (whole decimal megabytes) for a slider position from 0 to 1; positions outside
// clamp to the ends, and a position that is not a number (NaN, infinities) gives the lower end.
std::int64_t maxClipSizeBytes(double position);
// The delay for a slider value in milliseconds; not a number gives the lower end.
Duration pasteDelayDuration(double milliseconds);

} // namespace tavlo::settingsui
