// Bytes handed to another process as a memory file that neither side can change any more: the
// writes, growing and shrinking are sealed once the bytes are in.
#pragma once

#include "Platform/Files/FileDescriptor.h"

#include <cstdint>
#include <span>

namespace tavlo {

// Throws MediaHelperFailure when the memory file cannot be made (no memory, no descriptor left).
FileDescriptor sealedMemoryFile(std::span<const std::uint8_t> bytes);

} // namespace tavlo
