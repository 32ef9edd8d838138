// A preference store that lives only as long as the process.
#include "TavloSettings/InMemoryPreferenceStore.h"

namespace tavlo {

std::optional<PropertyListValue> InMemoryPreferenceStore::object(const std::string& key) const
{
    return values_.withLock([&](const auto& values) -> std::optional<PropertyListValue> {
        const auto found = values.find(key);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    });
}

void InMemoryPreferenceStore::set(std::optional<PropertyListValue> value, const std::string& key)
{
    if (!value) {
        removeObject(key);
        return;
    }
    values_.withLock([&](auto& values) { values.insert_or_assign(key, std::move(*value)); });
}

void InMemoryPreferenceStore::removeObject(const std::string& key)
{
    values_.withLock([&](auto& values) { values.erase(key); });
}

std::set<std::string> InMemoryPreferenceStore::storedKeys() const
{
    return values_.withLock([](const auto& values) {
        std::set<std::string> keys;
        for (const auto& [key, value] : values)
            keys.insert(key);
        return keys;
    });
}

} // namespace tavlo
