// The encodings of the pasteboard's text types, shared by everything capture reads text from or
// rewrites: "public.utf16-plain-text" is UTF-16 little-endian without a byte-order mark;
// "public.utf16-external-plain-text" takes its byte order from a leading byte-order mark (big-
// endian without one) and is written big-endian with a mark; every other type is UTF-8.
#pragma once

#include "Platform/Crypto/ByteView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::PasteboardText {

inline constexpr std::string_view utf8PlainTextType = "public.utf8-plain-text";
inline constexpr std::string_view utf16PlainTextType = "public.utf16-plain-text";
inline constexpr std::string_view utf16ExternalPlainTextType = "public.utf16-external-plain-text";

// The text of a representation of that type; none when the bytes are not well-formed in its
// encoding.
std::optional<std::string> decoded(std::string_view type, ByteView data);

// The text in the encoding of that type.
std::vector<std::uint8_t> encoded(std::string_view type, std::string_view text);

} // namespace tavlo::PasteboardText
