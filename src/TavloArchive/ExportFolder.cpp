// Creating, filling, moving and removing an export's working folder.
#include "TavloArchive/ExportFolder.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"
#include "TavloArchive/ArchiveError.h"
#include "TavloSupport/UUID.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <system_error>

namespace tavlo {

namespace {

constexpr std::string_view clipsName = "clips.jsonl";

} // namespace

ExportFolder::ExportFolder(const std::filesystem::path& destination)
    : destination_(destination), path_(destination / (std::string(namePrefix) + UUID::random().uuidString()))
{
    createPrivateFolder(path_ / "blobs");
}

ExportFolder::~ExportFolder()
{
    clips_.close();
    if (moved_)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ExportFolder::createClipsFile()
{
    clips_ = createExclusiveFile(path_ / clipsName);
    if (!clips_.isOpen())
        throw ArchiveError::writeFailed(std::string(clipsName));
}

void ExportFolder::appendClipLine(std::string_view line)
{
    if (!writeAll(clips_.get(), line))
        throw ArchiveError::writeFailed(std::string(clipsName));
}

void ExportFolder::writeBlob(const std::string& name, ByteView bytes)
{
    if (!blobNames_.insert(name).second)
        return;
    FileDescriptor blob = createExclusiveFile(path_ / "blobs" / name);
    if (!blob.isOpen() || !writeAll(blob.get(), bytes) || !blob.close())
        throw ArchiveError::writeFailed("blobs/" + name);
}

void ExportFolder::writeFile(std::string_view name, std::string_view contents)
{
    try {
        replaceFileDurably(path_ / name, contents, DurableReplacement{.sync = FileSync::data});
    } catch (const std::filesystem::filesystem_error&) {
        throw ArchiveError::writeFailed(std::string(name));
    }
}

void ExportFolder::moveTo(const std::filesystem::path& package)
{
    const std::string packageName = package.filename().string();
    // One flush of the file system, rather than one per file, before the package becomes visible:
    // a crash soon after a finished export must not leave it under its final name half written.
    const FileDescriptor folder = FileDescriptor::open(path_, O_RDONLY | O_DIRECTORY);
    if (!folder.isOpen() || ::syncfs(folder.get()) != 0)
        throw ArchiveError::writeFailed(packageName);
    // rename(2) would silently replace an empty folder of that name.
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, package.c_str(), RENAME_NOREPLACE) != 0)
        throw ArchiveError::writeFailed(packageName);
    moved_ = true;
    // The package is complete and in place; a failing flush of the destination only means the
    // rename might not survive a crash, which no caller could act on.
    flushFolder(destination_);
}

} // namespace tavlo
