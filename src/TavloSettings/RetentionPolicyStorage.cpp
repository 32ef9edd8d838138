// How the retention policy is stored.
#include "TavloSettings/RetentionPolicyStorage.h"

#include <algorithm>
#include <limits>

namespace tavlo {
namespace {

constexpr const char* maxAgeKey = "maxAge";
constexpr const char* maxCountKey = "maxCount";
constexpr const char* perKindMaxAgeKey = "perKindMaxAge";
constexpr const char* sensitiveMaxAgeKey = "sensitiveMaxAge";
constexpr const char* keepPinnedKey = "keepPinned";

// The reader takes only limits above zero that fit a 64-bit count, so every limit is written
// inside that range: an age under one millisecond (zero and negative ones too) as one millisecond,
// an age beyond the largest count as that count, a clip count below one as one. A saved policy
// then always reads back, instead of falling back to the default policy at the next launch.
PropertyListValue storedAge(Duration age)
{
    constexpr Duration shortest = Duration::milliseconds(1);
    constexpr Duration longest = Duration::milliseconds(std::numeric_limits<std::int64_t>::max());
    return PreferenceStorable<Duration>::preferenceValue(std::clamp(age, shortest, longest));
}

std::int64_t storedCount(std::int64_t count)
{
    return std::max<std::int64_t>(count, 1);
}

// A limit must be a whole number above zero.
std::optional<std::int64_t> positiveWholeNumber(const PropertyListValue& stored)
{
    const auto number = wholeNumber(stored);
    return number && *number > 0 ? number : std::nullopt;
}

// Reads an optional limit: absent stays absent (true), a bad value fails (false).
template <typename Value, typename Convert>
bool readLimit(const PropertyListValue::Dictionary& dictionary, const char* key, std::optional<Value>& limit, Convert convert)
{
    const auto found = dictionary.find(key);
    if (found == dictionary.end())
        return true;
    const auto number = positiveWholeNumber(found->second);
    if (!number)
        return false;
    limit = convert(*number);
    return true;
}

} // namespace

PropertyListValue PreferenceStorable<RetentionPolicy>::preferenceValue(const RetentionPolicy& policy)
{
    PropertyListValue::Dictionary perKind;
    for (const auto& [kind, age] : policy.perKindMaxAge)
        perKind.emplace(std::string(rawValue(kind)), storedAge(age));
    PropertyListValue::Dictionary stored{
        {perKindMaxAgeKey, std::move(perKind)},
        {keepPinnedKey, policy.keepPinned},
    };
    if (policy.sensitiveMaxAge)
        stored.emplace(sensitiveMaxAgeKey, storedAge(*policy.sensitiveMaxAge));
    if (policy.maxAge)
        stored.emplace(maxAgeKey, storedAge(*policy.maxAge));
    if (policy.maxCount)
        stored.emplace(maxCountKey, storedCount(*policy.maxCount));
    return stored;
}

std::optional<RetentionPolicy> PreferenceStorable<RetentionPolicy>::fromPreferenceValue(const PropertyListValue& stored)
{
    const auto* dictionary = stored.dictionary();
    if (!dictionary)
        return std::nullopt;
    const auto keepPinned = dictionary->find(keepPinnedKey);
    const auto perKind = dictionary->find(perKindMaxAgeKey);
    if (keepPinned == dictionary->end() || !keepPinned->second.boolean() || perKind == dictionary->end() || !perKind->second.dictionary())
        return std::nullopt;

    RetentionPolicy policy;
    policy.keepPinned = *keepPinned->second.boolean();
    policy.keepTagged = false;
    const auto toDuration = [](std::int64_t count) { return Duration::milliseconds(count); };
    const auto toCount = [](std::int64_t count) { return count; };
    if (!readLimit(*dictionary, maxAgeKey, policy.maxAge, toDuration)
        || !readLimit(*dictionary, sensitiveMaxAgeKey, policy.sensitiveMaxAge, toDuration)
        || !readLimit(*dictionary, maxCountKey, policy.maxCount, toCount))
        return std::nullopt;
    for (const auto& [name, age] : *perKind->second.dictionary()) {
        const auto kind = fromRawValue<ContentKind>(name);
        if (!kind)
            continue;
        const auto milliseconds = positiveWholeNumber(age);
        if (!milliseconds)
            return std::nullopt;
        policy.perKindMaxAge.insert_or_assign(*kind, Duration::milliseconds(*milliseconds));
    }
    return policy;
}

} // namespace tavlo
