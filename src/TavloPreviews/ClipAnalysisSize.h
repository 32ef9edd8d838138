// About how many heap bytes an analysis holds: what the preview cache weighs its analyses by, so
// that a store of deep JSON or long code cannot grow past its byte budget whatever the clips hold.
//
// An estimate from the structures' sizes and capacities, not a measurement: allocator overhead is
// left out, and a JSON payload shared by several nodes is counted for each.
#pragma once

#include <cstdint>

namespace tavlo {

struct ClipAnalysis;

std::int64_t approximateHeapBytes(const ClipAnalysis& analysis);

} // namespace tavlo
