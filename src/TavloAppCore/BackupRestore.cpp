/*
 * Swaps the library file for a chosen backup in two stages linked by a marker file on disk. stage
 * records the path, pendingBackup reads it back, and applyPending consumes it, tests the backup,
 * sets the old library aside and copies the new one in. The object keeps no progress in memory, so
 * staging and applying may happen in different runs of the program.
 */
#include "TavloAppCore/BackupRestore.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/Files/PrivateFolder.h"
#include "Platform/Text/UTF8.h"
#include "TavloAppCore/LibraryFiles.h"
#include "TavloStorage/TavloDatabase.h"

#include <fcntl.h>

#include <array>
#include <string>
#include <system_error>

namespace tavlo {

namespace {

// Far longer than any path: a bigger marker is not ours.
constexpr std::size_t markerLimit = 64 * 1024;

// What goes with the replaced library; its "-shm" is only an index SQLite rebuilds.
constexpr std::array<std::string_view, 2> keptSideFiles{"-wal", "-journal"};

} // namespace

BackupRestore::UnsoundBackup::UnsoundBackup(const std::filesystem::path& backup)
    : std::runtime_error("The backup " + backup.string()
                         + " is not a sound library (it fails the health check); the library was left as it was")
{
}

BackupRestore::BackupRestore(TavloPaths paths) : BackupRestore(std::move(paths), &TavloDatabase::checkHealth, &replaceFileWithCopy)
{
}

BackupRestore::BackupRestore(TavloPaths paths, HealthTest isIntact, Copier copy)
    : paths_(std::move(paths)), isIntact_(std::move(isIntact)), copy_(std::move(copy))
{
}

std::optional<std::filesystem::path> BackupRestore::pendingBackup() const
{
    // O_NOFOLLOW makes the open fail when the marker is a symbolic link, which then counts as
    // nothing staged.
    const FileDescriptor file = FileDescriptor::open(marker(), O_RDONLY | O_NOFOLLOW);
    if (!file.isOpen())
        return std::nullopt;
    const auto bytes = readAll(file.get(), markerLimit);
    if (!bytes)
        return std::nullopt;
    const std::string text(bytes->begin(), bytes->end());
    if (!isValidUTF8(text))
        return std::nullopt;
    return std::filesystem::path(text);
}

void BackupRestore::stage(const std::filesystem::path& backup) const
{
    std::error_code error;
    if (!std::filesystem::exists(backup, error))
        throw std::filesystem::filesystem_error("There is no backup to restore at", backup,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    // The support folder may not exist yet, and the marker cannot be written without it.
    createPrivateFolder(paths_.applicationSupport);
    replaceFileDurably(marker(), backup.native());
}

std::optional<std::filesystem::path> BackupRestore::applyPending(Timestamp now) const
{
    const std::optional<std::filesystem::path> staged = pendingBackup();
    if (!staged)
        return std::nullopt;
    std::error_code error;
    if (!std::filesystem::exists(*staged, error)) {
        clearMarker();
        return std::nullopt;
    }
    // Every outcome from here on consumes the marker.
    clearMarker();
    // Tested before the library is touched, so a refused backup leaves nothing to undo.
    if (!isIntact_(*staged))
        throw UnsoundBackup(*staged);

    createPrivateFolder(paths_.backups);
    std::optional<std::filesystem::path> replaced;
    // symlink_status looks at the link itself, so a library path that is a dangling link still
    // counts as present and is set aside.
    if (std::filesystem::exists(std::filesystem::symlink_status(paths_.database, error)))
        replaced = LibraryFiles::setAside(paths_.database, paths_.backups, "Tavlo-before-restore-", now, keptSideFiles);
    // Must come before the copy: SQLite ties a "-wal" or "-journal" to a database by file name and
    // could apply an old one to the restored library.
    LibraryFiles::removeSideFiles(paths_.database);
    try {
        copy_(paths_.database, *staged);
    } catch (...) {
        // On a first install there was no library to set aside, so there is nothing to move back.
        // The copy's error is passed on either way.
        if (replaced)
            LibraryFiles::moveBack(*replaced, paths_.database, keptSideFiles);
        throw;
    }
    return staged;
}

void BackupRestore::clearMarker() const
{
    std::error_code ignored;
    // A marker that is already gone is no error, so clearing twice is harmless.
    std::filesystem::remove(marker(), ignored);
}

} // namespace tavlo
