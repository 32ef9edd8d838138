#include "Platform/Imaging/Adler32.h"

#include <libdeflate.h>

namespace tavlo {

std::uint32_t adler32(const std::uint8_t* bytes, std::size_t length)
{
    return libdeflate_adler32(1, bytes, length);
}

// The checksum is two sums modulo 65521: of the bytes plus one, and of the first sum after each
// byte. Appending the second buffer adds its byte sum to the first sum, and to the second sum
// its own plus the first buffer's first sum once per appended byte (zlib's adler32_combine).
std::uint32_t adler32OfBoth(std::uint32_t first, std::uint32_t second, std::size_t secondLength)
{
    constexpr std::uint64_t base = 65521;
    const std::uint64_t firstSum = first & 0xFFFF;
    const std::uint64_t firstRunningSum = first >> 16;
    const std::uint64_t secondSum = second & 0xFFFF;
    const std::uint64_t secondRunningSum = second >> 16;
    // Both checksums count a one before their bytes; the appended buffer's goes.
    const std::uint64_t sum = (firstSum + secondSum + base - 1) % base;
    const std::uint64_t runningSum =
        (firstRunningSum + secondRunningSum + (secondLength % base) * firstSum + base - secondLength % base) % base;
    return static_cast<std::uint32_t>(sum | (runningSum << 16));
}

} // namespace tavlo
