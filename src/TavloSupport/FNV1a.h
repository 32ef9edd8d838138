// The 64-bit FNV-1a hash: a small, stable spread of short keys (folder names, colour families)
// that must come out the same in every run and every version of the program. Not for secrets.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavlo {

// Offset basis 0xcbf29ce484222325, prime 0x100000001b3; each byte is combined by exclusive-or,
// then the hash is multiplied, wrapping.
constexpr std::uint64_t fnv1a64(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

} // namespace tavlo
