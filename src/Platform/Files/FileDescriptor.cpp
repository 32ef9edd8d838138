// Opening, closing, and reading and writing whole files through descriptors.
#include "Platform/Files/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace tavlo {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1))
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    // Leaves errno as it was: a caller may read it after a temporary result (one that failed to
    // open, or was only checked) has gone.
    const int savedError = errno;
    close();
    errno = savedError;
}

FileDescriptor FileDescriptor::open(const std::filesystem::path& path, int flags, mode_t mode)
{
    int descriptor;
    do {
        descriptor = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (descriptor < 0 && errno == EINTR);
    return FileDescriptor(descriptor);
}

int FileDescriptor::release()
{
    return std::exchange(descriptor_, -1);
}

bool FileDescriptor::close()
{
    if (descriptor_ < 0)
        return true;
    // close(2) is not retried after EINTR: on Linux the descriptor is released either way.
    return ::close(std::exchange(descriptor_, -1)) == 0;
}

bool writeAll(int descriptor, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            // A write that makes no progress would loop forever; report it as a full device.
            errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeAll(int descriptor, std::string_view text)
{
    return writeAll(descriptor, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> readAll(int descriptor, std::size_t maximumBytes)
{
    assert(maximumBytes < SIZE_MAX);
    // The file's size, where known, sizes the buffer so that a whole file takes one read and the
    // read that finds its end; one byte beyond the limit shows a file that is too large.
    const std::size_t limit = maximumBytes + 1;
    struct stat status { };
    std::size_t expected = 16 * 1024;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0)
        expected = static_cast<std::size_t>(status.st_size) + 1;
    std::vector<std::uint8_t> bytes(std::min(expected, limit));
    std::size_t total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total >= limit) {
                errno = EFBIG;
                return std::nullopt;
            }
            bytes.resize(std::min(limit, std::max<std::size_t>(2 * total, 16 * 1024)));
        }
        const ssize_t count = ::read(descriptor, bytes.data() + total, bytes.size() - total);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        total += static_cast<std::size_t>(count);
    }
    bytes.resize(total);
    return bytes;
}

} // namespace tavlo
