// A request's input, the descriptor the application passed beside it (a sealed memory file or a
// copied file opened for reading), mapped for reading as it is: nothing is copied.
#pragma once

#include "Platform/Files/FileDescriptor.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavlo {

class MappedInput {
public:
    // Throws MalformedMessage when the descriptor is no regular file (a memory file is one).
    explicit MappedInput(const FileDescriptor& input);
    ~MappedInput();
    MappedInput(const MappedInput&) = delete;
    MappedInput& operator=(const MappedInput&) = delete;

    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    void* mapping_ = nullptr;
    std::size_t length_ = 0;
    // A file system that cannot map its files gives its bytes by reading.
    std::vector<std::uint8_t> read_;
    std::span<const std::uint8_t> bytes_;
};

} // namespace tavlo
