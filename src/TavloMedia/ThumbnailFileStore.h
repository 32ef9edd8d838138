// The thumbnail folder: one HEIC file per variant, named key, "-", the variant word and ".heic"
// ("3fa9-card.heic"), all directly in the folder.
//
// The files are encoded and decoded by the media helper (MediaDecoding): this process only
// stores the bytes it was given and hands a file's descriptor over to be read. A variant is
// written under a hidden temporary name (".", a random UUID, ".tmp"), created exclusively, never
// through a symbolic link, private to the user, then renamed over the final name in one step: a
// reader sees the old complete file, the new complete file, or none, and a failed write leaves no
// temporary file and the older file untouched. The folder is made on the first write (0700, with
// a CACHEDIR.TAG so that backup tools skip it). A value without state beyond its folder and the
// decoding it reads through: copies may work on different threads at once.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloDomain/ThumbnailSize.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class MediaDecoding;

class ThumbnailFileStore {
public:
    ThumbnailFileStore(std::filesystem::path directory, std::shared_ptr<MediaDecoding> decoding)
        : directory_(std::move(directory)), decoding_(std::move(decoding))
    {
    }

    const std::filesystem::path& directory() const { return directory_; }

    // "row", "card" or "preview".
    static std::string_view variantWord(ThumbnailSize size);
    std::filesystem::path fileURL(std::string_view key, ThumbnailSize size) const;

    // Makes the folder (and missing parents) when it is not there; throws MediaError.writeFailed.
    void ensureDirectory() const;
    // Stores one variant's encoded file, replacing its file; throws MediaError.writeFailed.
    void write(std::span<const std::uint8_t> file, std::string_view key, ThumbnailSize size) const;
    // The decoded variant; none when its file is missing, unreadable, larger than its variant may
    // be, or does not decode.
    Task<std::optional<SharedBitmap>> read(std::string key, ThumbnailSize size) const;
    // Deletes every variant file of the keys; failures (a missing file included) are ignored.
    void remove(const std::vector<std::string>& keys) const;
    // The valid keys with at least one well-named file in the folder; empty when it cannot be listed.
    std::set<std::string> storedKeys() const;

private:
    std::filesystem::path directory_;
    std::shared_ptr<MediaDecoding> decoding_;
};

} // namespace tavlo
