// Everything the clip store does with a clip's representations (the typed byte strings of its
// pasteboard items) and the blob files behind them.
//
// Representations of at most 32,768 stored bytes live inline in their `representation` row;
// larger ones are blob files named by the SHA-256 of the stored bytes, with one shared `blob` row
// per digest. A sensitive clip's representations are sealed whole, one by one; `byte_size` always
// holds the plain size. The operations that touch the database run on the connection of the
// caller's read or write and open no transaction; sealing and opening await the sealer and run
// outside any database access, before the write that stores and after the read that loaded.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/Crypto/ByteView.h"
#include "Platform/Text/URL.h"
#include "TavloDomain/PasteboardItemSnapshot.h"
#include "TavloStorage/FileReferences.h"
#include "TavloSupport/Digest.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class BlobStore;
class ClipSealing;
class Connection;
class Statement;

namespace ClipPayloads {

// The most stored bytes a representation keeps inline in its row.
inline constexpr std::int64_t inlineLimit = 32'768;

// One representation to be written.
struct Entry {
    std::int64_t itemIndex = 0;
    std::int64_t ordinal = 0; // position within its item
    std::string type;
    SharedBytes data; // plain, or sealed when `isSealed`
    bool isSealed = false;
    std::optional<std::int64_t> plainByteSize; // set on sealed entries
    // The SHA-256 of `data`, set when its blob file was written ahead of the write that stores it.
    std::optional<Digest> blobDigest;

    bool operator==(const Entry&) const = default;
};

// A clip's representations as read back, by item; sealed bytes still sealed.
struct StoredPayload {
    struct Representation {
        std::string type;
        std::vector<std::uint8_t> data;
        bool isSealed = false;
    };
    std::vector<std::vector<Representation>> items;
};

// Raised inside a write when new content would join a clip that must stay sealed (or a sensitive
// clip would be inserted) without sealed entries: the caller seals and runs its write again.
struct SealingRequired : std::exception {
    const char* what() const noexcept override { return "The content must be sealed before it is stored"; }
};

// The entries of captured items: item i gives item index i; within an item a repeated type is
// dropped (the first one wins) and ordinals count the kept ones.
std::vector<Entry> entries(std::span<const PasteboardItemSnapshot> items);
// The entries of at most `count` items from item `first` on, their item indices those of `items`.
std::vector<Entry> entries(std::span<const PasteboardItemSnapshot> items, std::size_t first, std::size_t count);

// The entries sealed one by one, in order; StorageError.sealingFailed on the first failure.
Task<std::vector<Entry>> seal(std::vector<Entry> entries, std::shared_ptr<ClipSealing> sealer);

// The sum of the entries' plain sizes.
std::int64_t plainByteSize(const std::vector<Entry>& entries);

// Writes the bytes as a blob file and records its `blob` row (kept when it exists) inside the
// caller's write; returns the digest that names it. With the digest `known`, the bytes are not
// hashed again, and a file written ahead under it is found in place.
Digest storeBlob(Connection& connection, ByteView bytes, const BlobStore& blobs, Timestamp now,
                 const std::optional<Digest>& known = std::nullopt);

// Whether any entry is stored as a blob file rather than inline.
bool hasBlobs(const std::vector<Entry>& entries);

// Writes the entries as representation rows (blob files for large ones) inside the caller's write.
void insert(Connection& connection, std::int64_t clipRowID, const std::vector<Entry>& entries, const BlobStore& blobs, Timestamp now);

// Writes one `file_ref` row per file URL, at the item whose "public.file-url" names it (else at
// the URL's position); `facts` gives each URL's bookmark, type and size, in the same order.
void insertFileReferences(Connection& connection, std::int64_t clipRowID, const FileURLList& fileURLs,
                          std::span<const PasteboardItemSnapshot> items, const FileReferences::FactsOfFiles& facts);

// Adds the captured representations the clip lacks and renumbers the ordinals of the items the
// capture brought; returns how many were added. When `sealingRequired`, the additions come from
// `sealed` (the same entries sealed), and without them SealingRequired is thrown before writing.
std::int64_t merge(Connection& connection, std::int64_t clipRowID, const std::vector<Entry>& captured, const BlobStore& blobs,
                   Timestamp now, const std::optional<std::vector<Entry>>& sealed, bool sealingRequired);

// The stored types of each item, in ordinal order.
std::map<std::int64_t, std::vector<std::string>> existingTypes(Connection& connection, std::int64_t clipRowID);

// The sum of the plain sizes of the clip's representations.
std::int64_t totalByteSize(Connection& connection, std::int64_t clipRowID);

// The stored bytes of a fetched row that has the columns "inline_data" and "blob_hash". Throws
// StorageError.corruptRecord("representation.blob_hash") for a row without data or with a hash
// that is not 32 bytes, StorageError.blobMissing for a blob file that is absent or unreadable.
std::vector<std::uint8_t> data(const Statement& row, const BlobStore& blobs);

StoredPayload storedPayload(Connection& connection, std::int64_t clipRowID, const BlobStore& blobs);

// The payload as pasteboard items, sealed representations opened; the whole payload fails with
// StorageError.sealedContentUnavailable when one cannot be opened (or there is no sealer).
Task<std::vector<PasteboardItemSnapshot>> open(StoredPayload payload, std::shared_ptr<ClipSealing> sealer);

// Drops the `blob` rows of the hashes that nothing refers to any more and removes their files once
// the caller's transaction has committed. Values that are not 32 bytes are passed over.
void releaseBlobIfUnused(Connection& connection, const std::vector<std::vector<std::uint8_t>>& hashes, const BlobStore& blobs);

// The test "the clip is wanted sealed" (its effective sensitivity is above none), over the clip
// alias `c`.
inline constexpr std::string_view wantedSealedTest = "coalesce(c.sensitivity_by_user, c.sensitivity) >= 1";

// The SQL condition over a clip row `c` that holds when its stored form does not match its
// effective sensitivity: rows or originals to be sealed or opened, or a sensitive clip that still
// carries plain derived data (preview, plain hashes, recognised text, thumbnail, an original's
// snapshot with plain hashes).
std::string_view sealingWorkCondition();

// The live clips, as "SELECT c.uuid FROM clip c ...", for which sealingWorkCondition holds. A clip
// can need work only when it is wanted sealed or holds a sealed row or original, so the query
// starts from the indexes of those few rather than reading every clip.
std::string_view sealingWorkQuery();

// The condition for one clip; false for a row id that does not exist.
bool needsSealingWork(Connection& connection, std::int64_t clipRowID);

// The plain text of pasteboard items: per item the first representation of a plain-text type,
// joined by line feeds; none when no item has one.
std::optional<std::string> plainText(std::span<const PasteboardItemSnapshot> items);
std::optional<std::string> plainText(const StoredPayload& payload);

} // namespace ClipPayloads
} // namespace tavlo
