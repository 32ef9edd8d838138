// A catalogue's cache of the texts that take no argument but the locale: a map from cache key to
// resolved text, where the cache key is the text's key, "|" and the locale's identifier
// ("panel.action.pasteAll|en_US"; "panel.action.pasteAll|" for a locale without identifier).
//
// Entries are only added or replaced, never removed. A mutex guards the map for one lookup with
// the copy of its text, or for one store, and for nothing else: texts are resolved outside it. Two
// threads that miss the same key both resolve and both store the same text, and one entry remains.
#pragma once

#include "Platform/Text/Locale.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tavlo {

class LocalizedTextCache {
public:
    LocalizedTextCache() = default;
    LocalizedTextCache(const LocalizedTextCache&) = delete;
    LocalizedTextCache& operator=(const LocalizedTextCache&) = delete;

    static std::string cacheKey(std::string_view key, const Locale& locale);

    // The cached text of the key in the locale, else what `resolve` gives, stored for the next call.
    // `resolve` runs outside the lock.
    std::string text(std::string_view key, const Locale& locale, const std::function<std::string()>& resolve);

    std::optional<std::string> text(std::string_view cacheKey) const;
    // Stores the text under the key, in place of one another thread stored meanwhile.
    void store(std::string cacheKey, std::string text);
    std::size_t entryCount() const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> texts_;
};

} // namespace tavlo
