// A folder held open, whose entries are opened relative to it, for reading folders that come from
// outside (an archive package another program or person made).
//
// Entries are named by one path component and opened with openat(2), so a folder renamed or
// swapped after it was opened cannot redirect them. An entry is never reached through a symbolic
// link, and a file is opened only when it is a regular one: a FIFO, a device or a folder where a
// file is expected is refused without being read, so hostile entries can neither hang a reader
// nor feed it endless data. Failures are reported the POSIX way, as FileDescriptor does.
#pragma once

#include "Platform/Files/FileDescriptor.h"

#include <filesystem>
#include <string_view>

namespace tavlo {

class FolderDescriptor {
public:
    FolderDescriptor() = default;

    // Opens the folder at the path (a link to a folder is followed: the caller chose this path).
    // Not open when that fails, with errno saying why (ENOENT, ENOTDIR for a file, ...).
    static FolderDescriptor open(const std::filesystem::path& folder);

    bool isOpen() const { return descriptor_.isOpen(); }
    int get() const { return descriptor_.get(); }

    // The entry when it is a folder itself and not a link. Not open when that fails: errno ENOENT
    // when there is no such entry, ENOTDIR for a link or anything else that is not a folder.
    FolderDescriptor openSubfolder(std::string_view name) const;

    // The entry opened for reading when it is a regular file. Not open when that fails: errno
    // ENOENT when there is no such entry, ELOOP for a link, EINVAL for an entry that is no regular
    // file (or a name that is not one path component), another errno when it cannot be opened.
    FileDescriptor openRegularFile(std::string_view name) const;

private:
    explicit FolderDescriptor(FileDescriptor descriptor) : descriptor_(std::move(descriptor)) { }

    FileDescriptor descriptor_;
};

} // namespace tavlo
