// Key derivation with HKDF-SHA256 (RFC 5869): extract with the salt, expand with the info.
#pragma once

#include "Platform/Crypto/ByteView.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavlo {

// An empty salt is the RFC's default, a salt of 32 zero bytes. The output may be 1 to 8160
// bytes long (255 blocks of SHA-256); other lengths throw CryptoError.
std::vector<std::uint8_t> hkdfSha256(ByteView inputKeyMaterial, ByteView salt, ByteView info, std::size_t outputLength);

} // namespace tavlo
