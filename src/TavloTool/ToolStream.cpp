#include "TavloTool/ToolStream.h"

#include <unistd.h>

#include <cerrno>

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
    std::string_view rest = pending_;
    while (!failed_ && !rest.empty()) {
        const ssize_t written = ::write(descriptor_, rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            failed_ = true;
        else
            rest.remove_prefix(static_cast<std::size_t>(written));
    }
    pending_.clear();
}

} // namespace tavlo
