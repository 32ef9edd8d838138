// Building and creating the program's paths.
#include "TavloSupport/TavloPaths.h"

#include "Platform/Files/PrivateFolder.h"
#include "TavloSupport/RuntimeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace tavlo {

namespace {

using std::filesystem::path;

[[noreturn]] void throwFileSystemError(const std::string& what, const path& where, int error)
{
    throw std::filesystem::filesystem_error(what, where, std::error_code(error, std::generic_category()));
}

// An absolute folder from the environment; the base-directory rules ignore relative ones.
const char* absoluteEnvironmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

} // namespace

path TavloPaths::homeFolder()
{
    if (const char* home = absoluteEnvironmentFolder("HOME"))
        return home;
    std::vector<char> buffer(16 * 1024);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr)
        return found->pw_dir;
    throwFileSystemError("The home folder is unknown: set HOME", path(), ENOENT);
}

namespace {

path baseFolder(const char* variable, const char* defaultBelowHome)
{
    if (const char* folder = absoluteEnvironmentFolder(variable))
        return folder;
    return TavloPaths::homeFolder() / defaultBelowHome;
}

} // namespace

TavloPaths::TavloPaths(const path& supportFolder, const path& cachesFolder, const path& temporaryFolder)
    : applicationSupport(supportFolder)
    , database(supportFolder / "Tavlo.sqlite")
    , blobs(supportFolder / "Blobs")
    , backups(supportFolder / "Backups")
    , caches(cachesFolder)
    , thumbnails(cachesFolder / "Thumbnails")
    , temporary(temporaryFolder)
{
    path candidate = supportFolder / "tavlo.sock";
    if (candidate.native().size() > maximumSocketPathLength)
        ipcSocket = temporaryFolder / (std::string(bundleIdentifier) + ".sock");
    else
        ipcSocket = candidate;

    for (const path* folder : {&applicationSupport, &blobs, &backups, &caches, &thumbnails})
        createPrivateFolder(*folder);
}

TavloPaths TavloPaths::standard()
{
    path support = baseFolder("XDG_DATA_HOME", ".local/share") / bundleIdentifier;
    path caches = baseFolder("XDG_CACHE_HOME", ".cache") / bundleIdentifier;
    return TavloPaths(support, caches, RuntimeFolder::preparedBase());
}

path TavloPaths::configurationFolder()
{
    return baseFolder("XDG_CONFIG_HOME", ".config");
}

TavloPaths TavloPaths::isolated(const path& dataFolder)
{
    return TavloPaths(dataFolder / "Support", dataFolder / "Caches", dataFolder);
}

} // namespace tavlo
