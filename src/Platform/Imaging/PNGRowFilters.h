// Undoing the row filters of PNG's filter method 0 (none, sub, up, average, Paeth), in place.
//
// Sub, average and Paeth read the pixel to the left, already unfiltered, so a row is one chain
// from its first pixel to its last and no two pixels can be undone at once. The width of a vector
// goes to the channels of one pixel instead, and Paeth's choice between three neighbours is made
// per channel with comparison masks: as branches, noisy pictures mispredicted it about every other
// byte, and a Paeth-filtered photo spent twice as long here as in the inflate.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavlo {

// Undoes the filter of one row of `length` bytes, `bytesPerPixel` (1 to 4) bytes to a pixel and
// `length` a multiple of it; `above` is the row before, already unfiltered (zeros above the first
// row), and does not overlap `row`. False for a filter type PNG does not define.
bool unfilterPNGRow(std::uint8_t filter, std::size_t bytesPerPixel, std::uint8_t* row, const std::uint8_t* above, std::size_t length);

} // namespace tavlo
