/*
 * Works out the full size of a copy whose first read left declared types out: the bytes already
 * read plus the measured sizes of the missing ones. The comparison with the first read runs at
 * once, then a coroutine awaits the measurement and combines the two. There is no result when
 * nothing was missing, the measurement failed, the pasteboard changed meanwhile or the missing
 * types came to zero bytes.
 */
#include "TavloCapture/OversizedCopyMeasure.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "TavloCapture/CaptureTypes.h"

#include <algorithm>

namespace tavlo {

namespace {

// What the count needs of the first read, taken from its items before anything waits.
struct MissingCount {
    std::vector<CaptureTypes::TypeSet> missing; // per item, the declared types the first read lacks
    ReadPolicy counting; // skips everything the first read delivered, unless some item lacks it
    std::int64_t readBytes = 0;
};

std::optional<MissingCount> missingCountOf(const std::vector<std::vector<std::string>>& declaredTypes,
                                           const std::vector<PasteboardItemSnapshot>& items, const ReadPolicy& policy)
{
    MissingCount count{CaptureTypes::missingTypesPerItem(declaredTypes, items, policy.skipTypes), policy, 0};
    if (std::all_of(count.missing.begin(), count.missing.end(), [](const CaptureTypes::TypeSet& types) { return types.empty(); }))
        return std::nullopt;
    for (const PasteboardItemSnapshot& item : items) {
        for (const PasteboardRepresentation& representation : item.representations) {
            count.readBytes += static_cast<std::int64_t>(representation.data.size());
            const bool missingSomewhere = std::any_of(count.missing.begin(), count.missing.end(), [&](const CaptureTypes::TypeSet& types) {
                return types.contains(representation.type);
            });
            // The skip list applies to the whole copy, not to one item. A type read from item 0
            // but missing from item 1 must therefore stay measurable.
            if (!missingSomewhere)
                count.counting.skipTypes.insert(representation.type);
        }
    }
    return count;
}

Task<std::optional<OversizedCopySize>> countMissing(std::shared_ptr<PasteboardAccessing> pasteboard, std::int64_t changeCount,
                                                    std::optional<MissingCount> count, ReadPolicy policy)
{
    if (!count)
        co_return std::nullopt;
    PasteboardMeasurement measurement;
    try {
        measurement = co_await pasteboard->measure(std::move(count->counting));
    } catch (...) {
        ignoringFailure("a failed or timed-out count measures nothing", std::current_exception());
        co_return std::nullopt;
    }
    // Another change count means the sizes belong to a different copy and cannot be added to the
    // bytes read from this one.
    if (measurement.changeCount != changeCount)
        co_return std::nullopt;

    const std::vector<CaptureTypes::TypeSet>& missing = count->missing;
    std::int64_t missingBytes = 0;
    std::int64_t largestMissing = 0;
    for (std::size_t index = 0; index < measurement.items.size() && index < missing.size(); ++index) {
        for (const RepresentationSize& size : measurement.items[index]) {
            // Leaves out a type this item already delivered, which was measured for another item's
            // sake; its bytes are in `readBytes` and would count twice.
            if (!missing[index].contains(size.type))
                continue;
            missingBytes += size.byteCount;
            largestMissing = std::max(largestMissing, size.byteCount);
        }
    }
    if (missingBytes == 0)
        co_return std::nullopt;

    // Names the limit to report. With 10 per representation and 30 in total, a largest missing
    // size of 12 gives 10, while missing sizes of 6 and 8 give 30; a size equal to the limit does
    // not exceed it.
    const std::int64_t limit = policy.maxBytesPerRepresentation < largestMissing
        ? std::min(policy.maxBytesPerRepresentation, policy.maxBytesTotal)
        : policy.maxBytesTotal;
    co_return OversizedCopySize{count->readBytes + missingBytes, limit};
}

} // namespace

Task<std::optional<OversizedCopySize>> measureOversizedCopy(std::shared_ptr<PasteboardAccessing> pasteboard,
                                                            const std::vector<std::vector<std::string>>& declaredTypes,
                                                            std::int64_t changeCount, const std::vector<PasteboardItemSnapshot>& items,
                                                            ReadPolicy policy)
{
    // Uses the caller's references before the coroutine starts; its frame holds only values, so
    // the caller's vectors need not outlive this call.
    std::optional<MissingCount> count = missingCountOf(declaredTypes, items, policy);
    return countMissing(std::move(pasteboard), changeCount, std::move(count), std::move(policy));
}

std::string sizeDetail(std::int64_t bytes, std::int64_t limit, bool partial)
{
    // For example, 12 bytes against a limit of 10, partial, gives "bytes:12 limit:10 partial".
    std::string detail = "bytes:" + std::to_string(bytes) + " limit:" + std::to_string(limit);
    if (partial)
        detail += " partial";
    return detail;
}

} // namespace tavlo
