// A clip's row in the full-text table `clip_search`, and the reads that fill it.
//
// The row's rowid is the clip's `recency_seq`, so search pages matches in history order by rowid
// alone. The table is contentless: a row can only be removed by its rowid, which is why every
// writer first deletes the row under the clip's current `recency_seq` ("DELETE FROM clip_search
// WHERE rowid = ?") and then writes it again. A plain clip indexes its title, note and text in
// `body` and its recognised text, link title, source URL, window title, application name and tags
// in `extra`; a sensitive clip only its application name and kind; a concealed clip or one-time
// code nothing at all. Both columns are cut to 65,536 characters and normalised for search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class BlobStore;
class Connection;

// Writes the clip's search row (the old one must be gone). `text` is the clip's text when the
// caller has it; without, it is read back from the stored representations. Only the indexed prefix
// of a large text is copied. Throws StorageError.corruptRecord("clip.id") when no clip has the row id.
void writeSearchDocument(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs, std::optional<std::string_view> text);

// Removes the search row under `recencySeq`, if any. Every write and removal of a search row is
// also logged in clip_search_change, in the same transaction, for the relevance sidecar.
void removeSearchDocument(Connection& connection, std::int64_t recencySeq);

// Replaces the clip's search row: removes the one under its current `recency_seq`, then writes it.
void rewriteSearchDocument(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs, std::optional<std::string_view> text);

// Rebuilds the preview of a clip whose content is plain again (from its text, or its file names)
// and rewrites its search row; does nothing while any representation is still sealed.
void refreshPreviewAndSearchRow(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs);

namespace ClipRows {

// The clip's searchable text: the preview when it holds the whole text, else up to 262,144 bytes
// of the unsealed plain-text representations, one per item. Unreadable blobs contribute nothing.
std::string searchBodyText(Connection& connection, std::int64_t clipRowID, std::string_view previewText, std::int64_t textLength,
                           const BlobStore& blobs);

// The title of a link clip: its "public.url-name", else the text of the single anchor of its first
// item's HTML.
std::optional<std::string> linkTitle(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs);
std::optional<std::string> htmlLinkTitle(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs);

// The present, non-empty texts joined by line feeds.
std::string joinLines(const std::vector<std::optional<std::string>>& lines);

} // namespace ClipRows
} // namespace tavlo
