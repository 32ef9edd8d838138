// Sizing the large buffers of a full-size decode. A 12-megapixel bitmap is 48 MB of fresh pages,
// and touching them one 4 kB page at a time costs more than decoding into them (each first touch
// is a page fault, dear under virtualisation); asked for, the kernel backs such a buffer with 2 MB
// pages instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavlo {

// Asks for large pages for a buffer of `size` bytes whose memory is not touched yet.
void adviseLargePages(const void* data, std::size_t size);

// Makes room for `size` bytes in `buffer` on large pages; its contents are unchanged.
void reserveLargeBuffer(std::vector<std::uint8_t>& buffer, std::size_t size);

} // namespace tavlo
