// Buffered line reading with a bound on the length of a line.
#include "TavloArchive/LineReader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavlo {

namespace {

constexpr std::size_t chunkSize = 1 << 20;

} // namespace

LineReader::LineReader(FileDescriptor file, std::size_t maximumLineBytes)
    : file_(std::move(file)), maximumLineBytes_(maximumLineBytes), buffer_(chunkSize)
{
}

bool LineReader::refill()
{
    if (failed_)
        return false;
    ssize_t count;
    do {
        count = ::read(file_.get(), buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        failed_ = true;
    begin_ = 0;
    end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
    return count > 0;
}

LineReader::Result LineReader::next(std::string& line)
{
    line.clear();
    bool oversized = false;
    for (;;) {
        if (begin_ == end_ && !refill()) {
            if (failed_)
                return Result::readError;
            if (oversized)
                return Result::oversized;
            return line.empty() ? Result::end : Result::line;
        }
        const char* start = buffer_.data() + begin_;
        const auto* feed = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const std::size_t length = feed ? static_cast<std::size_t>(feed - start) : end_ - begin_;
        if (!oversized && line.size() + length > maximumLineBytes_) {
            // The line is dropped as soon as it is known to be too long; the rest of it is skipped.
            oversized = true;
            std::string().swap(line);
        }
        if (!oversized)
            line.append(start, length);
        begin_ += length;
        if (!feed)
            continue;
        ++begin_;
        if (oversized)
            return Result::oversized;
        if (!line.empty())
            return Result::line;
    }
}

} // namespace tavlo
