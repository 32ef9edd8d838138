#include "Platform/MediaProtocol/SealedMemoryFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cstring>
#include <optional>

namespace tavlo {

namespace {

constexpr int fixedSeals = F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK;

} // namespace

FileDescriptor sealedMemoryFile(std::span<const std::uint8_t> bytes)
{
    FileDescriptor file(::memfd_create("tavlo-media", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!file.isOpen() || !writeAll(file.get(), bytes) || ::fcntl(file.get(), F_ADD_SEALS, fixedSeals | F_SEAL_SEAL) != 0)
        return FileDescriptor();
    return file;
}

std::optional<std::vector<std::uint8_t>> sealedMemoryFileBytes(const FileDescriptor& file, std::size_t size)
{
    struct stat status { };
    const int seals = ::fcntl(file.get(), F_GET_SEALS);
    if (seals < 0 || (seals & fixedSeals) != fixedSeals || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || static_cast<std::size_t>(status.st_size) != size || size == 0)
        return std::nullopt;
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, file.get(), 0);
    if (mapping == MAP_FAILED)
        return std::nullopt;
    ::madvise(mapping, size, MADV_SEQUENTIAL);
    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(mapping), static_cast<const std::uint8_t*>(mapping) + size);
    ::munmap(mapping, size);
    return bytes;
}

} // namespace tavlo
