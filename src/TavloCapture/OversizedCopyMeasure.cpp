#include "TavloCapture/OversizedCopyMeasure.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloCapture/CaptureTypes.h"

#include <algorithm>

namespace tavlo {

Task<std::optional<OversizedCopySize>> measureOversizedCopy(std::shared_ptr<PasteboardAccessing> pasteboard,
                                                            std::vector<std::vector<std::string>> declaredTypes, std::int64_t changeCount,
                                                            std::vector<PasteboardItemSnapshot> items, ReadPolicy policy)
{
    const std::vector<CaptureTypes::TypeSet> missing = CaptureTypes::missingTypesPerItem(declaredTypes, items, policy.skipTypes);
    if (std::all_of(missing.begin(), missing.end(), [](const CaptureTypes::TypeSet& types) { return types.empty(); }))
        co_return std::nullopt;

    // Everything the first read delivered is skipped now, unless some item lacks it.
    ReadPolicy counting = policy;
    std::int64_t readBytes = 0;
    for (const PasteboardItemSnapshot& item : items) {
        for (const PasteboardRepresentation& representation : item.representations) {
            readBytes += static_cast<std::int64_t>(representation.data.size());
            const bool missingSomewhere = std::any_of(
                missing.begin(), missing.end(), [&](const CaptureTypes::TypeSet& types) { return types.contains(representation.type); });
            if (!missingSomewhere)
                counting.skipTypes.insert(representation.type);
        }
    }

    PasteboardMeasurement measurement;
    try {
        measurement = co_await pasteboard->measure(std::move(counting));
    } catch (...) {
        ignoringFailure("a failed or timed-out count measures nothing", std::current_exception());
        co_return std::nullopt;
    }
    if (measurement.changeCount != changeCount)
        co_return std::nullopt;

    std::int64_t missingBytes = 0;
    std::int64_t largestMissing = 0;
    for (std::size_t index = 0; index < measurement.items.size() && index < missing.size(); ++index) {
        for (const RepresentationSize& size : measurement.items[index]) {
            if (!missing[index].contains(size.type))
                continue;
            missingBytes += size.byteCount;
            largestMissing = std::max(largestMissing, size.byteCount);
        }
    }
    if (missingBytes == 0)
        co_return std::nullopt;

    const std::int64_t limit = policy.maxBytesPerRepresentation < largestMissing
        ? std::min(policy.maxBytesPerRepresentation, policy.maxBytesTotal)
        : policy.maxBytesTotal;
    co_return OversizedCopySize{readBytes + missingBytes, limit};
}

std::string sizeDetail(std::int64_t bytes, std::int64_t limit, bool partial)
{
    std::string detail = "bytes:" + std::to_string(bytes) + " limit:" + std::to_string(limit);
    if (partial)
        detail += " partial";
    return detail;
}

} // namespace tavlo
