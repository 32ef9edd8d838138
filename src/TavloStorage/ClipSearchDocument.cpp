// Building a clip's full-text row from its columns, tags and representations.
#include "TavloStorage/ClipSearchDocument.h"

#include "Platform/Database/Connection.h"
#include "Platform/Text/Characters.h"
#include "TavloDomain/Sensitivity.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipPayloads.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/HTMLAnchorTitle.h"
#include "TavloStorage/RepresentationText.h"
#include "TavloSupport/SearchText.h"

#include <set>

namespace tavlo {

namespace {

// Counted in bytes and shared by all items of one clip, not granted to each of them.
constexpr std::int64_t plainTextBudget = 262'144;
// HTML above this many bytes is not read at all, as the query filters on byte_size; a link name
// above its own limit is cut instead.
constexpr std::int64_t htmlLimit = 65'536;
constexpr std::size_t linkNameLimit = 2'048;
constexpr std::string_view linkNameType = "public.url-name";

// The bytes of a row's inline data or blob file; none when the blob is missing or unreadable.
std::optional<std::vector<std::uint8_t>> readableBytes(const Statement& row, const BlobStore& blobs)
{
    // Only a StorageError is turned into none, so an unreadable blob costs the clip its HTML title
    // and not its whole search row.
    try {
        return ClipPayloads::data(row, blobs);
    } catch (const StorageError&) {
        return std::nullopt;
    }
}

// Cuts twice: first so that normalizing works on a bounded text, then again because normalizing
// can make the text longer than it was.
std::string cappedForIndex(std::string text)
{
    constexpr std::size_t cap = SearchText::maximumIndexedLength;
    // A text of no more bytes than the cap has no more characters either.
    if (text.size() > cap)
        text = std::string(characterPrefix(text, cap));
    std::string normalized = SearchText::normalized(text);
    if (normalized.size() > cap)
        normalized = std::string(characterPrefix(normalized, cap));
    return normalized;
}

} // namespace

// Absent and empty lines leave no blank line behind: "A", none, "" and "B" give "A", a newline and
// "B". The newline goes in front of each later line, so none trails at the end.
std::string ClipRows::joinLines(const std::vector<std::optional<std::string>>& lines)
{
    std::string joined;
    for (const std::optional<std::string>& line : lines) {
        if (!line || line->empty())
            continue;
        if (!joined.empty())
            joined.push_back('\n');
        joined.append(*line);
    }
    return joined;
}

std::string ClipRows::searchBodyText(Connection& connection, std::int64_t clipRowID, std::string_view previewText, std::int64_t textLength,
                                     const BlobStore& blobs)
{
    // A preview with at least as many characters as the recorded text length already holds the
    // whole text, so no representation is read. With a length of 80, a preview of 80 characters is
    // returned as it is; with a length of 5,000 it is not enough.
    if (static_cast<std::int64_t>(characterCount(previewText)) >= textLength)
        return std::string(previewText);
    // Sealed rows are left out because their bytes are ciphertext. The order brings the items in
    // sequence and, within an item, its representations by ordinal, on which the choice of one
    // text per item below relies.
    Statement rows = connection.query("SELECT item_index, type, inline_data, blob_hash FROM representation\n"
                                      "WHERE clip_id = ? AND is_sealed = 0\n"
                                      "AND type IN (?, ?, ?)\n"
                                      "ORDER BY item_index, ordinal",
                                      clipRowID, RepresentationText::plainTextTypes[0], RepresentationText::plainTextTypes[1],
                                      RepresentationText::plainTextTypes[2]);
    std::int64_t budget = plainTextBudget;
    std::set<std::int64_t> itemsRead;
    std::vector<std::string> texts;
    while (rows.step()) {
        if (budget <= 0)
            continue;
        // The set takes each item index once, so an item offered in several plain-text types is
        // not indexed several times: rows for items 0, 0 and 1 give two texts at most.
        if (!itemsRead.insert(rows.int64(0)).second)
            continue;
        // Only the budget's worth of a large text is decoded; a mapped blob is never copied whole.
        const auto takePrefix = [&](ByteView bytes) {
            // Two items of 200,000 and 100,000 bytes give the first in full and 62,144 bytes of
            // the second, after which the budget is 0 and later rows are passed over.
            const auto taken = static_cast<std::size_t>(std::min<std::int64_t>(budget, static_cast<std::int64_t>(bytes.size())));
            budget -= static_cast<std::int64_t>(taken);
            texts.push_back(RepresentationText::decoded(bytes.first(taken)));
        };
        if (const std::optional<std::vector<std::uint8_t>> inlineData = rows.optionalBlob("inline_data")) {
            takePrefix(*inlineData);
            continue;
        }
        const std::optional<std::vector<std::uint8_t>> hash = rows.optionalBlob("blob_hash");
        if (!hash || hash->size() != Digest::byteCount)
            continue;
        try {
            // The object returned by read lives until this call ends, and takePrefix decodes into
            // a string of its own, so no view outlasts the blob. A read that throws has not
            // touched the budget.
            takePrefix(blobs.read(Digest(*hash)).bytes());
        } catch (const StorageError&) {
            continue;
        }
    }
    // Without a readable text the preview still goes into the index, so the clip can be found by
    // its beginning.
    if (texts.empty())
        return std::string(previewText);
    std::string joined = texts.front();
    for (std::size_t index = 1; index < texts.size(); ++index)
        joined.append("\n").append(texts[index]);
    return joined;
}

// Prefers the name stored beside the link and turns to the HTML anchor only when that name is
// missing or blank after trimming.
std::optional<std::string> ClipRows::linkTitle(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs)
{
    {
        Statement row = connection.query("SELECT inline_data FROM representation"
                                         " WHERE clip_id = ? AND type = ? AND is_sealed = 0 AND inline_data IS NOT NULL"
                                         " ORDER BY item_index, ordinal LIMIT 1",
                                         clipRowID, linkNameType);
        if (row.step()) {
            const std::vector<std::uint8_t> name = row.blob(0);
            // The cut is made on the bytes before decoding, so a huge name costs no more than
            // 2,048 bytes of work.
            const std::string text = RepresentationText::decoded(ByteView(name).first(std::min(name.size(), linkNameLimit)));
            const std::string_view trimmed = RepresentationText::trimmedOfBlanksAndControls(text);
            if (!trimmed.empty())
                return std::string(trimmed);
        }
    }
    return htmlLinkTitle(connection, clipRowID, blobs);
}

std::optional<std::string> ClipRows::htmlLinkTitle(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs)
{
    // Looks only at the first item and takes one row, the lowest ordinal within the size limit; if
    // that row gives no title, no other is tried.
    Statement row = connection.query("SELECT inline_data, blob_hash FROM representation\n"
                                     "WHERE clip_id = ? AND item_index = 0 AND is_sealed = 0 AND byte_size <= ?\n"
                                     "AND type IN (?, ?)\n"
                                     "ORDER BY ordinal LIMIT 1",
                                     clipRowID, htmlLimit, "public.html", "Apple HTML pasteboard type");
    if (!row.step())
        return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> bytes = readableBytes(row, blobs);
    if (!bytes)
        return std::nullopt;
    return HTMLAnchorTitle::title(RepresentationText::decoded(*bytes));
}

// Expects no search row under the clip's recency number, since it inserts and does not replace;
// rewriteSearchDocument removes the old one first. Passing the text spares reading it back from
// the representations.
void writeSearchDocument(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs, std::optional<std::string_view> text)
{
    Statement clip = connection.query("SELECT c.recency_seq, c.kind, c.title, c.note, c.preview_text, c.text_length,"
                                      " c.sensitivity, c.ocr_text, c.source_url, c.source_window_title, a.display_name"
                                      " FROM clip c LEFT JOIN app a ON a.id = c.source_app_id WHERE c.id = ?",
                                      clipRowID);
    if (!clip.step())
        throw StorageError::corruptRecord("clip.id");
    const std::int64_t recencySeq = clip.int64("recency_seq");
    const std::int64_t sensitivity = clip.int64("sensitivity");
    // Any other sensitivity gets no search row. After the removal in rewriteSearchDocument, such a
    // clip is therefore absent from the index.
    if (sensitivity != rawValue(Sensitivity::none) && sensitivity != rawValue(Sensitivity::sensitive))
        return;

    std::string body;
    std::string extra;
    // A sensitive clip is findable only by its application and kind: the body stays empty, and a
    // text passed by the caller is ignored.
    if (sensitivity == rawValue(Sensitivity::sensitive)) {
        extra = ClipRows::joinLines({clip.optionalText("display_name"), clip.text("kind")});
    } else {
        // Declared outside the if because text becomes a view into it and is still read when the
        // body is joined.
        std::string readBack;
        if (!text) {
            readBack = ClipRows::searchBodyText(connection, clipRowID, clip.text("preview_text"), clip.int64("text_length"), blobs);
            text = readBack;
        }
        // The text comes after the title and note, so its first indexed characters are all the
        // index can keep of it.
        body = ClipRows::joinLines(
            {clip.optionalText("title"), clip.optionalText("note"), std::string(characterPrefix(*text, SearchText::maximumIndexedLength))});
        std::vector<std::optional<std::string>> extraLines{
            clip.optionalText("ocr_text"),     ClipRows::linkTitle(connection, clipRowID, blobs),
            clip.optionalText("source_url"),   clip.optionalText("source_window_title"),
            clip.optionalText("display_name"),
        };
        // Deleted tags are left out, and the order by name makes the same set of tags give the
        // same text.
        Statement tags = connection.query("SELECT t.name FROM clip_tag ct JOIN tag t ON t.id = ct.tag_id"
                                          " WHERE ct.clip_id = ? AND t.deleted_at IS NULL ORDER BY t.name",
                                          clipRowID);
        while (tags.step())
            extraLines.push_back(tags.text(0));
        extra = ClipRows::joinLines(extraLines);
    }
    // The cap applies to the joined lines, so a long title and note leave less room for the clip's
    // text.
    body = cappedForIndex(std::move(body));
    extra = cappedForIndex(std::move(extra));
    connection.execute("INSERT INTO clip_search (rowid, body, extra) VALUES (?, ?, ?)", recencySeq, body, extra);
    // The change log receives the same capped and normalized strings as the index, under the same
    // number, so both describe one document.
    connection.execute("INSERT INTO clip_search_change (doc, is_written, body, extra) VALUES (?, 1, ?, ?)", recencySeq, body, extra);
}

void removeSearchDocument(Connection& connection, std::int64_t recencySeq)
{
    connection.execute("DELETE FROM clip_search WHERE rowid = ?", recencySeq);
    // The row's text leaves the log with it, applied or not: the removal that follows makes the
    // same end for the sidecar, and a removed text must not outlive its row in the library.
    connection.execute("UPDATE clip_search_change SET body = NULL, extra = NULL WHERE doc = ? AND is_written = 1", recencySeq);
    // Logged even when clip_search held no row under this number, as for a clip whose sensitivity
    // keeps it out of the index.
    connection.execute("INSERT INTO clip_search_change (doc, is_written) VALUES (?, 0)", recencySeq);
}

void refreshPreviewAndSearchRow(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs)
{
    const ClipPayloads::StoredPayload payload = ClipPayloads::storedPayload(connection, clipRowID, blobs);
    for (const auto& item : payload.items) {
        for (const ClipPayloads::StoredPayload::Representation& representation : item) {
            // One sealed representation is enough to leave the preview and the search row as they
            // are. The check runs before the first write, so nothing is half updated.
            if (representation.isSealed)
                return;
        }
    }
    const std::optional<std::string> text = ClipPayloads::plainText(payload);
    // The file names are read only for a clip without text, the only one whose preview shows them.
    std::vector<URL> fileURLs;
    if (!text || text->empty())
        fileURLs = FileReferences::storedURLs(connection, clipRowID);
    // Must come before the rewrite: when the clip has no text, writeSearchDocument reads
    // preview_text back from this row, and an earlier rewrite would index the old preview.
    connection.execute("UPDATE clip SET preview_text = ? WHERE id = ?", ClipRepository::previewText(text, fileURLs), clipRowID);
    rewriteSearchDocument(connection, clipRowID, blobs, text);
}

void rewriteSearchDocument(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs, std::optional<std::string_view> text)
{
    // The block ends the SELECT before the rows are changed; only the number is carried on.
    std::int64_t recencySeq = 0;
    {
        Statement recency = connection.query("SELECT recency_seq FROM clip WHERE id = ?", clipRowID);
        if (!recency.step())
            throw StorageError::corruptRecord("clip.id");
        recencySeq = recency.int64(0);
    }
    // Removal comes first because the new document takes the same rowid. In the other order the
    // insert would meet the old row, and the removal would then delete the new one.
    removeSearchDocument(connection, recencySeq);
    writeSearchDocument(connection, clipRowID, blobs, text);
}

} // namespace tavlo
