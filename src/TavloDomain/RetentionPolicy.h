// The rules by which old clips expire. How the retention sweep applies them (which time counts as a
// clip's age, how the limits combine) belongs to the sweep.
//
// JSON: "maxAge", "maxCount" and "sensitiveMaxAge" only when present; "perKindMaxAge" always, as a
// flat array alternating a kind's raw text and its duration; "keepPinned" and "keepTagged" always. On
// input "perKindMaxAge" and "keepPinned" are required, while a missing "keepTagged" reads as false.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/JSONCoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {

struct RetentionPolicy {
    // The settings' default age limit of sensitive clips: five minutes.
    static constexpr Duration defaultSensitiveMaxAge = Duration::seconds(300);

    std::optional<Duration> maxAge; // absent: no age limit
    std::optional<std::int64_t> maxCount; // absent: no count limit
    std::map<ContentKind, Duration> perKindMaxAge; // kinds with an age limit of their own
    std::optional<Duration> sensitiveMaxAge; // absent: none of their own
    bool keepPinned = false; // pinned clips are exempt
    bool keepTagged = false; // clips carrying a tag are exempt

    bool operator==(const RetentionPolicy&) const = default;
};

void to_json(nlohmann::json& json, const RetentionPolicy& policy);
RetentionPolicy from_json(const nlohmann::json& json, JSONTag<RetentionPolicy>);

} // namespace tavlo

template <> struct std::hash<tavlo::RetentionPolicy> {
    std::size_t operator()(const tavlo::RetentionPolicy& policy) const noexcept;
};
