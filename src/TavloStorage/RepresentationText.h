// Reading text out of the bytes of stored representations: which pasteboard types carry plain
// text, and the trimming applied to the short texts (a link's name, a file URL) read from them.
#pragma once

#include "Platform/Crypto/ByteView.h"

#include <array>
#include <string>
#include <string_view>

namespace tavlo::RepresentationText {

// The types read as a clip's plain text, in order of preference within an item.
inline constexpr std::array<std::string_view, 3> plainTextTypes{"public.utf8-plain-text", "public.plain-text", "NSStringPboardType"};
// The type of the plain text that Tavlo itself writes (an edited clip, a queued text).
inline constexpr std::string_view utf8PlainTextType = plainTextTypes[0];
inline constexpr std::string_view fileURLType = "public.file-url";

bool isPlainTextType(std::string_view type);

// The bytes as UTF-8, each ill-formed sequence replaced by U+FFFD.
std::string decoded(ByteView bytes);

// The text without white space, line ends and control characters at either end.
std::string_view trimmedOfBlanksAndControls(std::string_view text);

} // namespace tavlo::RepresentationText
