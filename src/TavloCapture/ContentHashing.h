// The content hash of a pasteboard snapshot: one SHA-256 digest naming what was copied,
// whatever the time, the application or the device of the copy.
//
// The hashed stream is a stored format: ingest de-duplicates by it and archives carry it, so the
// same snapshot must hash alike in every build. The stream is the tag "tavlo.content-hash.v1",
// then one entry per representation whose type is not excluded, sorted by item number, type (by
// code points of its NFC form) and the SHA-256 of the data: the item number and the type's byte
// length as 8-byte big-endian integers, the type's UTF-8 bytes and the 32-byte data digest.
// Items are numbered by position, so an item that contributes nothing still takes its number.
#pragma once

#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloSupport/Digest.h"

#include <set>
#include <string>
#include <string_view>

namespace tavlo::ContentHashing {

inline constexpr std::string_view tag = "tavlo.content-hash.v1";

// The types that say where a copy came from rather than what it holds: the source application,
// our own-write marker, the remote-device marker, the browser's page address and frame token.
const std::set<std::string, std::less<>>& excludedTypes();

// Pure; change count and declared types play no part.
Digest contentHash(const PasteboardSnapshot& snapshot);

// The text hash of the plain text, independent of the content hash.
Digest textHash(std::string_view text);

} // namespace tavlo::ContentHashing
