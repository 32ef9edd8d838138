// Restoring a backup over the library, never under an open one.
//
// The chosen backup is first staged: its path is written to the marker ".restore-pending" in the
// support folder (UTF-8, no line end). The next launch applies it before the library is opened
// (the recovery screen stages and applies at once). Applying is careful with the user's data:
//   - a staged file that is not a sound library is refused and the library is left as it is;
//   - the library it replaces is set aside as "Tavlo-before-restore-" + stamp + ".sqlite" in the
//     backups folder together with its "-wal" and "-journal", so no committed transaction is lost;
//   - the backup is copied to a temporary file, flushed and renamed into place, and when that
//     fails the previous library is moved back, side files and all.
// The marker is removed in every outcome after it was read, so a broken restore is tried once.
// Blob files are never touched. Runs on the main executor before any connection to the library.
#pragma once

#include "TavloSupport/TavloPaths.h"
#include "TavloSupport/Timestamp.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tavlo {

class BackupRestore {
public:
    using HealthTest = std::function<bool(const std::filesystem::path&)>;
    // Replaces `target` with a copy of `source`; throws std::filesystem::filesystem_error.
    using Copier = std::function<void(const std::filesystem::path& target, const std::filesystem::path& source)>;

    // The staged file is not a library that passes the health check.
    class UnsoundBackup final : public std::runtime_error {
    public:
        explicit UnsoundBackup(const std::filesystem::path& backup);
    };

    // The library's own health check, and a durable copy.
    explicit BackupRestore(TavloPaths paths);
    BackupRestore(TavloPaths paths, HealthTest isIntact, Copier copy);

    const TavloPaths& paths() const { return paths_; }
    std::filesystem::path marker() const { return paths_.applicationSupport / ".restore-pending"; }

    // The staged backup's path when the marker holds UTF-8 text, whether or not the file is there.
    std::optional<std::filesystem::path> pendingBackup() const;
    // Throws std::filesystem::filesystem_error (no such file) when there is no file at the path,
    // and the error of writing the marker; no marker is written then.
    void stage(const std::filesystem::path& backup) const;
    // The backup that was copied in, or none when nothing was staged (or the staged file is
    // gone). Throws UnsoundBackup, or the file error of setting the library aside or copying.
    std::optional<std::filesystem::path> applyPending(Timestamp now) const;
    void clearMarker() const;

private:
    TavloPaths paths_;
    HealthTest isIntact_;
    Copier copy_;
};

} // namespace tavlo
