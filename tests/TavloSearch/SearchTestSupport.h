// Small helpers the search tests share: a wall clock that counts its readings, UTC wall times
// as milliseconds, clips named by number, and clip summaries with only the fields a test cares
// about.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/UUID.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tavlo::testing {

constexpr std::int64_t hourMilliseconds = 3'600'000;
constexpr std::int64_t dayMilliseconds = 24 * hourMilliseconds;

// Milliseconds since 1970 of a UTC wall time.
inline std::int64_t utc(int year, unsigned month, unsigned day, int hours = 0, int minutes = 0)
{
    using namespace std::chrono;
    sys_days date = year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + hours * hourMilliseconds
           + minutes * 60'000;
}

class CountingTimeSource final : public TimeSource {
public:
    explicit CountingTimeSource(std::int64_t milliseconds) : now_(milliseconds) {}

    Timestamp now() const override
    {
        ++readings_;
        return Timestamp(now_.load());
    }
    void set(std::int64_t milliseconds) { now_ = milliseconds; }
    int readings() const { return readings_; }

private:
    std::atomic<std::int64_t> now_;
    mutable std::atomic<int> readings_ = 0;
};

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
