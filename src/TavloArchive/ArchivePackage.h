// An archive package opened for reading: the folder whose files an import reads, with what each
// file's absence, damage or size means.
//
// The package is a folder held open (FolderDescriptor): every entry is opened relative to it,
// never through a link, and only as a regular file, so a FIFO cannot hang the reader, a link to
// /dev/zero cannot feed it forever and no entry reads outside the package. Blob names come only
// from parsed digests. Every file has a bound on its size: what exceeds it counts as damaged. Each
// refusal names what was wrong (ArchiveError::refusal: a link, a FIFO, past its bound, ...).
#pragma once

#include "Platform/Files/FolderDescriptor.h"
#include "TavloArchive/ArchiveManifest.h"
#include "TavloArchive/LineReader.h"
#include "TavloSupport/Digest.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class ArchivePackage {
public:
    static constexpr std::size_t manifestLimit = std::size_t{1} << 20;
    // Each of the other JSON files, and each line of "clips.jsonl".
    static constexpr std::size_t jsonFileLimit = std::size_t{64} << 20;
    // As capture bounds them: one representation, and all of one clip's content.
    static constexpr std::size_t representationLimit = std::size_t{64} << 20;
    static constexpr std::size_t clipContentLimit = std::size_t{256} << 20;

    static constexpr std::string_view manifestName = "manifest.json";
    static constexpr std::string_view clipsName = "clips.jsonl";
    static constexpr std::string_view pinboardsName = "pinboards.json";
    static constexpr std::string_view snippetsName = "snippets.json";
    static constexpr std::string_view profilesName = "profiles.json";
    static constexpr std::string_view settingsName = "settings.json";
    static constexpr std::string_view blobsName = "blobs";

    // ArchiveError::notAnArchive when the path names no folder.
    static ArchivePackage open(const std::filesystem::path& package);

    // The manifest, checked: notAnArchive when "manifest.json" is missing, no regular file or
    // unreadable; corrupt("manifest.json") when it exceeds its bound, does not decode, names
    // another format or a version text that is not one to three whole numbers;
    // unsupportedVersion for a major version above the one supported.
    ArchiveManifest readManifest() const;

    // The whole of an optional file: none when there is no entry of that name; corrupt(name) when
    // it is no regular file, cannot be read or exceeds `limit` bytes.
    std::optional<std::string> readOptionalFile(std::string_view name, std::size_t limit) const;

    // The record an optional JSON file holds, or `empty` when the file is absent; corrupt(name)
    // when it is present but cannot be read or decoded.
    template <typename Record> Record decodeOptionalFile(std::string_view name, Record empty) const;

    // The lines of "clips.jsonl", opened and checked now so that a damaged file is refused before
    // the import writes anything: corrupt("clips.jsonl") when it is no regular file or cannot be
    // opened, or when it is missing while the manifest announces clips. None when it is missing
    // and no clip is announced.
    std::optional<LineReader> openClipLines(std::int64_t announcedClips) const;

    // The bytes of the blob of the digest, at most `limit` (and at most representationLimit)
    // bytes; none when it is missing, no regular file, unreadable or larger.
    std::optional<std::vector<std::uint8_t>> readBlob(const Digest& digest, std::size_t limit) const;

private:
    ArchivePackage(FolderDescriptor folder, FolderDescriptor blobs) : folder_(std::move(folder)), blobs_(std::move(blobs)) { }

    FolderDescriptor folder_;
    FolderDescriptor blobs_; // not open when the package has no "blobs" folder
};

} // namespace tavlo
