// Files written so that a crash, a full disk or another process never leaves one half written
// or lets the writer open a file that is not its own.
//
// New files are created exclusively (O_EXCL), never through a symbolic link (O_NOFOLLOW), and
// private to the user (mode 0600). A durable replacement writes the new contents to a fresh
// temporary file, flushes them to the device, renames the file over the old one in one step and
// flushes the folder too, so the name holds either the old contents or all of the new ones.
#pragma once

#include "Platform/Files/FileDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace tavlo {

// How much of a written file reaches the device before it is renamed into place.
enum class FileSync {
    // fsync: the data and every attribute.
    all,
    // fdatasync: the data and what reading it back needs (its size), not its times.
    data,
};

struct DurableReplacement {
    // Where the temporary file is written; the target's own folder when empty. It must be on the
    // same file system as the target, which the rename requires.
    std::filesystem::path temporaryFolder;
    FileSync sync = FileSync::all;
};

// Creates a new, empty private file opened for writing; a file of that name already there (or a
// link) makes it fail. The result is not open when that fails, with errno saying why.
FileDescriptor createExclusiveFile(const std::filesystem::path& file);

// Writes the bytes to a new private file in `folder`, named after `stem` with a suffix no other
// writer uses, flushes it and closes it, and returns its path. Throws
// std::filesystem::filesystem_error; nothing is left behind then.
std::filesystem::path writeTemporaryFile(const std::filesystem::path& folder, std::string_view stem, std::span<const std::uint8_t> bytes,
                                         FileSync sync);

// Replaces the file (or creates it) with the bytes, durably. Throws
// std::filesystem::filesystem_error naming the file that failed. When the new file could not be
// written or renamed, the old one is untouched and the temporary file is gone; when only the last
// flush of the folder fails, the new contents are in place but the rename may not survive a crash.
void replaceFileDurably(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, const DurableReplacement& options = {});
void replaceFileDurably(const std::filesystem::path& file, std::string_view text, const DurableReplacement& options = {});

// Replaces the file (or creates it) with a copy of `source`, durably: the bytes go to a temporary
// file beside it, which is flushed and renamed into place. Throws std::filesystem::filesystem_error
// naming the file that failed; the target is then untouched and no temporary file is left.
void replaceFileWithCopy(const std::filesystem::path& file, const std::filesystem::path& source);

// Renames the file unless `to` exists, in one step; never replaces anything. False with errno set
// (EEXIST when the name is taken).
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace tavlo
