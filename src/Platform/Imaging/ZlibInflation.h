// Inflating a zlib stream (RFC 1950) that must fill a buffer exactly, as a PNG's image data must.
//
// The verdict is libdeflate 1.14's libdeflate_zlib_decompress with the output's size as the room
// and the size it reports held to that room: the header's check bits, method and window size, no
// preset dictionary, DEFLATE data that ends before the last four bytes of the stream, exactly
// `output.size()` bytes out, and the Adler-32 right after the DEFLATE data matching them. Bytes
// after that checksum are ignored.
//
// A large output is decoded in two parts at once. A helper thread looks, from the middle of the
// compressed data on, for a bit where a block with codes of its own may start, and decodes from
// there to the end without the 32 kB of output before it: bytes copied from that unknown window
// stay markers of where in it they come from until the first part has been decoded. This thread
// decodes from the start and stops at the first block boundary at or past the helper's start. Only
// if it stops exactly there is the helper's decode the true continuation of its own (it begins
// where a block begins, on the same bits), and the markers are then filled in from the end of the
// first part; otherwise, or when the helper found no start or gave up, this thread decodes on
// alone. Either way the result is the one sequential decoding gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tavlo {

// Outputs from this size on are decoded in two parts; below it a second thread costs more than it
// saves.
inline constexpr std::size_t splitInflationFrom = std::size_t{4} << 20;

bool inflateZlib(std::span<const std::uint8_t> stream, std::span<std::uint8_t> output, std::size_t splitFrom = splitInflationFrom);

} // namespace tavlo
