/*
 * Gathers output in one buffer and hands it to the descriptor at 64 KiB, on flush or at
 * destruction, dropping whatever is still gathered after a failed write.
 */
#include "TavloTool/ToolStream.h"

#include "Platform/Files/FileDescriptor.h"

namespace tavlo {

ToolStream& ToolStream::operator<<(std::string_view text)
{
    pending_.append(text);
    if (pending_.size() >= gatheredBytes)
        flush();
    return *this;
}

void ToolStream::write(std::span<const std::uint8_t> bytes)
{
    *this << std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void ToolStream::flush()
{
    if (!failed_ && !writeAll(descriptor_, pending_))
        failed_ = true;
    pending_.clear();
}

} // namespace tavlo
