// How large a copy really was that a capped read could not take in full, and which cap it broke:
// what the ledger entry and the skipped-copy notice of a too-large copy report.
//
// The measure finds the declared types each item is missing from the first read, counts only
// those once more without caps (the counting read keeps none of their bytes), and adds the bytes
// of the first read. The pasteboard may change meanwhile; such a result is dropped.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/PasteboardItemSnapshot.h"
#include "TavloSystem/PasteboardAccessing.h"
#include "TavloSystem/ReadPolicy.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct OversizedCopySize {
    std::int64_t byteSize = 0; // the first read's bytes plus the missing ones
    std::int64_t limit = 0; // the cap it broke

    bool operator==(const OversizedCopySize&) const = default;
};

// None when nothing is missing, the counting read fails or times out, the pasteboard changed
// since the first read (`changeCount`), or the missing types weigh nothing. The per-
// representation cap is reported only when the largest missing representation alone broke it.
// `declaredTypes` and `items` are read before it returns, never while it waits: the task keeps
// only what the count needs, not a copy of every item of a large list.
Task<std::optional<OversizedCopySize>> measureOversizedCopy(std::shared_ptr<PasteboardAccessing> pasteboard,
                                                            const std::vector<std::vector<std::string>>& declaredTypes,
                                                            std::int64_t changeCount, const std::vector<PasteboardItemSnapshot>& items,
                                                            ReadPolicy policy);

// The ledger detail of a too-large copy: "bytes:300 limit:200", with " partial" when the readable
// part was stored as a clip.
std::string sizeDetail(std::int64_t bytes, std::int64_t limit, bool partial);

} // namespace tavlo
