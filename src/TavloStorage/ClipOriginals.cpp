// Keeping and restoring the originals of edited clips, and the JSON of their metadata row.
#include "TavloStorage/ClipOriginals.h"

#include "Platform/Database/Connection.h"
#include "TavloDomain/StorageError.h"

#include <nlohmann/json.hpp>

namespace tavlo::ClipOriginals {

// Saves a clip's state before its first edit and puts it back on request, all in database rows.
// keepOriginal() copies the representation rows into clip_original and adds one row holding, as
// JSON, the clip's own columns and file references. restore() reads that row first, then replaces
// the current rows with the kept ones. Both run several statements without opening a transaction,
// so the caller must have one open for the change to be all or nothing.
void to_json(nlohmann::json& json, const Metadata::SealedKey& key)
{
    JSONObjectWriter writer(json);
    writer.required("itemIndex", key.itemIndex);
    writer.required("type", key.type);
}

// The tag argument selects this overload. The values fill the struct by position, so their order
// must be that of its fields.
Metadata::SealedKey from_json(const nlohmann::json& json, JSONTag<Metadata::SealedKey>)
{
    JSONObjectReader reader(json);
    return {reader.required<std::int64_t>("itemIndex"), reader.required<std::string>("type")};
}

void to_json(nlohmann::json& json, const Metadata::FileRow& row)
{
    JSONObjectWriter writer(json);
    writer.required("itemIndex", row.itemIndex);
    writer.required("url", row.url);
    writer.optional("bookmark", row.bookmark);
    writer.optional("contentType", row.contentType);
    writer.optional("byteSize", row.byteSize);
}

Metadata::FileRow from_json(const nlohmann::json& json, JSONTag<Metadata::FileRow>)
{
    JSONObjectReader reader(json);
    return {
        reader.required<std::int64_t>("itemIndex"),
        reader.required<std::string>("url"),
        reader.optional<std::vector<std::uint8_t>>("bookmark"),
        reader.optional<std::string>("contentType"),
        reader.optional<std::int64_t>("byteSize"),
    };
}

void to_json(nlohmann::json& json, const Metadata& metadata)
{
    JSONObjectWriter writer(json);
    writer.required("kind", metadata.kind);
    writer.required("previewText", metadata.previewText);
    writer.required("textLength", metadata.textLength);
    writer.required("contentHash", metadata.contentHash);
    writer.optional("textHash", metadata.textHash);
    writer.required("byteSize", metadata.byteSize);
    writer.required("itemCount", metadata.itemCount);
    writer.optional("thumbnailKey", metadata.thumbnailKey);
    writer.required("ocrState", metadata.ocrState);
    writer.optional("ocrText", metadata.ocrText);
    writer.required("sealed", metadata.sealed);
    // Optional, and restore() reads a missing value as false; snapshotOf() sets it in every
    // snapshot it takes.
    writer.optional("hashesKeyed", metadata.hashesKeyed);
    writer.required("fileReferences", metadata.fileReferences);
}

Metadata from_json(const nlohmann::json& json, JSONTag<Metadata>)
{
    JSONObjectReader reader(json);
    return {
        reader.required<std::string>("kind"),
        reader.required<std::string>("previewText"),
        reader.required<std::int64_t>("textLength"),
        reader.required<std::vector<std::uint8_t>>("contentHash"),
        reader.optional<std::vector<std::uint8_t>>("textHash"),
        reader.required<std::int64_t>("byteSize"),
        reader.required<std::int64_t>("itemCount"),
        reader.optional<std::string>("thumbnailKey"),
        reader.required<std::int64_t>("ocrState"),
        reader.optional<std::string>("ocrText"),
        reader.required<std::vector<Metadata::SealedKey>>("sealed"),
        reader.optional<bool>("hashesKeyed"),
        reader.required<std::vector<Metadata::FileRow>>("fileReferences"),
    };
}

std::vector<std::uint8_t> Metadata::encoded() const
{
    nlohmann::json json;
    encodeJSON(json, *this);
    const std::string text = formatJSONText(json);
    return {text.begin(), text.end()};
}

// None for bytes that raise a JSONDecodingError, which restore() turns into a corruptRecord error;
// exceptions of other types pass through. The bytes are viewed in place, not copied first.
std::optional<Metadata> Metadata::decoded(std::span<const std::uint8_t> bytes)
{
    try {
        return decodeJSON<Metadata>(parseJSONText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

bool hasOriginal(Connection& connection, std::int64_t clipRowID)
{
    Statement statement = connection.query("SELECT EXISTS (SELECT 1 FROM clip_original WHERE clip_id = ?)", clipRowID);
    // EXISTS yields one row holding 0 or 1 whatever it finds, so a missing original is not a
    // missing row.
    statement.step();
    return statement.int64(0) != 0;
}

namespace {

Metadata snapshotOf(Connection& connection, std::int64_t clipRowID)
{
    Statement clip = connection.query("SELECT kind, preview_text, text_length, content_hash, text_hash, byte_size, item_count,"
                                      " thumbnail_key, ocr_state, ocr_text, hash_is_keyed"
                                      " FROM clip WHERE id = ?",
                                      clipRowID);
    if (!clip.step())
        throw StorageError::corruptRecord("clip.id");
    Metadata metadata{
        .kind = clip.text("kind"),
        .previewText = clip.text("preview_text"),
        .textLength = clip.int64("text_length"),
        .contentHash = clip.blob("content_hash"),
        .textHash = clip.optionalBlob("text_hash"),
        .byteSize = clip.int64("byte_size"),
        .itemCount = clip.int64("item_count"),
        .thumbnailKey = clip.optionalText("thumbnail_key"),
        .ocrState = clip.int64("ocr_state"),
        .ocrText = clip.optionalText("ocr_text"),
        .sealed = {},
        .hashesKeyed = clip.int64("hash_is_keyed") == 1,
        .fileReferences = {},
    };

    Statement sealed = connection.query("SELECT item_index, type FROM representation WHERE clip_id = ? AND is_sealed = 1", clipRowID);
    while (sealed.step())
        metadata.sealed.push_back({sealed.int64("item_index"), sealed.text("type")});

    // The copied representation rows carry no URL or bookmark, so a clip's file references are
    // kept in the JSON and nowhere else.
    Statement files =
        connection.query("SELECT item_index, url, bookmark, content_type, byte_size FROM file_ref WHERE clip_id = ?", clipRowID);
    while (files.step()) {
        metadata.fileReferences.push_back({
            files.int64("item_index"),
            files.text("url"),
            files.optionalBlob("bookmark"),
            files.optionalText("content_type"),
            files.optionalInt64("byte_size"),
        });
    }
    return metadata;
}

} // namespace

// Must be called before the edit changes any row, as it reads the clip as it stands. After two
// edits in turn the kept state is the one before the first, with the first edit's time: the second
// call finds an original and returns.
void keepOriginal(Connection& connection, std::int64_t clipRowID, Timestamp editedAt)
{
    if (hasOriginal(connection, clipRowID))
        return;
    const std::vector<std::uint8_t> json = snapshotOf(connection, clipRowID).encoded();
    // Copies the rows, not the blob files: a copy names the same file by blob_hash, so that file
    // must stay for as long as the copy may be restored.
    connection.execute("INSERT INTO clip_original (clip_id, item_index, type, ordinal, byte_size, inline_data, blob_hash,"
                       " is_sealed, edited_at)"
                       " SELECT clip_id, item_index, type, ordinal, byte_size, inline_data, blob_hash, is_sealed, ?"
                       " FROM representation WHERE clip_id = ?",
                       editedAt.milliseconds, clipRowID);
    // metadataItemIndex must be negative, because restore() picks out the copies by item_index >=
    // 0 and would otherwise put the JSON among the representations. A clip without representations
    // still gets this row, so hasOriginal() finds it.
    connection.execute("INSERT INTO clip_original (clip_id, item_index, type, ordinal, byte_size, inline_data, edited_at)"
                       " VALUES (?, ?, ?, 0, ?, ?, ?)",
                       clipRowID, metadataItemIndex, metadataType, static_cast<std::int64_t>(json.size()), json, editedAt.milliseconds);
}

// False means there was no usable original and the clip's current rows are unchanged; true means
// they were replaced.
bool restore(Connection& connection, std::int64_t clipRowID)
{
    std::vector<std::uint8_t> json;
    {
        Statement stored = connection.query("SELECT inline_data FROM clip_original WHERE clip_id = ? AND item_index = ? AND type = ?",
                                            clipRowID, metadataItemIndex, metadataType);
        if (!stored.step()) {
            // Copies without their metadata row cannot be restored, since the clip's columns are
            // unknown. Clearing them keeps hasOriginal() from reporting an original, so the next
            // edit can keep one.
            connection.execute("DELETE FROM clip_original WHERE clip_id = ?", clipRowID);
            return false;
        }
        json = stored.optionalBlob("inline_data").value_or(std::vector<std::uint8_t>{});
    }
    // Decoded ahead of the deletes below, so an unreadable row throws while the clip's current
    // rows are still in place.
    const std::optional<Metadata> metadata = Metadata::decoded(json);
    if (!metadata)
        throw StorageError::corruptRecord("clip_original.inline_data");

    // The restored set replaces the current rows rather than joining them; without these deletes a
    // type or file that the edit added would remain beside the originals.
    connection.execute("DELETE FROM representation WHERE clip_id = ?", clipRowID);
    connection.execute("DELETE FROM file_ref WHERE clip_id = ?", clipRowID);
    // Each copy comes back with its own sealed flag. The snapshot's "sealed" list describes the
    // copies as they were kept; sealing or opening the clip since then changed the copies but not
    // the list, so marking its entries sealed again could mark plain bytes as sealed.
    connection.execute("INSERT INTO representation (clip_id, item_index, type, ordinal, byte_size, inline_data, blob_hash,"
                       " is_sealed)"
                       " SELECT clip_id, item_index, type, ordinal, byte_size, inline_data, blob_hash, is_sealed"
                       " FROM clip_original WHERE clip_id = ? AND item_index >= 0"
                       " ORDER BY item_index, ordinal",
                       clipRowID);
    for (const Metadata::FileRow& file : metadata->fileReferences) {
        // OR IGNORE skips a row that would break a uniqueness rule, so one repeated reference does
        // not fail the whole restore.
        connection.execute("INSERT OR IGNORE INTO file_ref (clip_id, item_index, url, bookmark, content_type, byte_size)"
                           " VALUES (?, ?, ?, ?, ?, ?)",
                           clipRowID, file.itemIndex, file.url, file.bookmark, file.contentType, file.byteSize);
    }
    // Values bind by position, so they must follow the order of the placeholders, with the row id
    // last. content_hash and hash_is_keyed come from the same snapshot and so still belong
    // together.
    connection.execute("UPDATE clip SET kind = ?, preview_text = ?, text_length = ?, content_hash = ?, text_hash = ?,"
                       " byte_size = ?, item_count = ?, thumbnail_key = ?, ocr_state = ?, ocr_text = ?,"
                       " hash_is_keyed = ?"
                       " WHERE id = ?",
                       metadata->kind, metadata->previewText, metadata->textLength, metadata->contentHash, metadata->textHash,
                       metadata->byteSize, metadata->itemCount, metadata->thumbnailKey, metadata->ocrState, metadata->ocrText,
                       metadata->hashesKeyed.value_or(false), clipRowID);
    // Has to come after the INSERT into representation, which reads these rows. With them gone
    // hasOriginal() is false again and the next edit keeps a fresh original.
    connection.execute("DELETE FROM clip_original WHERE clip_id = ?", clipRowID);
    return true;
}

} // namespace tavlo::ClipOriginals
