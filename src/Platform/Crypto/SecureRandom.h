// Bytes from the system's cryptographically secure random source: nonces, keys, identifiers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavlo {

// Fills the buffer; throws CryptoError when the source cannot deliver.
void fillSecureRandom(std::span<std::uint8_t> buffer);

std::vector<std::uint8_t> secureRandomBytes(std::size_t count);

} // namespace tavlo
