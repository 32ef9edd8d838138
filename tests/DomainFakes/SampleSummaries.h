// Clips named by number and clip summaries with only the fields a test cares about, for the tests
// of everything that lists, searches or changes clips.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloSupport/UUID.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {

// A distinct identifier per number, so tests can name clips 1, 2, 3.
inline UUID numberedUUID(std::uint32_t number)
{
    UUID::Bytes bytes{};
    bytes[0] = 0xA0;
    for (int index = 0; index < 4; ++index)
        bytes[15 - index] = static_cast<std::uint8_t>(number >> (8 * index));
    return UUID(bytes);
}

inline ClipID clip(std::uint32_t number)
{
    return ClipID(numberedUUID(number));
}

inline std::vector<ClipID> idsOf(const std::vector<ClipSummary>& summaries)
{
    std::vector<ClipID> ids;
    for (const ClipSummary& item : summaries)
        ids.push_back(item.id);
    return ids;
}

inline std::vector<ClipID> idsOf(const std::vector<std::shared_ptr<const ClipSummary>>& summaries)
{
    std::vector<ClipID> ids;
    for (const auto& item : summaries)
        ids.push_back(item->id);
    return ids;
}

// The summaries as the scan window and the substring scanner share them.
inline std::vector<std::shared_ptr<const ClipSummary>> sharedSummaries(const std::vector<ClipSummary>& summaries)
{
    std::vector<std::shared_ptr<const ClipSummary>> shared;
    for (const ClipSummary& item : summaries)
        shared.push_back(std::make_shared<const ClipSummary>(item));
    return shared;
}

inline ClipSummary summary(std::uint32_t number, std::string previewText = "", std::int64_t createdAt = 0)
{
    return ClipSummary{
        .id = clip(number),
        .kind = ContentKind::text,
        .title = std::nullopt,
        .previewText = std::move(previewText),
        .primaryFacet = std::nullopt,
        .sourceApp = std::nullopt,
        .createdAt = Timestamp(createdAt),
        .lastUsedAt = Timestamp(createdAt),
        .copyCount = 1,
        .isPinned = false,
        .sensitivity = Sensitivity::none,
        .byteSize = 0,
        .thumbnailKey = std::nullopt,
        .expiresAt = std::nullopt,
        .hasRecognizedText = false,
        .isLocked = false,
        .isEdited = false,
    };
}

} // namespace tavlo::testing
