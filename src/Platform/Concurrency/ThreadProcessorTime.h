// The processor time the calling thread has used so far.
//
// Background work that is paced in slices measures a slice on this clock rather than on the wall
// clock: on a machine busy with other processes a slice of wall time holds ever less work, and a
// job of a few seconds drags on for minutes, while a slice of processor time does the same work
// however the processor is shared.
#pragma once

#include <chrono>

namespace tavlo {

std::chrono::nanoseconds threadProcessorTime();

} // namespace tavlo
