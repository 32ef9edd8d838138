// How the retention policy is stored: a dictionary of its limits in whole milliseconds.
//
// "perKindMaxAge" (kind name to milliseconds) and "keepPinned" are always written; "maxAge",
// "sensitiveMaxAge" and "maxCount" only when the policy has them. `keepTagged` is never written
// (the `protectTaggedClips` setting supplies it), so a policy read back has it false. Limits are
// written inside the range the reader accepts (ages from one millisecond to the largest 64-bit
// count of milliseconds, counts from one), so whatever is stored reads back. Reading
// needs "keepPinned" and "perKindMaxAge"; every limit present must be greater than zero; a kind
// name that names no content kind is skipped, while any other bad part makes the whole value
// unreadable.
#pragma once

#include "TavloDomain/RetentionPolicy.h"
#include "TavloSettings/PreferenceStorable.h"

namespace tavlo {

template <> struct PreferenceStorable<RetentionPolicy> {
    static PropertyListValue preferenceValue(const RetentionPolicy& policy);
    static std::optional<RetentionPolicy> fromPreferenceValue(const PropertyListValue& stored);
};

} // namespace tavlo
