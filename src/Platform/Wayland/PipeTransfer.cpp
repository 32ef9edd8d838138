#include "Platform/Wayland/PipeTransfer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace tavlo {

namespace {

int millisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(left.count(), 60'000));
}

bool makeNonBlocking(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace

SelectionTransfer readWithin(FileDescriptor& pipe, std::optional<std::int64_t> limit, std::chrono::steady_clock::time_point deadline)
{
    using Status = SelectionTransfer::Status;
    SelectionTransfer transfer;
    if (!pipe.isOpen() || !makeNonBlocking(pipe.get()))
        return transfer;
    std::array<std::uint8_t, 64 * 1024> chunk{};
    while (true) {
        const ssize_t got = ::read(pipe.get(), chunk.data(), chunk.size());
        if (got > 0) {
            transfer.byteCount += got;
            if (limit && transfer.byteCount > *limit) {
                pipe.close();
                transfer.data.clear();
                transfer.status = Status::oversized;
                return transfer;
            }
            if (limit)
                transfer.data.insert(transfer.data.end(), chunk.begin(), chunk.begin() + got);
            continue;
        }
        if (got == 0) {
            transfer.status = Status::received;
            return transfer;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN) {
            transfer.data.clear();
            transfer.status = Status::refused;
            return transfer;
        }
        pollfd watched{pipe.get(), POLLIN, 0};
        const int timeout = millisecondsUntil(deadline);
        if (timeout == 0 || (::poll(&watched, 1, timeout) == 0 && std::chrono::steady_clock::now() >= deadline)) {
            transfer.data.clear();
            transfer.status = Status::timedOut;
            return transfer;
        }
    }
}

bool writeWithin(FileDescriptor& pipe, const std::vector<std::uint8_t>& data, std::chrono::milliseconds stall)
{
    if (!pipe.isOpen() || !makeNonBlocking(pipe.get()))
        return false;
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t put = ::write(pipe.get(), data.data() + written, data.size() - written);
        if (put > 0) {
            written += static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && errno != EAGAIN)
            return false; // the reader went away (EPIPE)
        pollfd watched{pipe.get(), POLLOUT, 0};
        if (::poll(&watched, 1, static_cast<int>(stall.count())) <= 0)
            return false;
    }
    return pipe.close();
}

} // namespace tavlo
