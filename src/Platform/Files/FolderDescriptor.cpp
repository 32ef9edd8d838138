// Opening folders, and the entries of a folder relative to it.
#include "Platform/Files/FolderDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace tavlo {
namespace {

// One path component: no separator, and neither "." nor "..", so an entry never names a place
// outside its folder.
bool isEntryName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

FileDescriptor openEntry(int folder, std::string_view name, int flags)
{
    if (!isEntryName(name)) {
        errno = EINVAL;
        return FileDescriptor();
    }
    const std::string entry(name);
    int descriptor;
    do {
        descriptor = ::openat(folder, entry.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return FileDescriptor(descriptor);
}

} // namespace

FolderDescriptor FolderDescriptor::open(const std::filesystem::path& folder)
{
    return FolderDescriptor(FileDescriptor::open(folder, O_RDONLY | O_DIRECTORY));
}

FolderDescriptor FolderDescriptor::openSubfolder(std::string_view name) const
{
    return FolderDescriptor(openEntry(descriptor_.get(), name, O_RDONLY | O_DIRECTORY));
}

FileDescriptor FolderDescriptor::openRegularFile(std::string_view name) const
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOCTTY: a terminal device must not
    // become ours. Both are refused right after, once fstat shows what was opened.
    FileDescriptor file = openEntry(descriptor_.get(), name, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (!file.isOpen())
        return file;
    struct stat status { };
    if (::fstat(file.get(), &status) != 0)
        return FileDescriptor();
    if (!S_ISREG(status.st_mode)) {
        file.close();
        errno = EINVAL;
    }
    return file;
}

} // namespace tavlo
