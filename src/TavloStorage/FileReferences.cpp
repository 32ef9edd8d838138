// Facts, bookmarks and refreshing of the files clips refer to.
#include "TavloStorage/FileReferences.h"

#include "Platform/Database/Connection.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/FileBookmark.h"
#include "Platform/Text/FileURL.h"
#include "TavloStorage/RepresentationText.h"

#include <sys/stat.h>

#include <algorithm>

namespace tavlo::FileReferences {

namespace {

// The normalised path of a file URL, without a trailing slash, so that a folder's URL with and
// without its slash name the same file; none for other URLs.
std::optional<std::filesystem::path> comparablePath(const URL& url)
{
    std::optional<std::filesystem::path> path = FileURL::path(url);
    if (!path)
        return std::nullopt;
    // The normalising works on the text alone and asks nothing of the disk, so it also works for
    // an old path whose file has since been renamed.
    std::filesystem::path normal = path->lexically_normal();
    // A path ending in a slash has an empty file name: "/a/b/" becomes "/a/b". The root "/" has no
    // relative part and stays as it is.
    if (normal.has_relative_path() && !normal.has_filename())
        normal = normal.parent_path();
    return normal;
}

// Rebuilds the preview of a file clip from the names of its files (a clip with an empty preview,
// a sealed one, keeps it).
void rebuildFilePreview(Connection& connection, std::int64_t clipRowID, Timestamp now)
{
    // The names come from the `file_ref` rows, so the new URLs must be written before this runs.
    const std::string preview = ClipRepository::previewText(std::nullopt, storedURLs(connection, clipRowID));
    connection.execute("UPDATE clip SET preview_text = ?, modified_at = ? WHERE id = ? AND preview_text <> ''", preview, now.milliseconds,
                       clipRowID);
}

} // namespace

namespace {

// None when the file does not exist or cannot be read.
std::optional<Facts> factsOf(const URL& url)
{
    const std::optional<std::filesystem::path> path = FileURL::path(url);
    struct stat status { };
    // `stat` follows symbolic links, so a link to a folder yields a folder's facts and a dangling
    // link yields none.
    if (!path || stat(path->c_str(), &status) != 0)
        return std::nullopt;
    // A bookmark that cannot be made does not discard the rest: the facts are still returned, with
    // `bookmark` empty.
    Facts facts{FileBookmark::make(*path), std::nullopt, S_ISDIR(status.st_mode)};
    if (S_ISREG(status.st_mode))
        facts.byteSize = static_cast<std::int64_t>(status.st_size);
    return facts;
}

} // namespace

FactsOfFiles FactsOfFiles::read(const FileURLList& urls)
{
    FactsOfFiles files;
    // Positions are appended in ascending order, which the binary search in `at` depends on. With
    // three URLs of which the second is missing, `found_` holds positions 0 and 2.
    for (std::size_t position = 0; position < urls.size(); ++position) {
        if (std::optional<Facts> facts = factsOf(urls[position]))
            files.found_.emplace_back(position, std::move(*facts));
    }
    return files;
}

const Facts* FactsOfFiles::at(std::size_t position) const
{
    // The search stops at the first entry not below `position`, which may belong to a later file:
    // with entries 0 and 2, asking for 1 lands on 2, so the equality test is what turns it into
    // null. The pointer returned points into `found_` and lives no longer than this object.
    const auto found = std::ranges::lower_bound(found_, position, {}, &std::pair<std::size_t, Facts>::first);
    return found != found_.end() && found->first == position ? &found->second : nullptr;
}

std::optional<Resolution> resolve(std::span<const std::uint8_t> bookmark)
{
    // Resolving finds the file by stat, so a resolved file is reachable.
    const std::optional<FileBookmark::Resolution> found = FileBookmark::resolve(bookmark);
    if (!found || FileBookmark::isInTrash(found->path))
        return std::nullopt;
    Resolution resolution{FileURL::fromPath(found->path, found->isDirectory), std::nullopt};
    // Should the new bookmark fail to be made, the field stays empty and `refresh` keeps the
    // stored one.
    if (found->isStale)
        resolution.refreshedBookmark = FileBookmark::make(found->path);
    return resolution;
}

bool isReachable(const URL& url)
{
    if (!FileURL::isFileURL(url))
        return true;
    const std::optional<std::filesystem::path> path = FileURL::path(url);
    struct stat status { };
    return path && stat(path->c_str(), &status) == 0;
}

std::vector<URL> storedURLs(Connection& connection, std::int64_t clipRowID)
{
    std::vector<URL> urls;
    Statement rows = connection.query("SELECT url FROM file_ref WHERE clip_id = ? ORDER BY item_index", clipRowID);
    while (rows.step()) {
        // Skipped rows leave no gap, so an index in the result is not an item index: if item 1 of
        // 0, 1 and 2 does not parse, item 2 is at index 1.
        if (std::optional<URL> url = URL::parse(rows.text(0)))
            urls.push_back(std::move(*url));
    }
    return urls;
}

std::vector<Stored> storedBookmarks(Connection& connection, std::int64_t clipRowID)
{
    std::vector<Stored> stored;
    Statement rows = connection.query("SELECT item_index, url, bookmark FROM file_ref"
                                      " WHERE clip_id = ? AND bookmark IS NOT NULL ORDER BY item_index",
                                      clipRowID);
    while (rows.step())
        stored.push_back({rows.int64(0), rows.text(1), rows.blob(2)});
    return stored;
}

std::vector<Resolved> resolveAll(const std::vector<Stored>& stored)
{
    std::vector<Resolved> resolved;
    for (const Stored& reference : stored) {
        // Checked first, so no file system access is spent on a reference that `refresh` would
        // pass over anyway.
        if (!URL::parse(reference.url))
            continue;
        if (std::optional<Resolution> resolution = resolve(reference.bookmark))
            resolved.push_back({reference, std::move(*resolution)});
    }
    return resolved;
}

bool refresh(Connection& connection, std::int64_t clipRowID, const std::vector<Resolved>& resolved, const BlobStore& blobs, Timestamp now)
{
    bool urlChanged = false;
    for (const Resolved& reference : resolved) {
        const std::optional<URL> storedURL = URL::parse(reference.stored.url);
        if (!storedURL)
            continue;
        // Paths are compared rather than URL texts, so a folder's URL that differs only in its
        // trailing slash does not count as a rename.
        const bool changed = comparablePath(reference.resolution.url) != comparablePath(*storedURL);
        if (!changed && !reference.resolution.refreshedBookmark)
            continue;
        // The guard keeps a reference that another write changed since it was read.
        connection.execute("UPDATE file_ref SET url = ?, bookmark = ?"
                           " WHERE clip_id = ? AND item_index = ? AND url = ? AND bookmark = ?",
                           reference.resolution.url.text(), reference.resolution.refreshedBookmark.value_or(reference.stored.bookmark),
                           clipRowID, reference.stored.itemIndex, reference.stored.url, reference.stored.bookmark);
        // The count belongs to the update just executed, so it must be read before the next
        // statement. At zero the guard did not match, and the representation has to stay as it is
        // too; with only the bookmark renewed, there is no new URL to pass on.
        if (connection.changes() == 0 || !changed)
            continue;
        const std::string& newURL = reference.resolution.url.text();
        connection.execute("UPDATE representation SET inline_data = ?, byte_size = ?"
                           " WHERE clip_id = ? AND item_index = ? AND type = ? AND is_sealed = 0 AND inline_data IS NOT NULL",
                           bytesOf(newURL), static_cast<std::int64_t>(newURL.size()), clipRowID, reference.stored.itemIndex,
                           RepresentationText::fileURLType);
        urlChanged = true;
    }
    // Renewed bookmarks may have been written by now, but neither the preview nor the search row
    // depends on them.
    if (!urlChanged)
        return false;

    bool isFileClip = false;
    {
        // The inner block finishes this SELECT before the same `clip` row is updated below.
        Statement clip = connection.query("SELECT kind FROM clip WHERE id = ?", clipRowID);
        // The updates above have already been executed when this throws, so undoing them is left
        // to the caller's transaction.
        if (!clip.step())
            throw StorageError::corruptRecord("clip.id");
        isFileClip = clip.text(0) == "file";
    }
    if (isFileClip)
        rebuildFilePreview(connection, clipRowID, now);
    rewriteSearchDocument(connection, clipRowID, blobs, std::nullopt);
    return true;
}

} // namespace tavlo::FileReferences
