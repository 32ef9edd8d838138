/*
 * Answers a lookup from the cache or, when the cache has no entry, finds and reads the
 * application's desktop entry and stores the outcome for the next call.
 */
#include "TavloCapture/InstalledApps.h"

#include "Platform/Desktop/DesktopEntryFile.h"
#include "Platform/Desktop/DesktopEntryIndex.h"

namespace tavlo {

InstalledApps::InstalledApps() : InstalledApps(DesktopEntryIndex::standardFolders(), DesktopEntryFile::messagesLocale())
{
}

InstalledApps::InstalledApps(std::vector<std::filesystem::path> folders, std::string locale)
    : folders_(std::move(folders)), locale_(std::move(locale))
{
}

std::optional<AppIdentity> InstalledApps::identity(const std::string& bundleID)
{
    using Cache = std::unordered_map<std::string, std::optional<AppIdentity>>;
    // The outer optional says whether the cache has an answer, the inner one whether that answer
    // is an application. A cached miss is thus a filled outer around an empty inner, and returns
    // below without another file lookup.
    const std::optional<std::optional<AppIdentity>> cached =
        cache_.withLock([&](const Cache& cache) -> std::optional<std::optional<AppIdentity>> {
            const auto found = cache.find(bundleID);
            if (found == cache.end())
                return std::nullopt;
            return found->second;
        });
    if (cached)
        return *cached;

    std::optional<AppIdentity> resolved = resolve(bundleID);
    cache_.withLock([&](Cache& cache) {
        // Tested before the insert: with 128 entries held, the next store empties the map and
        // leaves one.
        if (cache.size() >= cacheCapacity)
            cache.clear();
        cache.insert_or_assign(bundleID, resolved);
    });
    return resolved;
}

std::optional<AppIdentity> InstalledApps::resolve(const std::string& bundleID) const
{
    const std::optional<std::filesystem::path> file = DesktopEntryFile::locate(bundleID, folders_);
    if (!file)
        return std::nullopt;
    const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(*file);
    if (entry && entry->hidden)
        return std::nullopt;
    // An entry that cannot be read is still installed; it is named by its file, that is its id.
    std::string displayName = bundleID;
    if (entry) {
        if (std::optional<std::string> localized = entry->localizedName(locale_))
            displayName = std::move(*localized);
        else if (entry->name)
            displayName = *entry->name;
    }
    // Covers a Name that is present but blank, so the identity has an empty name only if the id is
    // empty.
    if (displayName.empty())
        displayName = bundleID;
    return AppIdentity{bundleID, std::move(displayName)};
}

} // namespace tavlo
