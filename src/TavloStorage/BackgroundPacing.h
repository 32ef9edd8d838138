// How long maintenance work that reads a whole library in the background (the check after launch,
// a rebuild of the relevance sidecar) works per slice, and how long it pauses after each: about a
// quarter of one core, never the main thread, and no snapshot held for longer than a slice, so
// that the write-ahead log can start over between slices.
#pragma once

#include "Platform/Concurrency/Duration.h"

namespace tavlo::BackgroundPacing {

inline constexpr Duration slice = Duration::milliseconds(25);
inline constexpr Duration pause = Duration::milliseconds(75);
// Work whose slices are measured in its thread's processor time (ThreadProcessorTime.h) ends a
// slice after this much wall time all the same, so that a snapshot is let go of in time however
// little of the processor the machine leaves it.
inline constexpr Duration longestSlice = Duration::milliseconds(250);

} // namespace tavlo::BackgroundPacing
