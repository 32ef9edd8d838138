// The hidden working folder in which an export builds its package, and the one step that makes
// the package visible under its final name.
//
// The folder is ".tavlo-export-<UUID>" inside the destination, made private (0700, its files 0600)
// because a package may hold sensitive clips in plain text; it stays private once moved. Files are
// created exclusively and never through a link; the JSON files are written to a temporary name
// and renamed into place. Until the package is moved, destroying the folder object removes the
// folder with everything in it, so a failed or cancelled export leaves nothing behind.
#pragma once

#include "Platform/Crypto/ByteView.h"
#include "Platform/Files/FileDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tavlo {

class ExportFolder {
public:
    static constexpr std::string_view namePrefix = ".tavlo-export-";

    // Creates the folder and its "blobs" folder inside `destination` (and the destination when it
    // is missing). Throws std::filesystem::filesystem_error when that fails.
    explicit ExportFolder(const std::filesystem::path& destination);
    ~ExportFolder();
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Creates the empty "clips.jsonl" and keeps it open for appending lines.
    // ArchiveError::writeFailed("clips.jsonl") when that fails.
    void createClipsFile();
    void appendClipLine(std::string_view line);

    // Writes the bytes to "blobs/<name>" unless a blob of that name was written before.
    // ArchiveError::writeFailed("blobs/<name>") when that fails.
    void writeBlob(const std::string& name, ByteView bytes);
    // The number of distinct blob files written.
    std::int64_t blobCount() const { return static_cast<std::int64_t>(blobNames_.size()); }

    // Writes one whole file of the package through a temporary file and a rename.
    // ArchiveError::writeFailed(name) when that fails.
    void writeFile(std::string_view name, std::string_view contents);

    // Flushes the package's files to the device and renames the folder to `package`, which must
    // be in the destination and must not exist: an existing entry of that name, even an empty
    // folder, is never replaced. ArchiveError::writeFailed(<package's file name>) when that fails.
    void moveTo(const std::filesystem::path& package);

private:
    std::filesystem::path destination_;
    std::filesystem::path path_;
    FileDescriptor clips_;
    std::unordered_set<std::string> blobNames_;
    bool moved_ = false;
};

} // namespace tavlo
