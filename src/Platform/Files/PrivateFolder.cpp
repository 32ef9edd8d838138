// Creating private folders and flushing folders.
#include "Platform/Files/PrivateFolder.h"

#include "Platform/Files/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tavlo {

void createPrivateFolder(const std::filesystem::path& folder)
{
    std::filesystem::path current;
    // For /a/b this visits /, /a and /a/b in turn, so each parent is there before its child; an
    // empty path has no components and makes nothing.
    for (const std::filesystem::path& component : folder) {
        current /= component;
        struct stat status { };
        // Any stat failure, not just a missing entry, falls through to mkdir, whose errno is then
        // the one reported.
        if (::stat(current.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) {
                throw std::filesystem::filesystem_error("A file stands where a folder must be created", current,
                                                        std::make_error_code(std::errc::not_a_directory));
            }
            continue;
        }
        // Another process may make the same folder meanwhile; that is as good as making it.
        if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::filesystem::filesystem_error("Could not create the folder", current,
                                                    std::error_code(errno, std::generic_category()));
    }
}

void createOwnPrivateFolder(const std::filesystem::path& folder)
{
    // An existing entry is no success yet: whether made here or found, the folder goes through the
    // same checks below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::filesystem::filesystem_error("Could not create the private folder", folder,
                                                std::error_code(errno, std::generic_category()));
    struct stat status { };
    // lstat describes a link itself rather than its target, so a link to a folder fails the
    // S_ISDIR test.
    if (::lstat(folder.c_str(), &status) != 0)
        throw std::filesystem::filesystem_error("Could not inspect the private folder", folder,
                                                std::error_code(errno, std::generic_category()));
    // The mask 07777 takes in the setuid, setgid and sticky bits, so 02700 is refused just as 0755
    // is.
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid() || (status.st_mode & 07777) != 0700)
        throw std::filesystem::filesystem_error(
            "The folder is not a private folder of this user (mode 0700, owned by us, no link); remove it", folder,
            std::make_error_code(std::errc::operation_not_permitted));
}

bool flushFolder(const std::filesystem::path& folder)
{
    // The descriptor closes on return, and its destructor restores errno, so the caller still sees
    // why fsync failed.
    const FileDescriptor descriptor = FileDescriptor::open(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
    return descriptor.isOpen() && ::fsync(descriptor.get()) == 0;
}

} // namespace tavlo
