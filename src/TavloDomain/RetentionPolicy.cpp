// The JSON form and hashing of retention policies.
#include "TavloDomain/RetentionPolicy.h"

#include "TavloDomain/DurationHash.h"
#include "TavloDomain/HashCombiner.h"

#include <nlohmann/json.hpp>

namespace tavlo {

// Converts a policy to JSON and back, and hashes it. The two conversions share their key names and
// must change together. The writer emits every key the reader insists on, so a written policy can
// be read again. The hash covers the same six members as equality.
void to_json(nlohmann::json& json, const RetentionPolicy& policy)
{
    JSONObjectWriter writer(json);
    writer.optional("maxAge", policy.maxAge);
    writer.optional("maxCount", policy.maxCount);
    // Written even when the map is empty, because the reader requires the key.
    writer.required("perKindMaxAge", policy.perKindMaxAge);
    writer.optional("sensitiveMaxAge", policy.sensitiveMaxAge);
    writer.required("keepPinned", policy.keepPinned);
    writer.required("keepTagged", policy.keepTagged);
}

RetentionPolicy from_json(const nlohmann::json& json, JSONTag<RetentionPolicy>)
{
    JSONObjectReader reader(json);
    // Designated initialisers must stand in the order the struct declares its members.
    return RetentionPolicy{
        .maxAge = reader.optional<Duration>("maxAge"),
        .maxCount = reader.optional<std::int64_t>("maxCount"),
        .perKindMaxAge = reader.required<std::map<ContentKind, Duration>>("perKindMaxAge"),
        .sensitiveMaxAge = reader.optional<Duration>("sensitiveMaxAge"),
        .keepPinned = reader.required<bool>("keepPinned"),
        // Policies written before the flag existed keep tagged clips unprotected.
        .keepTagged = reader.optional<bool>("keepTagged").value_or(false),
    };
}

} // namespace tavlo

std::size_t std::hash<tavlo::RetentionPolicy>::operator()(const tavlo::RetentionPolicy& policy) const noexcept
{
    // A member added to the struct joins the defaulted equality by itself, but has to be added
    // here by hand.
    return tavlo::HashCombiner()
        .add(policy.maxAge)
        .add(policy.maxCount)
        .add(policy.perKindMaxAge)
        .add(policy.sensitiveMaxAge)
        .add(policy.keepPinned)
        .add(policy.keepTagged)
        .value();
}
