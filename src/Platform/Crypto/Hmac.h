// Keyed message authentication with HMAC-SHA256 (RFC 2104).
#pragma once

#include "Platform/Crypto/ByteView.h"

#include <array>
#include <cstdint>

namespace tavlo {

std::array<std::uint8_t, 32> hmacSha256(ByteView key, ByteView message);

} // namespace tavlo
