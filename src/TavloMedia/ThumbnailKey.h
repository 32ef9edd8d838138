// The key that names the thumbnails of one content: 64 lower-case hexadecimal digits of a SHA-256.
//
// Keys come back from the clip store and from the thumbnail folder's file names, so every key a
// caller hands in is checked before it is looked up, read or deleted: not empty, at most 128
// characters, only "0"-"9" and "a"-"f". Such a key cannot name a path outside the folder.
#pragma once

#include "Platform/Text/URL.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavlo::ThumbnailKey {

inline constexpr std::size_t maximumLength = 128;

bool isValid(std::string_view key);

// The key of image or PDF bytes: equal bytes give equal keys, whatever their type.
std::string ofData(std::span<const std::uint8_t> data);

// The key of a file as it is now: its resolved path (symbolic links followed), size and
// modification time, so renaming, moving, growing or touching it gives a new key. Throws
// MediaError.fileUnavailable for a URL that is not a file URL and for a file that cannot be
// found or examined.
std::string ofFile(const URL& url);

// The modification time as the key writes it: seconds since 1 January 2001 00:00:00 UTC as a
// double, in decimal digits of its 64-bit pattern (1.5 s gives "4609434218613702656").
std::string modificationTimeText(std::int64_t secondsSince1970, std::int64_t nanoseconds);

} // namespace tavlo::ThumbnailKey
