// Naming and preparing the runtime folders.
#include "TavloSupport/RuntimeFolder.h"

#include "Platform/Files/PrivateFolder.h"
#include "TavloSupport/EnvironmentFolder.h"
#include "TavloSupport/FNV1a.h"
#include "TavloSupport/StandardizedPath.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavlo {

namespace {

using std::filesystem::path;

} // namespace

path RuntimeFolder::base()
{
    if (const char* runtime = absoluteEnvironmentFolder("XDG_RUNTIME_DIR"))
        return runtime;
    const char* temporary = absoluteEnvironmentFolder("TMPDIR");
    // For user 1000 with no usable TMPDIR this is "/tmp/tavlo-1000"; the user id keeps users of
    // one shared folder apart.
    return path(temporary != nullptr ? temporary : "/tmp") / ("tavlo-" + std::to_string(::getuid()));
}

path RuntimeFolder::preparedBase()
{
    path folder = base();
    // The same test as in base(), so a folder is made only when base() chose the fallback.
    if (absoluteEnvironmentFolder("XDG_RUNTIME_DIR") == nullptr)
        createOwnPrivateFolder(folder);
    return folder;
}

std::string RuntimeFolder::isolatedKey(const path& dataFolder)
{
    char digits[17];
    // Standardizing before hashing is what lets different spellings share a key. The zero padding
    // keeps the key at 16 digits for small hashes, which with the terminating zero fills the 17
    // characters exactly.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(fnv1a64(standardizedPath(dataFolder).native())));
    return digits;
}

path RuntimeFolder::isolated(const path& dataFolder, const path& base)
{
    return base / ("tavlo-" + isolatedKey(dataFolder));
}

path RuntimeFolder::preparedIsolated(const path& dataFolder, const path& base)
{
    path folder = isolated(dataFolder, base);
    createOwnPrivateFolder(folder);
    return folder;
}

} // namespace tavlo
