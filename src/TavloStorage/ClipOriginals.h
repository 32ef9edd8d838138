// The original of an edited clip, kept so that the edit can be reverted.
//
// The first text edit of a clip copies every representation row into `clip_original` and adds one
// metadata row (item index -1, type "org.tavlo.clip-original") whose JSON snapshots the clip's
// derived columns and file references; later edits keep that first original; a revert puts it all
// back and drops the original. A clip counts as edited while it has `clip_original` rows.
//
// The metadata JSON is never sealed, so a revert can always read it; sealing rewrites its hashes,
// preview and recognised text in place. All operations run inside the caller's write transaction.
#pragma once

#include "TavloDomain/JSONCoding.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tavlo {
class Connection;
}

namespace tavlo::ClipOriginals {

inline constexpr std::string_view metadataType = "org.tavlo.clip-original";
inline constexpr std::int64_t metadataItemIndex = -1;

// The snapshot of the clip row kept in the metadata row; JSON keys are the field names, binary
// values Base64, absent optionals left out.
struct Metadata {
    // A representation that was sealed when the original was kept.
    struct SealedKey {
        std::int64_t itemIndex = 0;
        std::string type;

        bool operator==(const SealedKey&) const = default;
    };
    // One `file_ref` row, without its snapshot blob.
    struct FileRow {
        std::int64_t itemIndex = 0;
        std::string url;
        std::optional<std::vector<std::uint8_t>> bookmark;
        std::optional<std::string> contentType;
        std::optional<std::int64_t> byteSize;

        bool operator==(const FileRow&) const = default;
    };

    std::string kind;
    std::string previewText;
    std::int64_t textLength = 0;
    std::vector<std::uint8_t> contentHash;
    std::optional<std::vector<std::uint8_t>> textHash;
    std::int64_t byteSize = 0;
    std::int64_t itemCount = 0;
    std::optional<std::string> thumbnailKey;
    std::int64_t ocrState = 0;
    std::optional<std::string> ocrText;
    std::vector<SealedKey> sealed;
    std::optional<bool> hashesKeyed; // absent reads as false
    std::vector<FileRow> fileReferences;

    bool operator==(const Metadata&) const = default;

    // Compact JSON text as UTF-8 bytes.
    std::vector<std::uint8_t> encoded() const;
    // None when the bytes are not a snapshot (bad JSON, a missing required key, a wrong type).
    static std::optional<Metadata> decoded(std::span<const std::uint8_t> bytes);
};

void to_json(nlohmann::json& json, const Metadata::SealedKey& key);
Metadata::SealedKey from_json(const nlohmann::json& json, JSONTag<Metadata::SealedKey>);
void to_json(nlohmann::json& json, const Metadata::FileRow& row);
Metadata::FileRow from_json(const nlohmann::json& json, JSONTag<Metadata::FileRow>);
void to_json(nlohmann::json& json, const Metadata& metadata);
Metadata from_json(const nlohmann::json& json, JSONTag<Metadata>);

bool hasOriginal(Connection& connection, std::int64_t clipRowID);

// Keeps the clip's current content as its original, unless it already has one. Throws
// StorageError.corruptRecord("clip.id") when the clip row is missing.
void keepOriginal(Connection& connection, std::int64_t clipRowID, Timestamp editedAt);

// Puts the original back (representations, file references, derived columns) and removes it; true
// when a metadata row was restored. Copies without a metadata row are dropped and false returned.
// Throws StorageError.corruptRecord("clip_original.inline_data") for an unreadable snapshot.
bool restore(Connection& connection, std::int64_t clipRowID);

} // namespace tavlo::ClipOriginals
