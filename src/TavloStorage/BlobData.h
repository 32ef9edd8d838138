// The bytes of one blob file as read: copied into memory, or mapped when the file is large.
//
// Large blobs (images, file snapshots) are mapped so that reading one costs no copy; a mapped
// blob stays readable even when its file is deleted meanwhile, because blob files are only ever
// replaced by rename, never rewritten in place.
#pragma once

#include "Platform/Crypto/ByteView.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavlo {

class BlobData {
public:
    explicit BlobData(std::vector<std::uint8_t> bytes);
    // Takes over a mapping made with mmap; it is unmapped when the data goes.
    static BlobData adoptMapping(void* address, std::size_t length);

    BlobData(BlobData&& other) noexcept;
    BlobData& operator=(BlobData&& other) noexcept;
    BlobData(const BlobData&) = delete;
    BlobData& operator=(const BlobData&) = delete;
    ~BlobData();

    ByteView bytes() const;
    std::size_t size() const { return bytes().size(); }
    bool isMapped() const { return mapping_ != nullptr; }
    // A copy the caller owns, for values that outlive the read.
    std::vector<std::uint8_t> toVector() const;

private:
    BlobData() = default;
    void unmap() noexcept;

    std::vector<std::uint8_t> copied_;
    void* mapping_ = nullptr;
    std::size_t mappedLength_ = 0;
};

} // namespace tavlo
