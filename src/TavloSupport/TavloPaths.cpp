// Building and creating the program's paths.
#include "TavloSupport/TavloPaths.h"

#include "Platform/Files/PrivateFolder.h"

#include <pwd.h>
#include <sys/stat.h>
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

// $XDG_RUNTIME_DIR, or without it a folder of our own in the temporary folder ($TMPDIR, else
// /tmp).
path runtimeFolderLocation()
{
    if (const char* runtime = absoluteEnvironmentFolder("XDG_RUNTIME_DIR"))
        return runtime;
    const char* temporary = absoluteEnvironmentFolder("TMPDIR");
    return path(temporary != nullptr ? temporary : "/tmp") / ("tavlo-" + std::to_string(::getuid()));
}

// The runtime folder, made ready. A folder of our own in the temporary folder, which others can
// write to, may have been made first by another user or replaced by a link, so it is used only
// when it is a real folder, ours, and private.
path preparedRuntimeFolder()
{
    path folder = runtimeFolderLocation();
    if (absoluteEnvironmentFolder("XDG_RUNTIME_DIR") != nullptr)
        return folder;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throwFileSystemError("Could not create the private runtime folder", folder, errno);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        throwFileSystemError("Could not inspect the private runtime folder", folder, errno);
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid() || (status.st_mode & 07777) != 0700)
        throwFileSystemError("The runtime folder is not a private folder of this user (remove it, or set XDG_RUNTIME_DIR)", folder, EPERM);
    return folder;
}

} // namespace

TavloPaths::TavloPaths(const path& supportFolder, const path& cachesFolder, const path& temporaryFolder,
                       const SocketFolders& socketFolders)
    : applicationSupport(supportFolder)
    , database(supportFolder / "Tavlo.sqlite")
    , blobs(supportFolder / "Blobs")
    , backups(supportFolder / "Backups")
    , caches(cachesFolder)
    , thumbnails(cachesFolder / "Thumbnails")
    , ipcSocket(socketPath(socketFolders))
    , temporary(temporaryFolder)
{
    for (const path* folder : {&applicationSupport, &blobs, &backups, &caches, &thumbnails})
        createPrivateFolder(*folder);
}

TavloPaths TavloPaths::standard()
{
    path support = baseFolder("XDG_DATA_HOME", ".local/share") / bundleIdentifier;
    path caches = baseFolder("XDG_CACHE_HOME", ".cache") / bundleIdentifier;
    return TavloPaths(support, caches, preparedRuntimeFolder(), socketFolders(std::nullopt));
}

TavloPaths::SocketFolders TavloPaths::socketFolders(const std::optional<path>& dataFolder)
{
    if (dataFolder)
        return {*dataFolder / "Support", *dataFolder};
    path runtime = runtimeFolderLocation();
    return {runtime, runtime};
}

path TavloPaths::socketPath(const SocketFolders& folders)
{
    path preferred = folders.primary / socketFileName;
    if (preferred.native().size() <= maximumSocketPathLength)
        return preferred;
    return folders.fallback / fallbackSocketFileName;
}

path TavloPaths::configurationFolder()
{
    return baseFolder("XDG_CONFIG_HOME", ".config");
}

TavloPaths TavloPaths::isolated(const path& dataFolder)
{
    return TavloPaths(dataFolder / "Support", dataFolder / "Caches", dataFolder, socketFolders(dataFolder));
}

} // namespace tavlo
