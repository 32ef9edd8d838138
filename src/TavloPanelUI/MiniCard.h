// What the small cards of the panel read off a clip: how long an expiring clip has left, and a
// one-time code cut into groups for reading.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::MiniCard {

struct TimeLeft {
    // Whole seconds, rounded up, never below 0; 0 without an expiry.
    std::int64_t seconds = 0;
    // The share of the clip's lifetime (from its last use to its expiry, at least a second) still
    // left, at most 1; 1 without an expiry.
    double fraction = 1;
    bool operator==(const TimeLeft&) const = default;
};

TimeLeft timeLeft(const ClipSummary& clip, Timestamp now);
// The text's characters (UTF-8 sequences), whitespace left out.
std::vector<std::string> characters(std::string_view text);
// The text without any whitespace: four characters or fewer stay one group, a longer text is cut
// into groups of three from the start, the last taking what is left ("123456" → "123", "456").
std::vector<std::string> excerpt(std::string_view previewText);

} // namespace tavlo::MiniCard
