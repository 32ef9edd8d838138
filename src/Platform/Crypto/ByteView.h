// Read-only views of bytes, the common currency of the cryptography layer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavlo {

using ByteView = std::span<const std::uint8_t>;

// The bytes of a text (UTF-8 in this program), without copying.
inline ByteView bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace tavlo
