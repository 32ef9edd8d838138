/*
 * Remembers recent own writes in a locked list, oldest first, from which a lookup takes its match
 * out.
 */
#include "TavloSystem/OwnWriteRegistry.h"

#include <algorithm>
#include <cassert>

namespace tavlo {

void OwnWriteRegistry::record(std::int64_t changeCount, std::optional<ClipID> clip)
{
    entries_.withLock([&](std::vector<std::pair<std::int64_t, OwnWrite>>& entries) {
        // A count recorded again replaces its old entry and moves to the newest place, so a count
        // never appears twice.
        std::erase_if(entries, [&](const auto& entry) { return entry.first == changeCount; });
        entries.emplace_back(changeCount, OwnWrite{clip});
        // With 64 entries held, a 65th drops the one at the front, the oldest.
        if (entries.size() > capacity)
            entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(entries.size() - capacity));
        assert(entries.size() <= capacity);
    });
}

std::optional<OwnWrite> OwnWriteRegistry::matches(std::int64_t changeCount)
{
    return entries_.withLock([&](std::vector<std::pair<std::int64_t, OwnWrite>>& entries) -> std::optional<OwnWrite> {
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == changeCount; });
        if (found == entries.end())
            return std::nullopt;
        OwnWrite write = found->second;
        entries.erase(found);
        return write;
    });
}

} // namespace tavlo
