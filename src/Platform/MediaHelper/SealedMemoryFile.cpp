/*
 * Copies bytes into an anonymous memory file and seals it before handing it out.
 */
#include "Platform/MediaHelper/SealedMemoryFile.h"

#include "Platform/MediaHelper/MediaHelperFailure.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace tavlo {

FileDescriptor sealedMemoryFile(std::span<const std::uint8_t> bytes)
{
    FileDescriptor file(::memfd_create("tavlo-media", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // Sealing must follow the write, which F_SEAL_WRITE would refuse; F_SEAL_SEAL fixes the set of
    // seals itself.
    if (!file.isOpen() || !writeAll(file.get(), bytes)
        || ::fcntl(file.get(), F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0)
        throw MediaHelperFailure(std::string("The bytes for the media helper could not be put in memory: ") + std::strerror(errno));
    return file;
}

} // namespace tavlo
