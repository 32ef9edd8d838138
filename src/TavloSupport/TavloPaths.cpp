// Building and creating the program's paths.
#include "TavloSupport/TavloPaths.h"

#include "Platform/Files/PrivateFolder.h"
#include "TavloSupport/EnvironmentFolder.h"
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

// Takes an errno value, which the generic category turns into the message. Being noreturn, it can
// end homeFolder() without a return after it.
[[noreturn]] void throwFileSystemError(const std::string& what, const path& where, int error)
{
    throw std::filesystem::filesystem_error(what, where, std::error_code(error, std::generic_category()));
}

} // namespace

path TavloPaths::homeFolder()
{
    if (const char* home = absoluteEnvironmentFolder("HOME"))
        return home;
    // getpwuid_r writes the entry's strings into this buffer, so pw_dir points into it; the
    // returned path takes its own copy before the buffer goes.
    std::vector<char> buffer(16 * 1024);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is reported as success with a null result, so the return code alone
    // does not prove that one was found.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr)
        return found->pw_dir;
    throwFileSystemError("The home folder is unknown: set HOME", path(), ENOENT);
}

namespace {

path baseFolder(const char* variable, const char* defaultBelowHome)
{
    // The home folder is looked up only when the variable gives no absolute path, so a run with
    // the variable set needs no known home and cannot fail here for want of one.
    if (const char* folder = absoluteEnvironmentFolder(variable))
        return folder;
    return TavloPaths::homeFolder() / defaultBelowHome;
}

} // namespace

TavloPaths::TavloPaths(const path& supportFolder, const path& cachesFolder, const path& temporaryFolder, const SocketFolders& socketFolders,
                       Folders folders)
    : applicationSupport(supportFolder), database(supportFolder / "Tavlo.sqlite"), blobs(supportFolder / "Blobs"),
      backups(supportFolder / "Backups"), caches(cachesFolder), thumbnails(cachesFolder / "Thumbnails"),
      ipcSocket(socketPath(socketFolders)), ipcSocketFallback(socketFolders.fallback / fallbackSocketFileName), temporary(temporaryFolder)
{
    if (folders == Folders::created)
        createFolders();
}

void TavloPaths::createFolders() const
{
    // A failure throws out of the loop: folders made before it stay, later ones are not tried.
    for (const path* folder : {&applicationSupport, &blobs, &backups, &caches, &thumbnails})
        createPrivateFolder(*folder);
}

path TavloPaths::standardSupportFolder()
{
    return baseFolder("XDG_DATA_HOME", ".local/share") / bundleIdentifier;
}

TavloPaths TavloPaths::standard(Folders folders)
{
    path support = standardSupportFolder();
    path caches = baseFolder("XDG_CACHE_HOME", ".cache") / bundleIdentifier;
    return TavloPaths(support, caches, RuntimeFolder::preparedBase(), socketFolders(std::nullopt), folders);
}

TavloPaths::SocketFolders TavloPaths::socketFolders(const std::optional<path>& dataFolder)
{
    return socketFolders(dataFolder, RuntimeFolder::base());
}

TavloPaths::SocketFolders TavloPaths::socketFolders(const std::optional<path>& dataFolder, const path& runtimeBase)
{
    // An isolated run's fallback is its own folder in the runtime folder, short whatever the length
    // of the data folder's path.
    if (dataFolder)
        return {*dataFolder / "Support", RuntimeFolder::isolated(*dataFolder, runtimeBase)};
    // Both folders are the same here, but the file names still differ, so a fallback path remains
    // distinct from the preferred one.
    return {runtimeBase, runtimeBase};
}

path TavloPaths::socketPath(const SocketFolders& folders)
{
    path preferred = folders.primary / socketFileName;
    // The limit counts bytes of the whole path, not characters. "/tavlo.sock" adds 11, so a
    // primary folder of 89 bytes is still used and one of 90 gives way to the fallback.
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
    // The folders argument is left at its default, so making these paths also creates "Support"
    // and "Caches" with their subfolders.
    return TavloPaths(dataFolder / "Support", dataFolder / "Caches", dataFolder, socketFolders(dataFolder));
}

} // namespace tavlo
