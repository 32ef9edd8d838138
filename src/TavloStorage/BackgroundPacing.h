// How long maintenance work that reads a whole library in the background (the check after launch,
// a rebuild of the relevance sidecar) works per slice, and how long it pauses after each: about a
// quarter of one core, never the main thread, and no snapshot held for longer than a slice, so
// that the write-ahead log can start over between slices.
#pragma once

#include "Platform/Concurrency/Duration.h"

namespace tavlo::BackgroundPacing {

inline constexpr Duration slice = Duration::milliseconds(25);
inline constexpr Duration pause = Duration::milliseconds(75);

} // namespace tavlo::BackgroundPacing
