// An owned file descriptor, and moving all of a file's bytes through a descriptor.
//
// The calls here retry where a signal interrupts them and report failures the POSIX way: false
// (or an unopened descriptor, or none) with errno saying why, so that each caller words its own
// error. Descriptors are always opened close-on-exec, so spawned programs never inherit them.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tavlo {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) { }
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    // open(2) with O_CLOEXEC added, retried when a signal interrupts it. When it fails the
    // result is not open and errno says why.
    static FileDescriptor open(const std::filesystem::path& path, int flags, mode_t mode = 0);

    int get() const { return descriptor_; }
    // Gives the descriptor up: this object no longer closes it, and the caller must.
    int release();
    bool isOpen() const { return descriptor_ >= 0; }

    // Closes now, so that a failing close (written data that may not have reached the file) is
    // seen: false with errno set. Closing a descriptor that is not open succeeds.
    bool close();

private:
    int descriptor_ = -1;
};

// Writes every byte, continuing after short and interrupted writes; false with errno on failure.
bool writeAll(int descriptor, std::span<const std::uint8_t> bytes);
bool writeAll(int descriptor, std::string_view text);

// Reads from the current position to the end of the file, retrying interrupted reads. None with
// errno set when a read fails, or with errno EFBIG when there are more than `maximumBytes`.
std::optional<std::vector<std::uint8_t>> readAll(int descriptor, std::size_t maximumBytes);

} // namespace tavlo
