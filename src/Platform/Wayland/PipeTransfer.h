// Moving a Wayland transfer's bytes through the pipe the two clients share, never waiting past a
// deadline: the content of a selection is written by its owner's process, which may be slow,
// stuck or gone.
#pragma once

#include "Platform/Desktop/SelectionTransport.h"
#include "Platform/Files/FileDescriptor.h"

#include <chrono>
#include <optional>
#include <vector>

namespace tavlo {

// Reads to the end of the pipe. With a limit, more bytes than it end the read as oversized (the
// pipe is closed, which the writer sees as a reader gone); without one, only the size is counted
// and nothing kept. A pipe not ended by the deadline is timedOut.
SelectionTransfer readWithin(FileDescriptor& pipe, std::optional<std::int64_t> limit, std::chrono::steady_clock::time_point deadline);

// Writes all of `data` and closes the pipe; gives up when the reader takes nothing for `stall`.
// False when the reader went away or stalled.
bool writeWithin(FileDescriptor& pipe, const std::vector<std::uint8_t>& data, std::chrono::milliseconds stall);

} // namespace tavlo
