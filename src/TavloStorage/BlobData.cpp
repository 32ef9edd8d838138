// Owning copied or mapped blob bytes.
#include "TavloStorage/BlobData.h"

#include <sys/mman.h>

#include <utility>

namespace tavlo {

BlobData::BlobData(std::vector<std::uint8_t> bytes) : copied_(std::move(bytes))
{
}

// Takes over the mapping: it is unmapped when the owning object is destroyed or assigned to, so
// the caller must not unmap it.
BlobData BlobData::adoptMapping(void* address, std::size_t length)
{
    BlobData data;
    data.mapping_ = address;
    data.mappedLength_ = length;
    return data;
}

// Emptying the source leaves its destructor nothing to unmap; otherwise the same range would be
// unmapped twice.
BlobData::BlobData(BlobData&& other) noexcept
    : copied_(std::move(other.copied_)), mapping_(std::exchange(other.mapping_, nullptr)),
      mappedLength_(std::exchange(other.mappedLength_, 0))
{
}

BlobData& BlobData::operator=(BlobData&& other) noexcept
{
    // On self-assignment, unmap would release the very mapping that is to be kept.
    if (this != &other) {
        unmap();
        copied_ = std::move(other.copied_);
        mapping_ = std::exchange(other.mapping_, nullptr);
        mappedLength_ = std::exchange(other.mappedLength_, 0);
    }
    return *this;
}

BlobData::~BlobData()
{
    unmap();
}

// The view borrows the bytes and must not outlive this object's hold on them; toVector gives an
// independent copy.
ByteView BlobData::bytes() const
{
    if (mapping_ != nullptr)
        return ByteView(static_cast<const std::uint8_t*>(mapping_), mappedLength_);
    return ByteView(copied_);
}

std::vector<std::uint8_t> BlobData::toVector() const
{
    const ByteView view = bytes();
    return std::vector<std::uint8_t>(view.begin(), view.end());
}

// Resetting the fields makes a second call do nothing.
void BlobData::unmap() noexcept
{
    if (mapping_ != nullptr)
        ::munmap(mapping_, mappedLength_);
    mapping_ = nullptr;
    mappedLength_ = 0;
}

} // namespace tavlo
