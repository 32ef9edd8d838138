// Authenticated encryption with AES-256-GCM in sealed boxes.
//
// A box is nonce (12 bytes, fresh and random per seal) || ciphertext || tag (16 bytes), with no
// header and no associated data: a plaintext of n bytes seals into n + 28 bytes. Opening checks the
// tag, so a box altered in any bit, or sealed under another key, does not open.
#pragma once

#include "Platform/Crypto/ByteView.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavlo::AesGcm {

inline constexpr std::size_t keySize = 32;
inline constexpr std::size_t nonceSize = 12;
inline constexpr std::size_t tagSize = 16;
inline constexpr std::size_t boxOverhead = nonceSize + tagSize;

// Throws CryptoError for a key that is not 32 bytes or when the library fails.
std::vector<std::uint8_t> seal(ByteView key, ByteView plaintext);

// Throws CryptoError for a key that is not 32 bytes, a box shorter than 28 bytes, or a tag that
// does not verify.
std::vector<std::uint8_t> open(ByteView key, ByteView box);

} // namespace tavlo::AesGcm
