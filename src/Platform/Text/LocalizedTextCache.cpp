// The cache of a catalogue's texts without arguments.
#include "Platform/Text/LocalizedTextCache.h"

namespace tavlo {

std::string LocalizedTextCache::cacheKey(std::string_view key, const Locale& locale)
{
    const std::string& identifier = locale.identifier();
    std::string cacheKey;
    // The exact final length, with 1 for the separator, so the appends below allocate once.
    cacheKey.reserve(key.size() + 1 + identifier.size());
    cacheKey.append(key).append(1, '|').append(identifier);
    return cacheKey;
}

std::string LocalizedTextCache::text(std::string_view key, const Locale& locale, const std::function<std::string()>& resolve)
{
    // The same string serves the lookup and, after a miss, the store, so both agree on the entry.
    std::string keyInLocale = cacheKey(key, locale);
    if (std::optional<std::string> cached = text(keyInLocale))
        return std::move(*cached);
    // Should this throw, nothing has been stored and the next call tries again.
    std::string resolved = resolve();
    store(std::move(keyInLocale), resolved);
    return resolved;
}

std::optional<std::string> LocalizedTextCache::text(std::string_view cacheKey) const
{
    const std::lock_guard lock(mutex_);
    // KeyHash and std::equal_to<> let the map be searched by view, without building a std::string.
    const auto found = texts_.find(cacheKey);
    if (found == texts_.end())
        return std::nullopt;
    // The copy is made before the lock is released, so a concurrent store cannot change it midway.
    return found->second;
}

void LocalizedTextCache::store(std::string cacheKey, std::string text)
{
    const std::lock_guard lock(mutex_);
    texts_.insert_or_assign(std::move(cacheKey), std::move(text));
}

std::size_t LocalizedTextCache::entryCount() const
{
    const std::lock_guard lock(mutex_);
    return texts_.size();
}

} // namespace tavlo
