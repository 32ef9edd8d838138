// The Adler-32 checksum of zlib streams (RFC 1950): of a buffer, and of two buffers one after the
// other from the checksums of each, so that the pieces of one output can be summed where and when
// they are decoded.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavlo {

std::uint32_t adler32(const std::uint8_t* bytes, std::size_t length);

// The checksum of a buffer whose checksum is `first`, followed by `secondLength` bytes whose own
// checksum is `second`.
std::uint32_t adler32OfBoth(std::uint32_t first, std::uint32_t second, std::size_t secondLength);

} // namespace tavlo
