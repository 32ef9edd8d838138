// The cache of the panel texts without arguments.
#include "TavloPanelUI/PanelStringCache.h"

namespace tavlo {

PanelStringCache& PanelStringCache::shared()
{
    // Never destroyed: a view may still ask for a text while the process exits.
    static PanelStringCache* const cache = new PanelStringCache();
    return *cache;
}

std::string PanelStringCache::cacheKey(std::string_view key, const Locale& locale)
{
    const std::string& identifier = locale.identifier();
    std::string cacheKey;
    cacheKey.reserve(key.size() + 1 + identifier.size());
    cacheKey.append(key).append(1, '|').append(identifier);
    return cacheKey;
}

std::optional<std::string> PanelStringCache::text(std::string_view cacheKey) const
{
    const std::lock_guard lock(mutex_);
    const auto found = texts_.find(cacheKey);
    if (found == texts_.end())
        return std::nullopt;
    return found->second;
}

void PanelStringCache::store(std::string cacheKey, std::string text)
{
    const std::lock_guard lock(mutex_);
    texts_.insert_or_assign(std::move(cacheKey), std::move(text));
}

std::size_t PanelStringCache::entryCount() const
{
    const std::lock_guard lock(mutex_);
    return texts_.size();
}

} // namespace tavlo
