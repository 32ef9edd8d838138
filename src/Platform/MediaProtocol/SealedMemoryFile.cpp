#include "Platform/MediaProtocol/SealedMemoryFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace tavlo {

namespace {

constexpr int fixedSeals = F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK;

// Below this the copy comes from the heap's own pages, where advice would reach its neighbours.
constexpr std::size_t largePagesFrom = std::size_t{8} << 20;
constexpr std::uintptr_t pageSize = 4096;

// Room for `size` bytes, on 2 MB pages once it is large: a decoded photo's rows are 48 MB, and
// taking them in 4 kB page faults cost more than copying them.
std::vector<std::uint8_t> roomFor(std::size_t size)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    const auto start = (reinterpret_cast<std::uintptr_t>(bytes.data()) + pageSize - 1) & ~(pageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(bytes.data()) + size) & ~(pageSize - 1);
    if (size >= largePagesFrom && end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    return bytes;
}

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
    // The pages are the other side's and already there: mapping them all at once is far cheaper
    // than a fault for each.
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_SHARED | MAP_POPULATE, file.get(), 0);
    if (mapping == MAP_FAILED)
        return std::nullopt;
    std::vector<std::uint8_t> bytes = roomFor(size);
    const auto* first = static_cast<const std::uint8_t*>(mapping);
    bytes.insert(bytes.end(), first, first + size);
    ::munmap(mapping, size);
    return bytes;
}

} // namespace tavlo
