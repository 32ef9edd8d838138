// The installed application behind a bundle identifier, with its display name: how capture names
// the application a copy declares as its source.
//
// On this desktop a bundle identifier is a desktop-file id, and the application is its .desktop
// file in the XDG applications folders ($XDG_DATA_HOME/applications, then those of
// $XDG_DATA_DIRS; the first folder that has it wins). The display name is the file's Name in the
// user's messages locale, else its untranslated Name, else the id; a file marked Hidden is no
// installed application. Files are read at each lookup the cache cannot answer, never indexed
// up front, so an application installed while the program runs is found.
//
// Answers, misses included, are cached by the identifier exactly as asked; the cache is emptied
// whole when it would grow past 128 entries. Safe to call from any thread; the file reads run
// outside the lock, so two first lookups of one identifier may both read, and the later store wins.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/AppIdentity.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

class InstalledApps {
public:
    static constexpr std::size_t cacheCapacity = 128;

    // The standard folders and the messages locale of the environment.
    InstalledApps();
    InstalledApps(std::vector<std::filesystem::path> folders, std::string locale);

    std::optional<AppIdentity> identity(const std::string& bundleID);

private:
    std::optional<AppIdentity> resolve(const std::string& bundleID) const;

    const std::vector<std::filesystem::path> folders_;
    const std::string locale_;
    Locked<std::unordered_map<std::string, std::optional<AppIdentity>>> cache_;
};

} // namespace tavlo
