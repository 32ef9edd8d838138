#include "Platform/Imaging/LargeBuffers.h"

#include <sys/mman.h>

namespace tavlo {
namespace {

// Below this the buffer comes from the heap's own pages, where advice would reach its neighbours.
constexpr std::size_t largePagesFrom = std::size_t{8} << 20;
constexpr std::uintptr_t pageSize = 4096;

} // namespace

void adviseLargePages(const void* data, std::size_t size)
{
    if (size < largePagesFrom)
        return;
    // Only whole pages of the buffer's own mapping are advised; the advice is a hint, and failing
    // it only costs speed.
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + pageSize - 1) & ~(pageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(pageSize - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

void reserveLargeBuffer(std::vector<std::uint8_t>& buffer, std::size_t size)
{
    if (buffer.capacity() >= size)
        return;
    buffer.reserve(size);
    adviseLargePages(buffer.data(), size);
}

} // namespace tavlo
