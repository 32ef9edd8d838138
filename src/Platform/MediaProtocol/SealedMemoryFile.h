// Bytes handed to another process as a memory file that neither side can change any more: the
// writes, growing and shrinking are sealed once the bytes are in. The application hands its
// helper the bytes to decode so, and the helper a decoded picture's rows, which the application
// maps for reading instead of taking them through the socket (a 12-megapixel photo is 48 MB).
#pragma once

#include "Platform/Files/FileDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavlo {

// Not open when the memory file cannot be made (no memory, no descriptor left); errno says why.
FileDescriptor sealedMemoryFile(std::span<const std::uint8_t> bytes);

// The `size` bytes of a memory file the other side sealed, read through a read-only mapping.
// None when the descriptor is no such file: not sealed against writing, growing and shrinking,
// or not exactly `size` bytes long.
std::optional<std::vector<std::uint8_t>> sealedMemoryFileBytes(const FileDescriptor& file, std::size_t size);

} // namespace tavlo
