// The largest copy that capture keeps: a byte count, or no limit.
//
// Stored as the byte count itself, or as "unlimited". A stored count must be at least 1 to be
// read; assignments then clamp it into `byteRange` (1 MB to 500 MB).
#pragma once

#include "TavloSettings/ClosedRange.h"
#include "TavloSettings/PreferenceStorable.h"

#include <cstdint>
#include <optional>

namespace tavlo {

class ClipSizeLimit {
public:
    static constexpr ClosedRange<std::int64_t> byteRange{1'000'000, 500'000'000};

    static constexpr ClipSizeLimit bytes(std::int64_t count) { return ClipSizeLimit(count); }
    static constexpr ClipSizeLimit unlimited() { return ClipSizeLimit(std::nullopt); }

    constexpr bool isUnlimited() const { return !byteCount_; }
    // The limit in bytes; none when unlimited.
    constexpr std::optional<std::int64_t> byteCount() const { return byteCount_; }

    // A byte count limited to `byteRange`; unlimited stays unlimited.
    constexpr ClipSizeLimit clamped() const { return byteCount_ ? bytes(byteRange.clamp(*byteCount_)) : unlimited(); }
    // Whether a copy of this many bytes may be kept.
    constexpr bool allows(std::int64_t count) const { return !byteCount_ || count <= *byteCount_; }

    constexpr bool operator==(const ClipSizeLimit&) const = default;

private:
    constexpr explicit ClipSizeLimit(std::optional<std::int64_t> byteCount) : byteCount_(byteCount) { }
    std::optional<std::int64_t> byteCount_;
};

template <> struct PreferenceStorable<ClipSizeLimit> {
    static PropertyListValue preferenceValue(const ClipSizeLimit& limit);
    static std::optional<ClipSizeLimit> fromPreferenceValue(const PropertyListValue& stored);
};

} // namespace tavlo
