// UTF-16 in bytes, as other programs' pasteboard data carries it, to and from UTF-8 text.
#pragma once

#include <span>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

enum class ByteOrder { bigEndian, littleEndian };

// The text of well-formed UTF-16 in that byte order; none for an odd number of bytes or an
// unpaired surrogate. A byte-order mark is not special here: it decodes as U+FEFF.
std::optional<std::string> decodedUTF16(std::span<const std::uint8_t> bytes, ByteOrder order);

// UTF-16 bytes of the text in that byte order, without a byte-order mark; ill-formed UTF-8
// becomes U+FFFD.
std::vector<std::uint8_t> encodedUTF16(std::string_view text, ByteOrder order);

} // namespace tavlo
