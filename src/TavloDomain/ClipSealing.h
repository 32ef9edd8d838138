// Sealing of sensitive content at rest under the library's sealing key. The clip sealer implements
// it; every operation is asynchronous and throws StorageError on failure.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloSupport/Digest.h"

#include <cstdint>
#include <vector>

namespace tavlo {

class ClipSealing {
public:
    virtual ~ClipSealing() = default;

    // Seals the bytes; sealingFailed when no usable key can be had.
    virtual Task<std::vector<std::uint8_t>> seal(std::vector<std::uint8_t> plain) = 0;
    // Opens what `seal` sealed; sealedContentUnavailable when the key is missing or changed or the
    // bytes were altered.
    virtual Task<std::vector<std::uint8_t>> open(std::vector<std::uint8_t> sealed) = 0;
    // The keyed form of a content hash, so that sealed clips still match without keeping their
    // plain hash.
    virtual Task<Digest> keyedHash(Digest digest) = 0;
};

} // namespace tavlo
