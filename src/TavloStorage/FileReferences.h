// The files a clip refers to (`file_ref` rows), kept pointing at their files.
//
// A copied file gets a bookmark (FileBookmark) when the clip is stored. Before a clip's detail or
// payload is read, its bookmarks are resolved: a file renamed in place gets its new URL written to
// its reference and its "public.file-url" representation, and the clip's preview (for file clips)
// and search row follow. Files in the trash, deleted files and bookmarks that no longer resolve
// leave the stored reference as it is, to be tried again next time.
//
// Everything that asks the file system (facts of a new file, resolving bookmarks, reachability)
// runs outside database transactions, before the write that stores its outcome, so a hung file
// system never holds the library's writer.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloDomain/FileURLList.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlo {

class BlobStore;
class Connection;

namespace FileReferences {

// What a new reference records besides its URL, for a file that exists.
struct Facts {
    std::optional<std::vector<std::uint8_t>> bookmark; // absent when it cannot be made
    std::optional<std::int64_t> byteSize; // of a regular file
    bool isFolder = false;

    std::string_view contentType() const { return isFolder ? "public.folder" : "public.data"; }
};

// The facts of a copy's files by their position in its list. A copied folder of many thousand
// files is held while it is stored, so files that do not exist (a list naming a missing folder,
// files deleted since the copy) take no room at all.
class FactsOfFiles {
public:
    FactsOfFiles() = default;
    // Reads the facts of every file the URLs name (file system access).
    static FactsOfFiles read(const FileURLList& urls);

    // The facts of the file at `position`; none when it does not exist or cannot be read.
    const Facts* at(std::size_t position) const;

private:
    // By position, ascending.
    std::vector<std::pair<std::size_t, Facts>> found_;
};

// Where a bookmarked file is now.
struct Resolution {
    URL url; // standardized
    std::optional<std::vector<std::uint8_t>> refreshedBookmark; // when the stored one went stale

    bool operator==(const Resolution&) const = default;
};

// One stored reference that has a bookmark.
struct Stored {
    std::int64_t itemIndex = 0;
    std::string url;
    std::vector<std::uint8_t> bookmark;
};

struct Resolved {
    Stored stored;
    Resolution resolution;
};

// Resolves one bookmark: none when it does not resolve, the file is in the trash or unreachable.
std::optional<Resolution> resolve(std::span<const std::uint8_t> bookmark);

// Whether the file a file URL names exists now; any other URL counts as reachable.
bool isReachable(const URL& url);

// The URLs of the clip's references by item index; a stored text that is no URL is passed over.
std::vector<URL> storedURLs(Connection& connection, std::int64_t clipRowID);

// The clip's references that carry a bookmark, by item index (inside a read).
std::vector<Stored> storedBookmarks(Connection& connection, std::int64_t clipRowID);

// The references among `stored` whose bookmark resolves (file system access, outside transactions).
std::vector<Resolved> resolveAll(const std::vector<Stored>& stored);

// Writes what resolving found, inside the caller's write transaction; true when a file URL changed.
// A reference changed since it was read is left alone. `now` stamps a rebuilt preview.
bool refresh(Connection& connection, std::int64_t clipRowID, const std::vector<Resolved>& resolved, const BlobStore& blobs, Timestamp now);

} // namespace FileReferences
} // namespace tavlo
