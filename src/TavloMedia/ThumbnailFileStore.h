// The thumbnail folder: one HEIC file per variant, named key, "-", the variant word and ".heic"
// ("3fa9-card.heic"), all directly in the folder.
//
// A variant is written under a hidden temporary name (".", a random UUID, ".tmp"), created
// exclusively, never through a symbolic link, private to the user, then renamed over the final
// name in one step: a reader sees the old complete file, the new complete file, or none, and a
// failed write leaves no temporary file and the older file untouched. The folder is made on the
// first write (0700, with a CACHEDIR.TAG so that backup tools skip it). A value without state
// beyond its folder: copies may work on different threads at once.
#pragma once

#include "TavloDomain/CGImageBox.h"
#include "TavloDomain/ThumbnailSize.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class ThumbnailFileStore {
public:
    // Lossy quality of the stored files, 0 to 100.
    static constexpr int quality = 80;

    explicit ThumbnailFileStore(std::filesystem::path directory) : directory_(std::move(directory)) { }

    const std::filesystem::path& directory() const { return directory_; }

    // "row", "card" or "preview".
    static std::string_view variantWord(ThumbnailSize size);
    std::filesystem::path fileURL(std::string_view key, ThumbnailSize size) const;

    // Makes the folder (and missing parents) when it is not there; throws MediaError.writeFailed.
    void ensureDirectory() const;
    // Stores one variant, replacing its file; throws MediaError.writeFailed.
    void write(const CGImageBox& image, std::string_view key, ThumbnailSize size) const;
    // The decoded variant; none when its file is missing or unreadable.
    std::optional<CGImageBox> read(std::string_view key, ThumbnailSize size) const;
    // Deletes every variant file of the keys; failures (a missing file included) are ignored.
    void remove(const std::vector<std::string>& keys) const;
    // The valid keys with at least one well-named file in the folder; empty when it cannot be listed.
    std::set<std::string> storedKeys() const;

private:
    std::filesystem::path directory_;
};

} // namespace tavlo
