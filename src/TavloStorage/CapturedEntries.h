// The plain entries of a captured copy, made a piece of its items at a time.
//
// A copy of a large folder has an item, and so an entry, per file: storing it walks the entries a
// piece at a time and never holds all of them, while the rows it writes and their order stay
// those of the whole list. The digests of blob files written ahead are kept by entry position and
// given to the entries each time they are made.
#pragma once

#include "TavloDomain/PasteboardItemSnapshot.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipPayloads.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace tavlo::ClipPayloads {

// How many items one piece holds: enough that the pieces cost nothing next to the rows they write,
// few enough that the entries of a piece are a small fraction of a large copy.
inline constexpr std::size_t entryPieceItemCount = 4096;

class CapturedEntries {
public:
    explicit CapturedEntries(std::span<const PasteboardItemSnapshot> items) : items_(items) { }

    // The entries piece by piece, in order; each piece is gone when the next is made.
    void forEachPiece(const std::function<void(const std::vector<Entry>&)>& each) const;
    // Every entry at once: for merging into a stored clip and for sealing, which need the whole.
    std::vector<Entry> all() const;

    // The sum of the entries' plain sizes.
    std::int64_t plainByteSize() const;
    // Whether any entry is stored as a blob file rather than inline.
    bool hasBlobs() const;
    // Writes the blob files of the entries stored as files, each under a hold, and keeps their
    // digests, so that the write neither hashes them again nor writes them.
    std::vector<BlobStore::Hold> writeBlobsAhead(const BlobStore& blobs);

private:
    // Calls `each` with every piece, its entries' digests given, and the position of its first entry.
    void walk(const std::function<void(std::vector<Entry>&, std::size_t)>& each) const;

    std::span<const PasteboardItemSnapshot> items_;
    std::map<std::size_t, Digest> blobDigests_;
};

// Writes the blob files of the entries stored as files, each under a hold; the entries learn their
// digests.
std::vector<BlobStore::Hold> writeBlobsAhead(std::vector<Entry>& entries, const BlobStore& blobs);

} // namespace tavlo::ClipPayloads
